#pragma once

#include "database/row.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The personnel register. A duplicate personnel code fails with a DatabaseError whose text
// contains "UNIQUE" (the table keeps personnel_code unique). Flags are stored as 1 or 0;
// an empty job_position_id is stored as null.
namespace personnel_repository {

void add_personnel(const QString& personnel_code, const QString& first_name,
                   const QString& last_name, const QString& national_code,
                   const QString& job_title, const QString& phone, const QString& start_date,
                   bool is_supervisor, std::optional<qint64> job_position_id, bool is_active);

// Every person, active or not, by last_name then first_name, with the columns id,
// personnel_code, first_name, last_name, national_code, position_name, phone, start_date,
// is_supervisor, is_active and job_position_id. position_name is the current name of the
// person's position, null when the person has none or it no longer exists.
Rows get_all_personnel();

// The person with the columns id, personnel_code, first_name, last_name, national_code,
// job_title, phone, start_date, is_supervisor, is_active and job_position_id, or nothing.
OptionalRow get_personnel_by_id(qint64 personnel_id);

void update_personnel(qint64 personnel_id, const QString& personnel_code,
                      const QString& first_name, const QString& last_name,
                      const QString& national_code, const QString& job_title,
                      const QString& phone, const QString& start_date, bool is_supervisor,
                      std::optional<qint64> job_position_id, bool is_active);

// Deletes the person only: attendance rows, group memberships and supervised groups stay.
void delete_personnel(qint64 personnel_id);

} // namespace personnel_repository
