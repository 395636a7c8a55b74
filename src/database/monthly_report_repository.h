#pragma once

#include "records/monthly_row.h"

#include <QList>
#include <QString>

// The monthly attendance report: each active person's records of a date range, counted and
// summed.
namespace monthly_report_repository {

// One row per active person, by family name then first name, over the records dated from
// start_date (included) up to end_date (excluded): the person's code, names and position, then
// present_days, absent_days, recorded_days (every record, whatever its status),
// total_delay_minutes, total_early_leave_minutes, total_work_minutes, total_overtime_minutes,
// leave_days (records of status leave), total_leave_minutes (the hourly leave of the records;
// a record without any counts 0), mission_days (records of status mission),
// total_holiday_work_minutes (minutes worked on rest days and holidays) and
// total_night_minutes. The days off are the rest weekdays and official holidays as the calendar
// now stands: absent_days leaves them out (nobody is absent on them), and the work on a day off
// is that of the records on them. A person without records in the range has zeros
// throughout.
QList<MonthlyRow> get_monthly_work_report(const QString& start_date, const QString& end_date);

}  // namespace monthly_report_repository
