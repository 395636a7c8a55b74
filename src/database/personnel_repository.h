#pragma once

#include "database/row.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The personnel register. A duplicate personnel code fails with a DatabaseError whose text
// contains "UNIQUE" (the table keeps personnel_code unique); so does a device number that
// another person has, its text then naming personnel.device_number. Flags are stored as 1 or
// 0; an empty job_position_id is stored as null.
//
// The device number is the person's number on a time clock that numbers people its own way.
// It is stored trimmed of surrounding white space, as text (leading zeros are part of it:
// "0012" stays "0012"); an empty or all-space number is stored as null, which any number of
// persons may share.
namespace personnel_repository {

void add_personnel(const QString& personnel_code, const QString& first_name,
                   const QString& last_name, const QString& national_code, const QString& job_title,
                   const QString& phone, const QString& start_date, bool is_supervisor,
                   std::optional<qint64> job_position_id, bool is_active,
                   const QString& device_number = QString());

// Every person, active or not, by last_name then first_name, with the columns id,
// personnel_code, first_name, last_name, national_code, position_name, phone, start_date,
// is_supervisor, is_active, job_position_id and device_number. position_name is the current
// name of the person's position, null when the person has none or it no longer exists.
Rows get_all_personnel();

// The person with the columns id, personnel_code, first_name, last_name, national_code,
// job_title, phone, start_date, is_supervisor, is_active, job_position_id and device_number,
// or nothing.
OptionalRow get_personnel_by_id(qint64 personnel_id);

// Overwrites the person's columns. The device number is written only when given (an empty
// one clears it); without it the stored number stays as it is.
void update_personnel(qint64 personnel_id, const QString& personnel_code, const QString& first_name,
                      const QString& last_name, const QString& national_code,
                      const QString& job_title, const QString& phone, const QString& start_date,
                      bool is_supervisor, std::optional<qint64> job_position_id, bool is_active,
                      std::optional<QString> device_number = std::nullopt);

// Deletes the person only: attendance rows, group memberships and supervised groups stay.
void delete_personnel(qint64 personnel_id);

}  // namespace personnel_repository
