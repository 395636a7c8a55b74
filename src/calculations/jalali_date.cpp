#include "calculations/jalali_date.h"

#include "calculations/app_clock.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/utypes.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int first_year = 1;
constexpr int last_year = 9999;
constexpr double ms_per_day = 86400000.0;
// Julian day number of 1970-01-01, where ICU's time line starts.
constexpr qint64 epoch_julian_day = 2440588;

// A failure of ICU's calendar: what was not done, then ICU's own name of the error.
void check(UErrorCode status, const QString& what)
{
    if (U_FAILURE(status))
        throw std::runtime_error(
            (what + QStringLiteral(" (%1)").arg(QLatin1String(u_errorName(status)))).toStdString());
}

std::unique_ptr<icu::Calendar> create_calendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
    check(status, QStringLiteral("تقویم هجری خورشیدی ساخته نشد"));
    if (!calendar || std::strcmp(calendar->getType(), "persian") != 0)
        throw std::runtime_error(
            QStringLiteral("کتابخانهٔ ICU تقویم هجری خورشیدی ندارد.").toStdString());
    return calendar;
}

// Creating an ICU calendar loads locale and zone data, which is slow; every conversion
// reuses one prepared calendar of its thread instead, resetting its fields each time.
icu::Calendar& calendar()
{
    thread_local const std::unique_ptr<icu::Calendar> prepared = create_calendar();
    return *prepared;
}

// Points the calendar at the given Jalali day (fields already validated).
icu::Calendar& calendar_at(int year, int month, int day)
{
    icu::Calendar& c = calendar();
    c.clear();
    c.set(year, month - 1, day);
    return c;
}

// Julian day number of a valid Jalali day.
qint64 julian_day(int year, int month, int day)
{
    UErrorCode status = U_ZERO_ERROR;
    const UDate time = calendar_at(year, month, day).getTime(status);
    check(status, QStringLiteral("تاریخ هجری خورشیدی به زمان تبدیل نشد"));
    return static_cast<qint64>(std::floor(time / ms_per_day)) + epoch_julian_day;
}

bool year_in_range(int year)
{
    return year >= first_year && year <= last_year;
}

}  // namespace

JalaliDate::JalaliDate(int year, int month, int day)
{
    if (day < 1 || day > days_in_month(year, month))
        return;
    m_year = year;
    m_month = month;
    m_day = day;
}

JalaliDate JalaliDate::today()
{
    return from_gregorian(app_clock::today());
}

JalaliDate JalaliDate::from_gregorian(const QDate& date)
{
    // Keep far-off dates away from ICU's own limits; the year check below is the exact one.
    if (!date.isValid() || date.year() < 600 || date.year() > 10700)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& c = calendar();
    c.setTime(static_cast<double>(date.toJulianDay() - epoch_julian_day) * ms_per_day, status);
    const int year = c.get(UCAL_EXTENDED_YEAR, status);
    const int month = c.get(UCAL_MONTH, status) + 1;
    const int day = c.get(UCAL_DATE, status);
    check(status, QStringLiteral("زمان به تاریخ هجری خورشیدی تبدیل نشد"));
    if (!year_in_range(year))
        return {};
    JalaliDate result;
    result.m_year = year;
    result.m_month = month;
    result.m_day = day;
    return result;
}

int JalaliDate::days_in_month(int year, int month)
{
    if (!year_in_range(year) || month < 1 || month > 12)
        return 0;
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return static_cast<int>(julian_day(year + 1, 1, 1) - julian_day(year, 12, 1));
}

int JalaliDate::weekday() const
{
    if (!is_valid())
        return -1;
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts Sunday = 1 to Saturday = 7, so Saturday lands on 0 and Friday on 6.
    const int day_of_week = calendar_at(m_year, m_month, m_day).get(UCAL_DAY_OF_WEEK, status);
    check(status, QStringLiteral("روز هفتهٔ تاریخ به دست نیامد"));
    return day_of_week % 7;
}

JalaliDate JalaliDate::previous_day() const
{
    if (!is_valid())
        return {};
    if (m_day > 1)
        return JalaliDate(m_year, m_month, m_day - 1);
    if (m_month > 1)
        return JalaliDate(m_year, m_month - 1, days_in_month(m_year, m_month - 1));
    return JalaliDate(m_year - 1, 12, days_in_month(m_year - 1, 12));
}

QDate JalaliDate::to_gregorian() const
{
    if (!is_valid())
        return {};
    return QDate::fromJulianDay(julian_day(m_year, m_month, m_day));
}

QString JalaliDate::to_string() const
{
    if (!is_valid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(m_year, 4, 10, QLatin1Char('0'))
        .arg(m_month, 2, 10, QLatin1Char('0'))
        .arg(m_day, 2, 10, QLatin1Char('0'));
}
