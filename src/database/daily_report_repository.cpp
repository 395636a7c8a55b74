/*
 * Reads one day's attendance in a single query that starts from the active people and attaches
 * their job position and that day's record.
 */
#include "database/daily_report_repository.h"

#include "database/store.h"

namespace daily_report_repository {

Rows get_daily_attendance_report(const QString& attendance_date)
{
    // The date test belongs to the join: in WHERE it would drop everyone without a record that
    // day.
    return store::read([&](Connection& c) {
        return c.select_all(
            QStringLiteral(
                "SELECT p.personnel_code, p.first_name, p.last_name, j.position_name,"
                " a.status, a.check_in, a.check_out, a.delay_minutes, a.early_leave_minutes,"
                " a.work_minutes, a.overtime_minutes, a.check_in_method, a.check_out_method,"
                " a.note"
                " FROM personnel p"
                " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                " LEFT JOIN attendance a ON a.personnel_id = p.id AND a.attendance_date = ?"
                " WHERE p.is_active = 1"
                " ORDER BY p.last_name, p.first_name"),
            {attendance_date});
    });
}

}  // namespace daily_report_repository
