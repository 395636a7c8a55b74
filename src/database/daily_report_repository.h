#pragma once

#include "database/row.h"

#include <QString>

// The daily attendance report: who came on one day, read-only.
namespace daily_report_repository {

// Every active person, by family name then first name, with that day's record if any:
// personnel_code, first_name, last_name, position_name, status, check_in, check_out,
// delay_minutes, early_leave_minutes, work_minutes, overtime_minutes, check_in_method,
// check_out_method, note. The attendance columns are null for a person without a record that
// day; a person with two records that day is listed twice.
Rows get_daily_attendance_report(const QString& attendance_date);

}  // namespace daily_report_repository
