#pragma once

#include <QDate>
#include <QString>

// A day of the Persian solar calendar: year, month 1 to 12, day. A plain copyable value;
// every conversion goes through ICU's Persian calendar, so no table of leap years lives here.
// Supported years run from 1 to 9999 (four-digit text); anything else makes an invalid date,
// as does a month or day outside the month's range.
class JalaliDate
{
public:
    // An invalid date.
    JalaliDate() = default;
    // The given day, or an invalid date when no such day exists.
    JalaliDate(int year, int month, int day);

    // Today on the program's clock.
    static JalaliDate today();
    // The Jalali day of a Gregorian date; invalid for an invalid date or one out of range.
    static JalaliDate from_gregorian(const QDate& date);

    // Days of a month: 31 for months 1 to 6, 30 for 7 to 11, and for month 12 the day of the
    // month of the day before 1 Farvardin of the next year (29, or 30 in a leap year).
    // 0 for a month or year out of range.
    static int days_in_month(int year, int month);

    bool is_valid() const { return m_month != 0; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

    // Saturday = 0 to Friday = 6; -1 for an invalid date.
    int weekday() const;
    // The day before; invalid for an invalid date or before 1/01/01.
    JalaliDate previous_day() const;
    // The same day in the Gregorian calendar; an invalid QDate for an invalid date.
    QDate to_gregorian() const;
    // YYYY/MM/DD in Western digits (1403/01/09); empty for an invalid date.
    QString to_string() const;

    friend bool operator==(const JalaliDate& a, const JalaliDate& b)
    {
        return a.m_year == b.m_year && a.m_month == b.m_month && a.m_day == b.m_day;
    }
    friend bool operator!=(const JalaliDate& a, const JalaliDate& b) { return !(a == b); }

private:
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
};
