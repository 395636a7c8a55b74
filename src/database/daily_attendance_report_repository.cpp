/*
 * One query does all the joining and sorting, and its rows are then copied one for one, in the
 * same order, into typed report lines.
 */
#include "database/daily_attendance_report_repository.h"

#include "database/store.h"

namespace daily_attendance_report_repository {

QList<DailyAttendanceLine> get_daily_attendance_report(const QString& attendance_date)
{
    const Rows rows = store::read([&](Connection& c) {
        // The date is tested in the join, not in WHERE: a person with no record that day still
        // gives one row with null attendance columns, whereas a WHERE test would drop them. People
        // sharing both names come in no fixed order.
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
    QList<DailyAttendanceLine> lines;
    lines.reserve(rows.size());
    // Values are passed by position, so their order must follow DailyAttendanceLine. The optional
    // readers keep a null delay (no record) distinct from a delay of 0.
    for (const Row& row : rows)
        lines.append({row.text("personnel_code"), row.text("first_name"), row.text("last_name"),
                      row.optional_text("position_name"), row.optional_text("status"),
                      row.optional_text("check_in"), row.optional_text("check_out"),
                      row.optional_int("delay_minutes"), row.optional_int("early_leave_minutes"),
                      row.optional_int("work_minutes"), row.optional_int("overtime_minutes"),
                      row.optional_text("check_in_method"), row.optional_text("check_out_method"),
                      row.optional_text("note")});
    return lines;
}

}  // namespace daily_attendance_report_repository
