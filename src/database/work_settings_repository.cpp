/*
 * Reads and saves the working hours, the annual leave and the week's calendar. The row of
 * work_settings with the highest id is the one in force: the readers sort by id downwards and the
 * save updates the row of MAX(id), so both mean the same row. Rows of work_week refine it day by
 * day. The functions that take a Connection join their caller's transaction; the others open one
 * through store.
 */
#include "database/work_settings_repository.h"

#include "database/store.h"

namespace work_settings_repository {

namespace {

// The annual leave of a settings row, each value stored as null read as its default.
LeaveEntitlement leave_of(const Row& row)
{
    // The two values fall back separately: a row with 30 days and null minutes gives 30 days and
    // the default minutes.
    LeaveEntitlement leave;
    if (!row.is_null("annual_leave_days"))
        leave.days_per_year = row.value("annual_leave_days").toInt();
    if (!row.is_null("leave_day_minutes"))
        leave.day_minutes = row.value("leave_day_minutes").toInt();
    return leave;
}

// Any integer other than 0 counts as set, and a null counts as not set because toInt() gives 0.
// This is looser than stored_flag::is_one, which takes only 1.
bool is_set(const QVariant& flag)
{
    return flag.toInt() != 0;
}

}  // namespace

std::optional<WorkSettings> get_work_settings()
{
    const OptionalRow row = store::read([](Connection& c) {
        return c.select_one(QStringLiteral(
            "SELECT work_start, work_end, break_enabled, break_start, break_end,"
            " calculate_delay, calculate_early_leave, annual_leave_days, leave_day_minutes"
            " FROM work_settings ORDER BY id DESC LIMIT 1"));
    });
    if (!row)
        return std::nullopt;
    WorkSettings settings;
    WorkHours& hours = settings.hours;
    hours.work_start = row->text("work_start");
    hours.work_end = row->text("work_end");
    hours.break_enabled = is_set(row->value("break_enabled"));
    hours.break_start = row->text("break_start");
    hours.break_end = row->text("break_end");
    hours.calculate_delay = is_set(row->value("calculate_delay"));
    hours.calculate_early_leave = is_set(row->value("calculate_early_leave"));
    settings.leave = leave_of(*row);
    return settings;
}

LeaveEntitlement get_leave_entitlement(Connection& connection)
{
    const OptionalRow row =
        connection.select_one(QStringLiteral("SELECT annual_leave_days, leave_day_minutes"
                                             " FROM work_settings ORDER BY id DESC LIMIT 1"));
    // Without a settings row the result is a LeaveEntitlement with its defaults, so the caller
    // gets a value in either case.
    return row ? leave_of(*row) : LeaveEntitlement{};
}

// Builds the week in two layers: first each day takes the general hours, then the stored day rows
// replace theirs. With settings and one stored row for weekday 2, days 0, 1, 3, 4 and 5 are
// working days with the general hours, day 2 is as stored, and day 6 is off.
std::optional<WorkWeek> get_work_week(Connection& connection)
{
    const OptionalRow settings = connection.select_one(
        QStringLiteral("SELECT work_start, work_end, break_enabled, break_start, break_end"
                       " FROM work_settings ORDER BY id DESC LIMIT 1"));
    // The weekday is used as an index into week further down, so rows outside 0 to 6 must be
    // filtered out here. A null weekday fails the condition too.
    const Rows days = connection.select_all(QStringLiteral(
        "SELECT weekday, is_working, work_start, work_end, night_shift, break_enabled,"
        " break_start, break_end FROM work_week WHERE weekday BETWEEN 0 AND 6"));
    // One of the two sources is enough to build a week; only when both are empty is there none.
    if (!settings && days.isEmpty())
        return std::nullopt;
    WorkWeek week;
    for (std::size_t weekday = 0; weekday < week.size(); ++weekday) {
        work_calendar::WorkDay& day = week[weekday];
        // Without a settings row each day starts as not working, and only a stored day row can
        // change that. Day 6 is off unless its own row says otherwise.
        day.is_working = settings && weekday != 6;
        if (settings) {
            day.work_start = settings->text("work_start");
            day.work_end = settings->text("work_end");
            day.break_enabled = is_set(settings->value("break_enabled"));
            day.break_start = settings->text("break_start");
            day.break_end = settings->text("break_end");
            // The settings query brings no night shift flag, so it is worked out from the day
            // itself, once the hours above are in place.
            day.night_shift = day.crosses_midnight();
        }
    }
    for (const Row& row : days) {
        work_calendar::WorkDay& day = week[static_cast<std::size_t>(row.value("weekday").toInt())];
        // The stored row replaces all the fields of its day, including the night shift flag worked
        // out above, so nothing of the general hours remains in it.
        day.is_working = is_set(row.value("is_working"));
        day.work_start = row.text("work_start");
        day.work_end = row.text("work_end");
        day.night_shift = is_set(row.value("night_shift"));
        day.break_enabled = is_set(row.value("break_enabled"));
        day.break_start = row.text("break_start");
        day.break_end = row.text("break_end");
    }
    return week;
}

std::optional<WorkWeek> get_work_week()
{
    return store::read([](Connection& c) { return get_work_week(c); });
}

// A missing leave or week means "leave what is stored alone", not "clear it". Hours, leave and
// week are saved in one transaction, so a failure in one undoes the others.
void save_work_settings(const WorkHours& hours, std::optional<LeaveEntitlement> leave,
                        const std::optional<WorkWeek>& week)
{
    store::write([&](Connection& c) {
        if (week) {
            for (std::size_t weekday = 0; weekday < week->size(); ++weekday) {
                const work_calendar::WorkDay& day = (*week)[weekday];
                // One row is written per day, with its index as the weekday. Replacing the earlier
                // row relies on weekday being a unique key of work_week.
                c.exec(QStringLiteral("INSERT OR REPLACE INTO work_week (weekday, is_working,"
                                      " work_start, work_end, night_shift, break_enabled,"
                                      " break_start, break_end) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {static_cast<int>(weekday), day.is_working ? 1 : 0, day.work_start,
                        day.work_end, day.night_shift ? 1 : 0, day.break_enabled ? 1 : 0,
                        day.break_start, day.break_end});
            }
        }
        // MAX over an empty table still returns one row, holding null, so there is a row to read
        // and null means that no settings are stored yet.
        const QVariant current =
            c.select_one(QStringLiteral("SELECT MAX(id) FROM work_settings"))->value(0);
        // The order must match the first seven columns of both INSERTs and of the UPDATE, since
        // the values are bound by position.
        const QVariantList values{hours.work_start,
                                  hours.work_end,
                                  hours.break_enabled ? 1 : 0,
                                  hours.break_start,
                                  hours.break_end,
                                  hours.calculate_delay ? 1 : 0,
                                  hours.calculate_early_leave ? 1 : 0};
        if (current.isNull() && leave) {
            c.exec(QStringLiteral(
                       "INSERT INTO work_settings (work_start, work_end, break_enabled,"
                       " break_start, break_end, calculate_delay, calculate_early_leave,"
                       " annual_leave_days, leave_day_minutes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values + QVariantList{leave->days_per_year, leave->day_minutes});
        } else if (current.isNull()) {
            // A first save without leave omits both leave columns. Where the table leaves them
            // null, leave_of reads the defaults.
            c.exec(QStringLiteral("INSERT INTO work_settings (work_start, work_end, break_enabled,"
                                  " break_start, break_end, calculate_delay, calculate_early_leave)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   values);
        } else {
            // The row in force is changed in place, so its id stays the highest and the readers
            // keep finding it. current goes last, for the placeholder in WHERE.
            c.exec(QStringLiteral(
                       "UPDATE work_settings SET work_start = ?, work_end = ?, break_enabled = ?,"
                       " break_start = ?, break_end = ?, calculate_delay = ?,"
                       " calculate_early_leave = ? WHERE id = ?"),
                   values + QVariantList{current});
            // The leave has a statement of its own, so a save without it keeps the stored leave.
            if (leave)
                c.exec(QStringLiteral("UPDATE work_settings SET annual_leave_days = ?,"
                                      " leave_day_minutes = ? WHERE id = ?"),
                       {leave->days_per_year, leave->day_minutes, current});
        }
    });
}

}  // namespace work_settings_repository
