/*
 * Keeps the official holidays and works out which dates of a range are days off. Writers ask the
 * month lock about the dates they touch on the connection they write with, so a refusal in the
 * middle of a batch ends the whole write. Readers that take a connection can join a larger read,
 * as days_off_between does when it combines the holidays with the stored work week.
 */
#include "database/holiday_repository.h"

#include "database/month_lock_repository.h"
#include "database/store.h"
#include "database/work_settings_repository.h"
#include "records/stored_date.h"

#include <QDate>
#include <QSet>

namespace holiday_repository {

namespace {

// The values follow the field order of Holiday, so the two must change together. The stored number
// becomes a bool: 0 is false, other numbers are true.
Holiday holiday_of(const Row& row)
{
    return Holiday{row.integer("id"), row.text("holiday_date"), row.text("name"), row.text("kind"),
                   row.value("estimated").toInt() != 0};
}

// Shared by the single and the batch add. It takes the caller's connection so that a whole batch
// stays one write.
qint64 insert(Connection& c, const Holiday& holiday)
{
    month_lock_repository::refuse_if_closed(c, holiday.holiday_date);
    return c.insert(
        QStringLiteral("INSERT INTO official_holidays (holiday_date, name, kind, estimated)"
                       " VALUES (?, ?, ?, ?)"),
        {holiday.holiday_date, holiday.name, holiday.kind, holiday.estimated ? 1 : 0});
}

// The stored date of a holiday, or nothing for an unknown id.
std::optional<QString> date_of(Connection& c, qint64 id)
{
    const OptionalRow row = c.select_one(
        QStringLiteral("SELECT holiday_date FROM official_holidays WHERE id = ?"), {id});
    if (!row)
        return std::nullopt;
    return row->text("holiday_date");
}

}  // namespace

QList<Holiday> get_holidays_between(Connection& connection, const QString& first_day,
                                    const QString& last_day)
{
    QList<Holiday> holidays;
    for (const Row& row : connection.select_all(
             QStringLiteral("SELECT id, holiday_date, name, kind, estimated FROM official_holidays"
                            " WHERE holiday_date >= ? AND holiday_date <= ?"
                            " ORDER BY holiday_date, id"),
             {first_day, last_day}))
        holidays.append(holiday_of(row));
    return holidays;
}

QList<Holiday> get_holidays_between(const QString& first_day, const QString& last_day)
{
    return store::read([&](Connection& c) { return get_holidays_between(c, first_day, last_day); });
}

QStringList days_off_between(Connection& connection, const QString& first_day,
                             const QString& last_day)
{
    // A set, since a date may hold two holidays and is looked up once per day of the range below.
    QSet<QString> holidays;
    for (const Holiday& holiday : get_holidays_between(connection, first_day, last_day))
        holidays.insert(holiday.holiday_date);
    const std::optional<work_settings_repository::WorkWeek> week =
        work_settings_repository::get_work_week(connection);
    QStringList days;
    const QDate last = stored_date::date(last_day);
    // Walks the calendar day by day, so the result is in date order and a holiday on a rest
    // weekday is listed once. An invalid first day, or a last day before the first, gives an empty
    // list.
    for (QDate date = stored_date::date(first_day); date.isValid() && date <= last;
         date = date.addDays(1)) {
        const QString stored = stored_date::text(date);
        // While no week is stored the first operand is false, the array is not read and only
        // holidays count.
        const bool rest =
            week && !(*week)[static_cast<std::size_t>(work_calendar::weekday_of(date))].is_working;
        if (rest || holidays.contains(stored))
            days.append(stored);
    }
    return days;
}

qint64 add_holiday(const Holiday& holiday)
{
    return store::write([&](Connection& c) { return insert(c, holiday); });
}

int add_holidays(const QList<Holiday>& holidays)
{
    return store::write([&](Connection& c) {
        int added = 0;
        for (const Holiday& holiday : holidays) {
            // The query also sees rows added earlier in this loop, so a holiday given twice in the
            // list is stored once. A holiday skipped here does not reach the month check and
            // cannot cause a refusal.
            if (c.select_one(QStringLiteral("SELECT 1 FROM official_holidays"
                                            " WHERE holiday_date = ? AND name = ?"),
                             {holiday.holiday_date, holiday.name}))
                continue;
            insert(c, holiday);
            ++added;
        }
        return added;
    });
}

void update_holiday(const Holiday& holiday)
{
    store::write([&](Connection& c) {
        const std::optional<QString> before = date_of(c, holiday.id);
        if (!before)
            return;
        // Both dates are checked because moving a holiday out of a closed month changes that month
        // as much as moving one into it.
        month_lock_repository::refuse_if_closed(c, *before);
        month_lock_repository::refuse_if_closed(c, holiday.holiday_date);
        c.exec(QStringLiteral("UPDATE official_holidays SET holiday_date = ?, name = ?, kind = ?,"
                              " estimated = ? WHERE id = ?"),
               {holiday.holiday_date, holiday.name, holiday.kind, holiday.estimated ? 1 : 0,
                holiday.id});
    });
}

void delete_holiday(qint64 id)
{
    store::write([&](Connection& c) {
        const std::optional<QString> before = date_of(c, id);
        if (!before)
            return;
        month_lock_repository::refuse_if_closed(c, *before);
        c.exec(QStringLiteral("DELETE FROM official_holidays WHERE id = ?"), {id});
    });
}

int shift_estimated_holidays(const QString& first_day, const QString& last_day, int days)
{
    return store::write([&](Connection& c) {
        // SQLite computes the new date from a modifier such as "-1 day", which turns 2026-03-01
        // into 2026-02-28. The rows are all read before the first update, so a moved holiday is
        // not picked up and moved again.
        const Rows rows =
            c.select_all(QStringLiteral("SELECT id, holiday_date, date(holiday_date, ?) AS moved"
                                        " FROM official_holidays WHERE estimated = 1"
                                        " AND holiday_date >= ? AND holiday_date <= ?"),
                         {QStringLiteral("%1 day").arg(days, 0, 10), first_day, last_day});
        for (const Row& row : rows) {
            // The old and the new date can lie in different months, and either may be closed.
            month_lock_repository::refuse_if_closed(c, row.text("holiday_date"));
            month_lock_repository::refuse_if_closed(c, row.text("moved"));
            c.exec(QStringLiteral("UPDATE official_holidays SET holiday_date = ? WHERE id = ?"),
                   {row.value("moved"), row.value("id")});
        }
        return static_cast<int>(rows.size());
    });
}

}  // namespace holiday_repository
