#include "database/monthly_report_repository.h"

#include "database/holiday_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

#include <utility>

namespace monthly_report_repository {

namespace {

MonthlyRow monthly_row(const Row& row)
{
    MonthlyRow line;
    line.personnel_code = row.value("personnel_code");
    line.first_name = row.text("first_name");
    line.last_name = row.text("last_name");
    line.position_name = row.text("position_name");
    line.present_days = row.integer("present_days");
    line.absent_days = row.integer("absent_days");
    line.recorded_days = row.integer("recorded_days");
    line.total_delay_minutes = row.integer("total_delay_minutes");
    line.total_early_leave_minutes = row.integer("total_early_leave_minutes");
    line.total_work_minutes = row.integer("total_work_minutes");
    line.total_overtime_minutes = row.integer("total_overtime_minutes");
    line.leave_days = row.integer("leave_days");
    line.total_leave_minutes = row.integer("total_leave_minutes");
    line.mission_days = row.integer("mission_days");
    line.total_night_minutes = row.integer("total_night_minutes");
    line.total_holiday_work_minutes = row.integer("total_holiday_work_minutes");
    return line;
}

}  // namespace

QList<MonthlyRow> get_monthly_work_report(const QString& start_date, const QString& end_date)
{
    // The month's records are summed per person first, read through the (date, person) key
    // so that they come as one run of neighbouring rows; every active person then takes
    // their sums, or zeros when they have no record in the range.
    return store::read([&](Connection& c) {
        // Nobody is absent on a day off: an absence stored on a rest day or holiday (before
        // the day was known as one) is not counted.
        const QString last_day = stored_date::text(stored_date::date(end_date).addDays(-1));
        const QStringList days_off = holiday_repository::days_off_between(c, start_date, last_day);
        // Those absences are counted apart, through the (date, person) key on the days off
        // alone, and taken off the month's: a test of every record's date against the days
        // off would slow the month's scan by a fifth. The work on a day off is summed there
        // too: it is the work of a day that is off by the calendar as it now stands.
        const QStringList placeholders(days_off.size(), QStringLiteral("?"));
        const QString off_join =
            days_off.isEmpty()
                ? QString()
                : QStringLiteral(
                      " LEFT JOIN (SELECT personnel_id, SUM(status = 'absent') AS absent_days,"
                      "   SUM(holiday_work_minutes) AS holiday_work_minutes"
                      "  FROM attendance WHERE attendance_date IN (%1)"
                      "  GROUP BY personnel_id) o ON o.personnel_id = p.id")
                      .arg(placeholders.join(QStringLiteral(", ")));
        QVariantList values{start_date, end_date};
        for (const QString& day : days_off)
            values.append(day);
        const Rows rows = c.select_all(
            QStringLiteral("SELECT p.personnel_code, p.first_name, p.last_name, j.position_name,"
                           " COALESCE(s.present_days, 0) AS present_days,"
                           " COALESCE(s.absent_days, 0) - %1 AS absent_days,"
                           " COALESCE(s.recorded_days, 0) AS recorded_days,"
                           " COALESCE(s.total_delay_minutes, 0) AS total_delay_minutes,"
                           " COALESCE(s.total_early_leave_minutes, 0) AS total_early_leave_minutes,"
                           " COALESCE(s.total_work_minutes, 0) AS total_work_minutes,"
                           " COALESCE(s.total_overtime_minutes, 0) AS total_overtime_minutes,"
                           " COALESCE(s.leave_days, 0) AS leave_days,"
                           " COALESCE(s.total_leave_minutes, 0) AS total_leave_minutes,"
                           " COALESCE(s.mission_days, 0) AS mission_days,"
                           " %3 AS total_holiday_work_minutes,"
                           " COALESCE(s.total_night_minutes, 0) AS total_night_minutes"
                           " FROM personnel p"
                           " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                           " LEFT JOIN ("
                           "  SELECT personnel_id,"
                           "   SUM(status = 'present') AS present_days,"
                           "   SUM(status = 'absent') AS absent_days,"
                           "   COUNT(*) AS recorded_days,"
                           "   SUM(delay_minutes) AS total_delay_minutes,"
                           "   SUM(early_leave_minutes) AS total_early_leave_minutes,"
                           "   SUM(work_minutes) AS total_work_minutes,"
                           "   SUM(overtime_minutes) AS total_overtime_minutes,"
                           "   SUM(status = 'leave') AS leave_days,"
                           "   SUM(leave_minutes) AS total_leave_minutes,"
                           "   SUM(status = 'mission') AS mission_days,"
                           "   SUM(night_minutes) AS total_night_minutes"
                           "  FROM attendance WHERE attendance_date >= ? AND attendance_date < ?"
                           "  GROUP BY personnel_id) s ON s.personnel_id = p.id"
                           "%2"
                           " WHERE p.is_active = 1"
                           " ORDER BY p.last_name, p.first_name")
                .arg(days_off.isEmpty() ? QStringLiteral("0")
                                        : QStringLiteral("COALESCE(o.absent_days, 0)"),
                     off_join,
                     days_off.isEmpty() ? QStringLiteral("0")
                                        : QStringLiteral("COALESCE(o.holiday_work_minutes, 0)")),
            values);
        QList<MonthlyRow> lines;
        lines.reserve(rows.size());
        for (const Row& row : rows)
            lines.append(monthly_row(row));
        return lines;
    });
}

}  // namespace monthly_report_repository
