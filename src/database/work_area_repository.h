#pragma once

#include "database/row.h"

#include <QString>
#include <QtGlobal>

// The project's work areas. An area is never removed by the program: it is deactivated,
// so that it is no longer offered when groups are planned while plans that name it still
// show it. Every list and row has the columns id, area_name, description and is_active.
namespace work_area_repository {

// Inserts a new area; is_active is left to the database, which makes it 1.
void add_work_area(const QString& area_name, const QString& description = QString());

// The areas with is_active = 1, by area_name in the database's text order.
Rows get_active_work_areas();

// Every area, active or not, by area_name in the database's text order.
Rows get_all_work_areas();

// The area with that id, or nothing.
OptionalRow get_work_area_by_id(qint64 area_id);

void update_work_area(qint64 area_id, const QString& area_name, const QString& description,
                      int is_active);

// Removes the row itself; the windows deactivate instead.
void delete_work_area(qint64 area_id);

void deactivate_work_area(qint64 area_id);
void activate_work_area(qint64 area_id);

}  // namespace work_area_repository
