#pragma once

#include "records/job_position.h"

#include <QList>

#include <QString>
#include <QtGlobal>

// Job positions and specialties. A duplicate name fails with a DatabaseError whose text
// contains "UNIQUE" (the table keeps position_name unique).
namespace job_position_repository {

void add_job_position(const QString& position_name, const QString& description = QString());

// Every position, by position_name in the database's text order.
QList<JobPosition> get_all_job_positions();

void update_job_position(qint64 position_id, const QString& position_name,
                         const QString& description);

// Deletes the position only; persons that refer to it keep its id.
void delete_job_position(qint64 position_id);

}  // namespace job_position_repository
