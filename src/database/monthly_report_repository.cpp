#include "database/monthly_report_repository.h"

#include "database/store.h"

namespace monthly_report_repository {

Rows get_monthly_work_report(const QString& start_date, const QString& end_date)
{
    // The range sits in the join condition, not in WHERE, so that a person without records in
    // the range keeps one row (of nulls, which the sums turn into zeros).
    return store::read([&](Connection& c) {
        return c.select_all(
            QStringLiteral(
                "SELECT p.personnel_code, p.first_name, p.last_name, j.position_name,"
                " COALESCE(SUM(a.status = 'present'), 0) AS present_days,"
                " COALESCE(SUM(a.status = 'absent'), 0) AS absent_days,"
                " COUNT(a.id) AS recorded_days,"
                " COALESCE(SUM(a.delay_minutes), 0) AS total_delay_minutes,"
                " COALESCE(SUM(a.early_leave_minutes), 0) AS total_early_leave_minutes,"
                " COALESCE(SUM(a.work_minutes), 0) AS total_work_minutes,"
                " COALESCE(SUM(a.overtime_minutes), 0) AS total_overtime_minutes"
                " FROM personnel p"
                " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                " LEFT JOIN attendance a ON a.personnel_id = p.id"
                "  AND a.attendance_date >= ? AND a.attendance_date < ?"
                " WHERE p.is_active = 1"
                " GROUP BY p.id, p.personnel_code, p.first_name, p.last_name, j.position_name"
                " ORDER BY p.last_name, p.first_name"),
            {start_date, end_date});
    });
}

} // namespace monthly_report_repository
