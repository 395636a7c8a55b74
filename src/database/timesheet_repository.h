#pragma once

#include "database/row.h"

#include <QString>
#include <QtGlobal>

// What the monthly timesheet window reads: the persons it offers, and one person's record with
// the stored days of a month.
namespace timesheet_repository {

// Every active person, by last_name then first_name: id, personnel_code, first_name,
// last_name, position_name (null when the person has no position or it no longer exists).
Rows get_active_personnel();

struct PersonMonth
{
    // id, personnel_code, first_name, last_name, position_name; nothing when no person has the id.
    OptionalRow person;
    // The person's attendance records from the first to the last day, both included, by date:
    // attendance_date, status, check_in, check_out, delay_minutes, early_leave_minutes,
    // work_minutes, overtime_minutes, note.
    Rows days;
};

// The person and the days, read in the one read transaction of a store call, so both show the
// same state of the file.
PersonMonth get_person_month(qint64 personnel_id, const QString& start_date,
                             const QString& end_date);

} // namespace timesheet_repository
