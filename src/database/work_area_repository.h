#pragma once

#include "records/work_area.h"

#include <QList>

#include <QString>
#include <QtGlobal>

#include <optional>

// The project's work areas. An area is never removed by the program: it is deactivated,
// so that it is no longer offered when groups are planned while plans that name it still
// show it.
namespace work_area_repository {

// Inserts a new area; is_active is left to the database, which makes it 1.
void add_work_area(const QString& area_name, const QString& description = QString());

// The active areas (WorkArea::is_active), by area_name in the database's text order.
QList<WorkArea> get_active_work_areas();

// Every area, active or not, by area_name in the database's text order.
QList<WorkArea> get_all_work_areas();

// The area with that id, or nothing.
std::optional<WorkArea> get_work_area_by_id(qint64 area_id);

// Stores is_active as 1 or 0.
void update_work_area(qint64 area_id, const QString& area_name, const QString& description,
                      bool is_active);

// Removes the row itself; the windows deactivate instead.
void delete_work_area(qint64 area_id);

void deactivate_work_area(qint64 area_id);
void activate_work_area(qint64 area_id);

}  // namespace work_area_repository
