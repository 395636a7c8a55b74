#pragma once

#include "database/connection.h"
#include "records/holiday.h"

#include <QList>
#include <QString>
#include <QStringList>

// The official holidays the site office works by. A date may hold more than one holiday (two
// occasions on one day): each is its own row, and the day is one holiday with both names.
// Dates are stored dates YYYY-MM-DD. Every writer refuses a date inside a closed month, in its
// own transaction, as the attendance writers do.
namespace holiday_repository {

// The record under the name its readers have long used.
using Holiday = ::Holiday;

// The holidays from first_day to last_day, both included, by date then as they were added.
QList<Holiday> get_holidays_between(const QString& first_day, const QString& last_day);
// The same on a connection the caller holds, for a reader that reads more in one transaction.
QList<Holiday> get_holidays_between(Connection& connection, const QString& first_day,
                                    const QString& last_day);

// The stored dates from first_day to last_day, both included, that are days off: the official
// holidays and the days of the rest weekdays of the week in force (no rest weekday while no
// working hours are stored). In date order.
QStringList days_off_between(Connection& connection, const QString& first_day,
                             const QString& last_day);

// Stores a holiday and returns its id.
qint64 add_holiday(const Holiday& holiday);

// Stores the holidays in one transaction, leaving out each whose date already holds a holiday
// of the same name; returns how many were added. Nothing is stored when one date is refused.
int add_holidays(const QList<Holiday>& holidays);

// Overwrites the date, name, kind and estimate of the holiday with that id (neither its old
// nor its new date may lie in a closed month). An unknown id changes nothing.
void update_holiday(const Holiday& holiday);

// Removes the holiday with that id; an unknown id changes nothing.
void delete_holiday(qint64 id);

// Moves every estimated holiday from first_day to last_day by days (-1 or 1: a whole year's
// computed lunar dates one day earlier or later), in one transaction. Returns how many moved.
int shift_estimated_holidays(const QString& first_day, const QString& last_day, int days);

}  // namespace holiday_repository
