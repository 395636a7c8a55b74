#include "calculations/official_holidays.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace official_holidays {

namespace {

const QString kNational = QStringLiteral("national");
const QString kReligious = QStringLiteral("religious");

// A day of a calendar's year and the holiday on it.
struct CalendarDay
{
    int month;
    int day;
    QString name;
};

// Lunar months as ICU numbers them.
enum IslamicMonth {
    kMuharram = 0,
    kSafar = 1,
    kRabiAlAwwal = 2,
    kJumadaAlThani = 5,
    kRajab = 6,
    kShaban = 7,
    kRamadan = 8,
    kShawwal = 9,
    kDhuAlHijjah = 11
};

const QList<CalendarDay>& lunar_days()
{
    // Day 0 of a month is the day before its 1st: ICU's calendar is lenient and counts it back
    // into the month before, so day 0 of Rabi' al-Awwal is the last day of Safar, the 29th or
    // the 30th as that year's Safar has it.
    static const QList<CalendarDay> days{
        {kMuharram, 9, QStringLiteral("تاسوعای حسینی")},
        {kMuharram, 10, QStringLiteral("عاشورای حسینی")},
        {kSafar, 20, QStringLiteral("اربعین حسینی")},
        {kSafar, 28, QStringLiteral("رحلت رسول اکرم و شهادت امام حسن مجتبی")},
        {kRabiAlAwwal, 0, QStringLiteral("شهادت امام رضا")},
        {kRabiAlAwwal, 8, QStringLiteral("شهادت امام حسن عسکری")},
        {kRabiAlAwwal, 17, QStringLiteral("میلاد رسول اکرم و امام جعفر صادق")},
        {kJumadaAlThani, 3, QStringLiteral("شهادت حضرت فاطمه زهرا")},
        {kRajab, 13, QStringLiteral("ولادت امام علی")},
        {kRajab, 27, QStringLiteral("مبعث رسول اکرم")},
        {kShaban, 15, QStringLiteral("ولادت حضرت قائم")},
        {kRamadan, 21, QStringLiteral("شهادت حضرت علی")},
        {kShawwal, 1, QStringLiteral("عید سعید فطر")},
        {kShawwal, 2, QStringLiteral("تعطیل به مناسبت عید سعید فطر")},
        {kShawwal, 25, QStringLiteral("شهادت امام جعفر صادق")},
        {kDhuAlHijjah, 10, QStringLiteral("عید سعید قربان")},
        {kDhuAlHijjah, 18, QStringLiteral("عید سعید غدیر خم")},
    };
    return days;
}

// A failure of ICU's calendar: what was not done, then ICU's own name of the error.
void check(UErrorCode status, const QString& what)
{
    if (U_FAILURE(status))
        throw std::runtime_error(
            (what + QStringLiteral(" (%1)").arg(QLatin1String(u_errorName(status)))).toStdString());
}

// ICU's Umm al-Qura calendar, the tabulated one of Saudi Arabia. Iran's official calendar
// follows its own sightings, so no computed calendar matches it every month; against the
// official dates of 1404 (Eid al-Adha to 15 Sha'ban) Umm al-Qura was on the day or one day
// early, while ICU's astronomical "islamic" calendar fell two days early for 15 Sha'ban.
std::unique_ptr<icu::Calendar> create_lunar_calendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("@calendar=islamic-umalqura"), status));
    check(status, QStringLiteral("تقویم هجری قمری ساخته نشد"));
    if (!calendar || std::strcmp(calendar->getType(), "islamic-umalqura") != 0)
        throw std::runtime_error(
            QStringLiteral(
                "کتابخانهٔ ICU تقویم هجری قمری ام‌القری ندارد.")
                .toStdString());
    calendar->setLenient(true);
    return calendar;
}

// The lunar year of a Gregorian day.
int lunar_year_of(icu::Calendar& calendar, const QDate& date)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(UCAL_JULIAN_DAY, static_cast<int32_t>(date.toJulianDay()));
    const int year = calendar.get(UCAL_EXTENDED_YEAR, status);
    check(status, QStringLiteral("روز در تقویم هجری قمری خوانده نشد"));
    return year;
}

// The Gregorian day of a lunar year's month and day.
QDate gregorian_of(icu::Calendar& calendar, int year, int month, int day)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    calendar.set(UCAL_MONTH, month);
    calendar.set(UCAL_DATE, day);
    const int julian_day = calendar.get(UCAL_JULIAN_DAY, status);
    check(status, QStringLiteral("تاریخ هجری قمری به روز میلادی تبدیل نشد"));
    return QDate::fromJulianDay(julian_day);
}

}  // namespace

YearDays year_days(int jalali_year)
{
    const JalaliDate first(jalali_year, 1, 1);
    const JalaliDate last(jalali_year, 12, JalaliDate::days_in_month(jalali_year, 12));
    return {first.to_gregorian(), last.to_gregorian()};
}

QList<ProposedHoliday> fixed_holidays(int jalali_year, bool include_labour_day)
{
    QList<CalendarDay> days{
        {1, 1, QStringLiteral("عید نوروز")},          {1, 2, QStringLiteral("عید نوروز")},
        {1, 3, QStringLiteral("عید نوروز")},          {1, 4, QStringLiteral("عید نوروز")},
        {1, 12, QStringLiteral("روز جمهوری اسلامی")}, {1, 13, QStringLiteral("روز طبیعت")},
    };
    if (include_labour_day)
        days.append({2, 11, QStringLiteral("روز جهانی کار و کارگر")});
    days.append({3, 14, QStringLiteral("رحلت امام خمینی")});
    days.append({3, 15, QStringLiteral("قیام ۱۵ خرداد")});
    days.append({11, 22, QStringLiteral("پیروزی انقلاب اسلامی")});
    days.append({12, 29, QStringLiteral("روز ملی شدن صنعت نفت ایران")});
    // A leap year's Esfand has a 30th, the last day of the year.
    days.append({12, 30, QStringLiteral("تعطیل پایان سال")});

    QList<ProposedHoliday> holidays;
    for (const CalendarDay& day : days) {
        const JalaliDate date(jalali_year, day.month, day.day);
        if (date.is_valid())
            holidays.append({date, day.name, kNational, false});
    }
    return holidays;
}

QList<ProposedHoliday> lunar_proposals(int jalali_year)
{
    const YearDays year = year_days(jalali_year);
    if (!year.first.isValid() || !year.last.isValid())
        return {};
    const std::unique_ptr<icu::Calendar> calendar = create_lunar_calendar();

    QList<ProposedHoliday> holidays;
    // The Jalali year overlaps two or three lunar years; each of them may hold some occasions.
    const int last_lunar_year = lunar_year_of(*calendar, year.last);
    for (int lunar_year = lunar_year_of(*calendar, year.first); lunar_year <= last_lunar_year;
         ++lunar_year)
        for (const CalendarDay& day : lunar_days()) {
            const QDate date = gregorian_of(*calendar, lunar_year, day.month, day.day);
            if (date >= year.first && date <= year.last)
                holidays.append({JalaliDate::from_gregorian(date), day.name, kReligious, true});
        }
    std::stable_sort(holidays.begin(), holidays.end(),
                     [](const ProposedHoliday& a, const ProposedHoliday& b) {
                         return std::make_tuple(a.date.month(), a.date.day()) <
                                std::make_tuple(b.date.month(), b.date.day());
                     });
    return holidays;
}

}  // namespace official_holidays
