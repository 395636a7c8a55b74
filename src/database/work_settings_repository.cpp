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
    const OptionalRow row = connection.select_one(
        QStringLiteral("SELECT annual_leave_days, leave_day_minutes"
                       " FROM work_settings ORDER BY id DESC LIMIT 1"));
    if (row && !row->is_null("annual_leave_days"))
        leave.days_per_year = row->value("annual_leave_days").toInt();
    if (row && !row->is_null("leave_day_minutes"))
        leave.day_minutes = row->value("leave_day_minutes").toInt();
    return leave;
}

void save_work_settings(const QString& work_start, const QString& work_end, int break_enabled,
                        const QString& break_start, const QString& break_end,
                        int calculate_delay, int calculate_early_leave,
                        std::optional<LeaveEntitlement> leave)
{
    store::write([&](Connection& c) {
        const QVariant current =
            c.select_one(QStringLiteral("SELECT MAX(id) FROM work_settings"))->value(0);
        const QVariantList values{work_start, work_end, break_enabled, break_start,
                                  break_end, calculate_delay, calculate_early_leave};
        if (current.isNull() && leave) {
            c.exec(QStringLiteral(
                       "INSERT INTO work_settings (work_start, work_end, break_enabled,"
                       " break_start, break_end, calculate_delay, calculate_early_leave,"
                       " annual_leave_days, leave_day_minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QVariantList{leave->days_per_year, leave->day_minutes});
        } else if (current.isNull()) {
            c.exec(QStringLiteral(
                       "INSERT INTO work_settings (work_start, work_end, break_enabled,"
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

} // namespace work_settings_repository
