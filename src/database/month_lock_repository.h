#pragma once

#include <QList>
#include <QString>

namespace connection {
class Connection;
}

// The months the site office has closed. A closed Jalali month's figures stay as they were
// signed off: every writer of dated rows (attendance, work plans, end-of-day work reports)
// calls refuse_if_closed inside its own write transaction, so a second program running on the
// same file obeys a close made by the first. Readers are not affected.
//
// The store keeps no calendar: the caller names each month by its Jalali year and month, its
// text ("آبان 1405") and the stored dates (YYYY-MM-DD) of its first and last day.
namespace month_lock_repository {

// A Jalali month as the store locks it.
struct Month
{
    int year = 0;
    int month = 0;      // 1 to 12
    QString title;      // the month's name and year, as the refusal names it
    QString first_day;  // stored date of the month's first day
    QString last_day;   // stored date of its last day
};

// A closed month, with when it was closed (UTC, "YYYY-MM-DD HH:MM:SS").
struct ClosedMonth
{
    Month month;
    QString closed_at;
};

// Closes the month. A month already closed stays closed as it was (its time of closing kept).
void close_month(const Month& month);

// Opens the month again; a month that is not closed is left as it is.
void reopen_month(int year, int month);

bool is_month_closed(int year, int month);

// Every closed month, latest first.
QList<ClosedMonth> get_closed_months();

// The refusal's text for a month of this title.
QString closed_text(const QString& title);

// For the writers, inside their write transaction on c: throws MonthClosedError with
// closed_text when the stored date lies in a closed month.
void refuse_if_closed(connection::Connection& c, const QString& date);

}  // namespace month_lock_repository
