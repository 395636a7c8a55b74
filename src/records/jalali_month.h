#pragma once

#include "calculations/jalali_date.h"

#include <QDate>
#include <QString>

// A month of the Persian calendar. Its days run from first_day() to last_day(), both included;
// as stored dates the month is the half-open range [first_stored(), end_stored()), whose end is
// the next month's first day, and last_stored() is the inclusive end of the same days.
struct JalaliMonth
{
    int year = 0;
    int month = 0;  // 1 to 12

    static JalaliMonth of(const JalaliDate& day) { return {day.year(), day.month()}; }

    bool is_valid() const { return first_day().is_valid(); }
    // 29 to 31; 0 for a month out of range.
    int day_count() const { return JalaliDate::days_in_month(year, month); }
    JalaliDate first_day() const { return JalaliDate(year, month, 1); }
    JalaliDate last_day() const { return JalaliDate(year, month, day_count()); }
    // The first day of the month after: 1 Farvardin of the next year after Esfand.
    JalaliDate next_first_day() const;
    JalaliMonth next() const
    {
        return month == 12 ? JalaliMonth{year + 1, 1} : JalaliMonth{year, month + 1};
    }
    // Day `day` (1 to day_count()) of the month.
    JalaliDate day(int day) const { return JalaliDate(year, month, day); }

    QString first_stored() const;
    QString last_stored() const;
    QString end_stored() const;  // exclusive: the next month's first day

    friend bool operator==(const JalaliMonth& a, const JalaliMonth& b)
    {
        return a.year == b.year && a.month == b.month;
    }
};

// A Jalali year as stored dates: a half-open range from 1 Farvardin up to, not including,
// 1 Farvardin of the next year.
struct StoredYear
{
    QString first_day;
    QString next_year_first_day;
};
StoredYear stored_year(int jalali_year);
