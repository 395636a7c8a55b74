#include "database/work_settings_repository.h"

#include "database/store.h"

namespace work_settings_repository {

OptionalRow get_work_settings()
{
    return store::read([](Connection& c) {
        return c.select_one(QStringLiteral(
            "SELECT id, work_start, work_end, break_enabled, break_start, break_end,"
            " calculate_delay, calculate_early_leave, annual_leave_days, leave_day_minutes"
            " FROM work_settings ORDER BY id DESC LIMIT 1"));
    });
}

LeaveEntitlement get_leave_entitlement(Connection& connection)
{
    LeaveEntitlement leave;
    const OptionalRow row =
        connection.select_one(QStringLiteral("SELECT annual_leave_days, leave_day_minutes"
                                             " FROM work_settings ORDER BY id DESC LIMIT 1"));
    if (row && !row->is_null("annual_leave_days"))
        leave.days_per_year = row->value("annual_leave_days").toInt();
    if (row && !row->is_null("leave_day_minutes"))
        leave.day_minutes = row->value("leave_day_minutes").toInt();
    return leave;
}

std::optional<WorkWeek> get_work_week(Connection& connection)
{
    const OptionalRow settings = connection.select_one(
        QStringLiteral("SELECT work_start, work_end, break_enabled, break_start, break_end"
                       " FROM work_settings ORDER BY id DESC LIMIT 1"));
    const Rows days = connection.select_all(QStringLiteral(
        "SELECT weekday, is_working, work_start, work_end, night_shift, break_enabled,"
        " break_start, break_end FROM work_week WHERE weekday BETWEEN 0 AND 6"));
    if (!settings && days.isEmpty())
        return std::nullopt;
    WorkWeek week;
    for (std::size_t weekday = 0; weekday < week.size(); ++weekday) {
        work_calendar::WorkDay& day = week[weekday];
        day.is_working = settings && weekday != 6;
        if (settings) {
            day.work_start = settings->value("work_start").toString();
            day.work_end = settings->value("work_end").toString();
            day.break_enabled = settings->value("break_enabled").toInt() != 0;
            day.break_start = settings->value("break_start").toString();
            day.break_end = settings->value("break_end").toString();
            day.night_shift = day.crosses_midnight();
        }
    }
    for (const Row& row : days) {
        work_calendar::WorkDay& day = week[static_cast<std::size_t>(row.value("weekday").toInt())];
        day.is_working = row.value("is_working").toInt() != 0;
        day.work_start = row.value("work_start").toString();
        day.work_end = row.value("work_end").toString();
        day.night_shift = row.value("night_shift").toInt() != 0;
        day.break_enabled = row.value("break_enabled").toInt() != 0;
        day.break_start = row.value("break_start").toString();
        day.break_end = row.value("break_end").toString();
    }
    return week;
}

std::optional<WorkWeek> get_work_week()
{
    return store::read([](Connection& c) { return get_work_week(c); });
}

void save_work_settings(const QString& work_start, const QString& work_end, int break_enabled,
                        const QString& break_start, const QString& break_end, int calculate_delay,
                        int calculate_early_leave, std::optional<LeaveEntitlement> leave,
                        const std::optional<WorkWeek>& week)
{
    store::write([&](Connection& c) {
        if (week) {
            for (std::size_t weekday = 0; weekday < week->size(); ++weekday) {
                const work_calendar::WorkDay& day = (*week)[weekday];
                c.exec(QStringLiteral("INSERT OR REPLACE INTO work_week (weekday, is_working,"
                                      " work_start, work_end, night_shift, break_enabled,"
                                      " break_start, break_end) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {static_cast<int>(weekday), day.is_working ? 1 : 0, day.work_start,
                        day.work_end, day.night_shift ? 1 : 0, day.break_enabled ? 1 : 0,
                        day.break_start, day.break_end});
            }
        }
        const QVariant current =
            c.select_one(QStringLiteral("SELECT MAX(id) FROM work_settings"))->value(0);
        const QVariantList values{work_start, work_end,        break_enabled,        break_start,
                                  break_end,  calculate_delay, calculate_early_leave};
        if (current.isNull() && leave) {
            c.exec(QStringLiteral(
                       "INSERT INTO work_settings (work_start, work_end, break_enabled,"
                       " break_start, break_end, calculate_delay, calculate_early_leave,"
                       " annual_leave_days, leave_day_minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QVariantList{leave->days_per_year, leave->day_minutes});
        } else if (current.isNull()) {
            c.exec(QStringLiteral("INSERT INTO work_settings (work_start, work_end, break_enabled,"
                                  " break_start, break_end, calculate_delay, calculate_early_leave)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   values);
        } else {
            c.exec(QStringLiteral(
                       "UPDATE work_settings SET work_start = ?, work_end = ?, break_enabled = ?,"
                       " break_start = ?, break_end = ?, calculate_delay = ?,"
                       " calculate_early_leave = ? WHERE id = ?"),
                   values + QVariantList{current});
            if (leave)
                c.exec(QStringLiteral("UPDATE work_settings SET annual_leave_days = ?,"
                                      " leave_day_minutes = ? WHERE id = ?"),
                       {leave->days_per_year, leave->day_minutes, current});
        }
    });
}

}  // namespace work_settings_repository
