#pragma once

#include "calculations/jalali_date.h"

#include <QDate>
#include <QList>
#include <QString>

// The official holidays of a Jalali year that can be worked out in advance: the fixed national
// days of the solar calendar, and proposals for the religious days of the lunar calendar. A
// lunar holiday falls on the day the crescent is sighted, which no rule foresees, so each
// proposal is only an estimate (a day either way) until the office confirms it against the
// official calendar.
namespace official_holidays {

// A holiday worked out for a year, not yet stored.
struct ProposedHoliday
{
    JalaliDate date;
    QString name;
    QString kind;            // "national" or "religious"
    bool estimated = false;  // a computed lunar date
};

// The Gregorian days of a Jalali year: 1 Farvardin and the last day of Esfand. Both invalid
// for a year JalaliDate does not hold.
struct YearDays
{
    QDate first;
    QDate last;
};
YearDays year_days(int jalali_year);

// The fixed national holidays of the year, in date order: Nowruz (1 to 4 Farvardin), 12 and
// 13 Farvardin, 11 Ordibehesht (only when include_labour_day), 14 and 15 Khordad, 22 Bahman,
// 29 Esfand and, in a leap year, 30 Esfand. None is estimated. Empty for a year out of range.
QList<ProposedHoliday> fixed_holidays(int jalali_year, bool include_labour_day);

// The seventeen religious holidays of the lunar calendar, each on every day of the Jalali year
// that it falls on: a lunar year is about eleven days shorter, so an occasion near Nowruz can
// fall both at the start and at the end of the year. In date order, all estimated. Empty for a
// year out of range.
QList<ProposedHoliday> lunar_proposals(int jalali_year);

}  // namespace official_holidays
