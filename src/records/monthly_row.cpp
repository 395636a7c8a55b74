/*
 * Adds each row's counts and minutes into one total in a single pass, then moves the list into the
 * report beside it. The total's person fields are never assigned, so they stay null.
 */
#include "records/monthly_row.h"

#include <utility>

MonthlyReport MonthlyReport::of(QList<MonthlyRow> rows)
{
    MonthlyReport report;
    MonthlyRow& total = report.total;
    // The const view keeps the loop from detaching a list that shares its data with the caller's.
    for (const MonthlyRow& row : std::as_const(rows)) {
        total.present_days += row.present_days;
        total.absent_days += row.absent_days;
        total.recorded_days += row.recorded_days;
        total.total_delay_minutes += row.total_delay_minutes;
        total.total_early_leave_minutes += row.total_early_leave_minutes;
        total.total_work_minutes += row.total_work_minutes;
        total.total_overtime_minutes += row.total_overtime_minutes;
        total.leave_days += row.leave_days;
        total.total_leave_minutes += row.total_leave_minutes;
        total.mission_days += row.mission_days;
        total.total_night_minutes += row.total_night_minutes;
        total.total_holiday_work_minutes += row.total_holiday_work_minutes;
    }
    // Moved only after the loop, which still reads the rows.
    report.rows = std::move(rows);
    return report;
}
