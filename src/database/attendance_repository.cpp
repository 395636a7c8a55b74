#include "database/attendance_repository.h"

#include "database/month_lock_repository.h"
#include "database/store.h"

namespace attendance_repository {

namespace {

// An empty time is no time: stored as null.
QVariant time_value(const QString& time) { return time.isEmpty() ? QVariant() : QVariant(time); }

const QString kPresentPersonnel = QStringLiteral(
    "SELECT p.id AS personnel_id, p.first_name, p.last_name, j.position_name"
    " FROM personnel p"
    " JOIN attendance a ON a.personnel_id = p.id"
    " LEFT JOIN job_positions j ON j.id = p.job_position_id"
    " WHERE p.is_active = 1 AND a.attendance_date = ? AND a.status = 'present'");

const QString kByName = QStringLiteral(" ORDER BY p.last_name, p.first_name");

} // namespace

Rows get_attendance_by_date(const QString& attendance_date)
{
    return store::read([&](Connection& c) {
        return c.select_all(
            QStringLiteral(
                "SELECT p.id AS personnel_id, p.personnel_code, p.first_name, p.last_name,"
                " j.position_name, a.id AS attendance_id, a.status, a.check_in, a.check_out,"
                " a.check_in_method, a.check_out_method, a.delay_minutes,"
                " a.early_leave_minutes, a.work_minutes, a.overtime_minutes, a.note"
                " FROM personnel p"
                " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                " LEFT JOIN attendance a ON a.personnel_id = p.id AND a.attendance_date = ?"
                " WHERE p.is_active = 1")
                + kByName,
            {attendance_date});
    });
}

OptionalRow get_attendance(qint64 attendance_id)
{
    return store::read([&](Connection& c) {
        return c.select_one(
            QStringLiteral(
                "SELECT id, personnel_id, attendance_date, status, check_in, check_out,"
                " check_in_method, check_out_method, delay_minutes, early_leave_minutes,"
                " work_minutes, overtime_minutes, note FROM attendance WHERE id = ?"),
            {attendance_id});
    });
}

qint64 save_attendance(qint64 personnel_id, const QString& attendance_date, const QString& status,
                       const QString& check_in, const QString& check_out,
                       const QString& check_in_method, const QString& check_out_method,
                       int delay_minutes, int early_leave_minutes, int work_minutes,
                       int overtime_minutes, const QString& note)
{
    return store::write([&](Connection& c) {
        month_lock_repository::refuse_if_closed(c, attendance_date);
        return c.insert(
            QStringLiteral(
                "INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                " check_out, check_in_method, check_out_method, delay_minutes,"
                " early_leave_minutes, work_minutes, overtime_minutes, note)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {personnel_id, attendance_date, status, time_value(check_in), time_value(check_out),
             check_in_method, check_out_method, delay_minutes, early_leave_minutes, work_minutes,
             overtime_minutes, note});
    });
}

namespace {

const QString kUpdate = QStringLiteral(
    "UPDATE attendance SET status = ?, check_in = ?, check_out = ?, check_in_method = ?,"
    " check_out_method = ?, delay_minutes = ?, early_leave_minutes = ?, work_minutes = ?,"
    " overtime_minutes = ?, note = ? WHERE id = ?");

QVariantList update_values(const QString& status, const QString& check_in,
                           const QString& check_out, const QString& check_in_method,
                           const QString& check_out_method, int delay_minutes,
                           int early_leave_minutes, int work_minutes, int overtime_minutes,
                           const QString& note)
{
    return {status, time_value(check_in), time_value(check_out), check_in_method,
            check_out_method, delay_minutes, early_leave_minutes, work_minutes,
            overtime_minutes, note};
}

} // namespace

void update_attendance(qint64 attendance_id, const QString& status, const QString& check_in,
                       const QString& check_out, const QString& check_in_method,
                       const QString& check_out_method, int delay_minutes,
                       int early_leave_minutes, int work_minutes, int overtime_minutes,
                       const QString& note)
{
    store::write([&](Connection& c) {
        const OptionalRow record = c.select_one(
            QStringLiteral("SELECT attendance_date FROM attendance WHERE id = ?"), {attendance_id});
        if (!record)
            return;
        month_lock_repository::refuse_if_closed(c, record->value("attendance_date").toString());
        c.exec(kUpdate, update_values(status, check_in, check_out, check_in_method,
                                      check_out_method, delay_minutes, early_leave_minutes,
                                      work_minutes, overtime_minutes, note)
                            + QVariantList{attendance_id});
    });
}

void save_attendance_day(const QString& attendance_date, const QList<DayRecord>& records)
{
    store::write([&](Connection& c) {
        month_lock_repository::refuse_if_closed(c, attendance_date);
        for (const DayRecord& r : records) {
            const QVariantList values =
                update_values(r.status, r.check_in, r.check_out, r.check_in_method,
                              r.check_out_method, r.delay_minutes, r.early_leave_minutes,
                              r.work_minutes, r.overtime_minutes, r.note);
            if (r.attendance_id) {
                c.exec(kUpdate, values + QVariantList{*r.attendance_id});
                continue;
            }
            c.exec(QStringLiteral(
                       "INSERT INTO attendance (status, check_in, check_out, check_in_method,"
                       " check_out_method, delay_minutes, early_leave_minutes, work_minutes,"
                       " overtime_minutes, note, personnel_id, attendance_date)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                       " ON CONFLICT (personnel_id, attendance_date) DO UPDATE SET"
                       " status = excluded.status, check_in = excluded.check_in,"
                       " check_out = excluded.check_out,"
                       " check_in_method = excluded.check_in_method,"
                       " check_out_method = excluded.check_out_method,"
                       " delay_minutes = excluded.delay_minutes,"
                       " early_leave_minutes = excluded.early_leave_minutes,"
                       " work_minutes = excluded.work_minutes,"
                       " overtime_minutes = excluded.overtime_minutes, note = excluded.note"),
                   values + QVariantList{r.personnel_id, attendance_date});
        }
    });
}

Rows get_present_personnel_by_date(const QString& attendance_date)
{
    return store::read([&](Connection& c) {
        return c.select_all(kPresentPersonnel + kByName, {attendance_date});
    });
}

Rows get_present_supervisors_by_date(const QString& attendance_date)
{
    return store::read([&](Connection& c) {
        return c.select_all(kPresentPersonnel + QStringLiteral(" AND p.is_supervisor = 1") + kByName,
                            {attendance_date});
    });
}

Rows get_monthly_timesheet(qint64 personnel_id, const QString& start_date,
                           const QString& end_date)
{
    return store::read([&](Connection& c) {
        return get_monthly_timesheet(c, personnel_id, start_date, end_date);
    });
}

Rows get_monthly_timesheet(Connection& connection, qint64 personnel_id, const QString& start_date,
                           const QString& end_date)
{
    return connection.select_all(
        QStringLiteral("SELECT attendance_date, status, check_in, check_out, delay_minutes,"
                       " early_leave_minutes, work_minutes, overtime_minutes, note"
                       " FROM attendance WHERE personnel_id = ? AND attendance_date BETWEEN ? AND ?"
                       " ORDER BY attendance_date"),
        {personnel_id, start_date, end_date});
}

} // namespace attendance_repository
