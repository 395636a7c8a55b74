#pragma once

#include "records/daily_attendance_line.h"

#include <QList>
#include <QString>

// The daily attendance report: who came on one day, read-only.
namespace daily_attendance_report_repository {

// Every active person, by family name then first name, with that day's record if any. The
// attendance fields are empty (nothing) for a person without a record that day; a person with
// two records that day is listed twice.
QList<DailyAttendanceLine> get_daily_attendance_report(const QString& attendance_date);

}  // namespace daily_attendance_report_repository
