/*
 * Records which months are closed and refuses writes dated inside them. Closing and reopening add
 * and remove a row in their own store write, while refuse_if_closed runs on the connection of the
 * writer that calls it, before that writer changes anything.
 */
#include "database/month_lock_repository.h"

#include "database/database_error.h"
#include "database/store.h"

namespace month_lock_repository {

void close_month(const Month& month)
{
    store::write([&](Connection& c) {
        // The conflict clause needs a unique key on year and month; it leaves the existing row,
        // with its title and days, untouched.
        c.exec(QStringLiteral("INSERT INTO month_locks (year, month, title, first_day, last_day)"
                              " VALUES (?, ?, ?, ?, ?) ON CONFLICT (year, month) DO NOTHING"),
               {month.year, month.month, month.title, month.first_day, month.last_day});
    });
}

void reopen_month(int year, int month)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM month_locks WHERE year = ? AND month = ?"),
               {year, month});
    });
}

bool is_month_closed(int year, int month)
{
    return store::read([&](Connection& c) {
        return c
            .select_one(QStringLiteral("SELECT 1 FROM month_locks WHERE year = ? AND month = ?"),
                        {year, month})
            .has_value();
    });
}

QList<ClosedMonth> get_closed_months()
{
    return store::read([](Connection& c) {
        QList<ClosedMonth> months;
        for (const Row& row : c.select_all(QStringLiteral(
                 "SELECT year, month, title, first_day, last_day, closed_at FROM month_locks"
                 " ORDER BY year DESC, month DESC")))
            months.append({{row.value("year").toInt(), row.value("month").toInt(),
                            row.text("title"), row.text("first_day"), row.text("last_day")},
                           row.text("closed_at")});
        return months;
    });
}

QString closed_text(const QString& title)
{
    return QStringLiteral("ماه %1 بسته شده است. برای تغییر، ابتدا آن را باز کنید.").arg(title);
}

void refuse_if_closed(Connection& c, const QString& date)
{
    // BETWEEN includes both the first and the last day. The dates are compared as text, which
    // matches calendar order only because they are all written YYYY-MM-DD. One matching lock is
    // enough to refuse.
    const OptionalRow lock = c.select_one(
        QStringLiteral("SELECT title FROM month_locks WHERE ? BETWEEN first_day AND last_day"
                       " LIMIT 1"),
        {date});
    if (lock)
        throw MonthClosedError(closed_text(lock->text("title")));
}

}  // namespace month_lock_repository
