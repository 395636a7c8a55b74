/*
 * Adds up the leave recorded per person over a date range and reads the yearly entitlement it is
 * set against. The sums come from one shared SQL fragment, so the list of all active people and
 * the query for one person count leave the same way. The public functions open a read on the store
 * and hand its connection to the helpers, which lets the report make both of its reads on one
 * connection.
 */
#include "database/annual_leave_repository.h"

#include "database/store.h"

namespace annual_leave_repository {

namespace {

// Leave days are records of status leave; hourly leave is only ever stored on present days,
// so its sum needs no condition on the status.
const QString kLeaveSums =
    QStringLiteral("SUM(status = 'leave') AS leave_days, SUM(leave_minutes) AS leave_minutes"
                   " FROM attendance WHERE attendance_date >= ? AND attendance_date < ?");

QList<AnnualLeaveRow> select_annual_leave(Connection& c, const QString& start_date,
                                          const QString& end_date)
{
    // The sums are grouped in a subquery and then left-joined, so a person with no records in the
    // range still gets a row, with COALESCE turning the missing sums into 0. Moving the date
    // condition to the outer WHERE would drop such people. The comparison status = 'leave' yields
    // 1 or 0, so statuses leave, present, leave add up to 2 days.
    const Rows rows = c.select_all(
        QStringLiteral("SELECT p.id AS personnel_id, p.personnel_code, p.first_name, p.last_name,"
                       " j.position_name, COALESCE(s.leave_days, 0) AS leave_days,"
                       " COALESCE(s.leave_minutes, 0) AS leave_minutes"
                       " FROM personnel p"
                       " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                       " LEFT JOIN (SELECT personnel_id, ") +
            kLeaveSums +
            QStringLiteral(" GROUP BY personnel_id) s ON s.personnel_id = p.id"
                           " WHERE p.is_active = 1"
                           " ORDER BY p.last_name, p.first_name"),
        {start_date, end_date});
    QList<AnnualLeaveRow> lines;
    lines.reserve(rows.size());
    for (const Row& row : rows) {
        AnnualLeaveRow line;
        line.personnel_id = row.integer("personnel_id");
        line.personnel_code = row.value("personnel_code");
        line.first_name = row.text("first_name");
        line.last_name = row.text("last_name");
        line.position_name = row.text("position_name");
        line.leave_days = row.integer("leave_days");
        line.leave_minutes = row.integer("leave_minutes");
        lines.append(line);
    }
    return lines;
}

// The settings row in force is the one with the highest id, as for the working hours.
work_settings_repository::LeaveEntitlement select_entitlement(Connection& c)
{
    work_settings_repository::LeaveEntitlement entitlement;
    const OptionalRow row =
        c.select_one(QStringLiteral("SELECT annual_leave_days, leave_day_minutes FROM work_settings"
                                    " ORDER BY id DESC LIMIT 1"));
    if (!row)
        return entitlement;
    // Each column falls back on its own: a null here keeps the default days while a stored day
    // length is still taken.
    if (!row->is_null("annual_leave_days"))
        entitlement.days_per_year = row->value("annual_leave_days").toInt();
    if (!row->is_null("leave_day_minutes"))
        entitlement.day_minutes = row->value("leave_day_minutes").toInt();
    return entitlement;
}

}  // namespace

QList<AnnualLeaveRow> get_annual_leave(const QString& start_date, const QString& end_date)
{
    return store::read([&](Connection& c) { return select_annual_leave(c, start_date, end_date); });
}

AnnualLeaveReport get_annual_leave_report(const QString& start_date, const QString& end_date)
{
    return store::read([&](Connection& c) {
        AnnualLeaveReport report;
        report.entitlement = select_entitlement(c);
        report.rows = select_annual_leave(c, start_date, end_date);
        return report;
    });
}

LeaveTaken get_person_leave(qint64 personnel_id, const QString& start_date, const QString& end_date)
{
    return store::read(
        [&](Connection& c) { return get_person_leave(c, personnel_id, start_date, end_date); });
}

LeaveTaken get_person_leave(Connection& connection, qint64 personnel_id, const QString& start_date,
                            const QString& end_date)
{
    // The shared fragment ends inside its WHERE clause, so the person is added with AND and bound
    // after the two dates. An aggregate without GROUP BY gives one row even when no record
    // matches, which is why the row is used without a check.
    const OptionalRow row = connection.select_one(QStringLiteral("SELECT ") + kLeaveSums +
                                                      QStringLiteral(" AND personnel_id = ?"),
                                                  {start_date, end_date, personnel_id});
    return {row->integer("leave_days"), row->integer("leave_minutes")};
}

}  // namespace annual_leave_repository
