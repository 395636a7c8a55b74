/*
 * Counts a month's totals and turns a timesheet into the texts of its table and summary. totals()
 * works on the days and their kinds; lines() and summary() then format a finished Timesheet,
 * summary() taking the stored totals as they stand without recounting. Days and kinds are matched
 * by position, and the column, key and header lists are matched by order, so a change to one must
 * be made in its counterparts.
 */
#include "records/timesheet_record.h"

#include "calculations/annual_leave.h"
#include "calculations/jalali_date.h"
#include "calculations/minutes_text.h"
#include "records/attendance_status.h"

namespace timesheet_record {

using minutes_text::format_minutes;

TimesheetTotals totals(const QList<TimesheetDay>& days, const QList<work_calendar::DayKind>& kinds)
{
    TimesheetTotals sums;
    for (int i = 0; i < days.size(); ++i) {
        const TimesheetDay& day = days[i];
        // A kinds list shorter than the days is allowed: the days past its end count as working
        // days, the same default as Timesheet::kind(), so totals and table lines agree.
        const bool day_off =
            work_calendar::is_day_off(kinds.value(i, work_calendar::DayKind::working));
        sums.present_days += day.status == QLatin1String("present");
        // Each comparison adds 1 or 0. An absence on a day off is not counted: three absent
        // records, one of them on a rest day, give 2. A day whose status is none of the four adds
        // to no day count, yet its minutes below are still summed.
        sums.absent_days += day.status == QLatin1String("absent") && !day_off;
        sums.leave_days += day.status == QLatin1String("leave");
        sums.mission_days += day.status == QLatin1String("mission");
        sums.work_minutes += day.work_minutes;
        sums.delay_minutes += day.delay_minutes;
        sums.early_leave_minutes += day.early_leave_minutes;
        sums.overtime_minutes += day.overtime_minutes;
        sums.night_minutes += day.night_minutes;
        // The work of a day that is off by the calendar as it now stands.
        if (day_off)
            sums.holiday_work_minutes += day.holiday_work_minutes;
    }
    return sums;
}

QString status_text(const QString& status)
{
    // The timesheet marks a missing status by a null QString, while sheet_text() expects an empty
    // optional for it.
    return attendance_status::sheet_text(status.isNull() ? std::nullopt
                                                         : std::optional<QString>(status));
}

QString weekday_text(const QDate& date)
{
    return work_calendar::weekday_name(work_calendar::weekday_of(date));
}

QString leave_text(const TimesheetDay& day)
{
    if (day.status == QLatin1String("leave"))
        return QStringLiteral("مرخصی");
    // Hourly leave shows only beside a present status; leave minutes on an absent or mission day
    // leave the cell empty.
    if (day.status == QLatin1String("present") && day.leave_minutes > 0)
        return annual_leave::hours_text(day.leave_minutes);
    return QString();
}

QStringList line(const TimesheetDay& day, work_calendar::DayKind kind)
{
    const JalaliDate jalali = JalaliDate::from_gregorian(day.date);
    // A stored text that is no date is shown as it is, rather than as an empty date.
    const QString date_text = jalali.is_valid() ? jalali.to_string() : day.unreadable_date;

    QStringList texts;
    texts.reserve(14);
    // The order must match column_headers(). Holiday work is written as 0 minutes on a working day
    // even when the record holds some, the same rule totals() applies, so the column adds up to
    // its total.
    texts << date_text << weekday_text(day.date) << work_calendar::kind_text(kind)
          << status_text(day.status) << day.check_in << day.check_out
          << format_minutes(day.work_minutes) << format_minutes(day.delay_minutes)
          << format_minutes(day.early_leave_minutes) << format_minutes(day.overtime_minutes)
          << format_minutes(day.night_minutes)
          << format_minutes(work_calendar::is_day_off(kind) ? day.holiday_work_minutes : 0)
          << leave_text(day) << day.note;
    return texts;
}

TimesheetRows lines(const Timesheet& sheet)
{
    TimesheetRows rows;
    rows.reserve(sheet.days.size());
    // Goes through kind() rather than indexing kinds, which may hold fewer entries than there are
    // days.
    for (int i = 0; i < sheet.days.size(); ++i)
        rows.append(line(sheet.days[i], sheet.kind(i)));
    return rows;
}

TimesheetSummary summary(const Timesheet& sheet)
{
    const TimesheetTotals& sums = sheet.totals;
    // QMap sorts by key, so the order written here is lost and summary_keys() supplies the display
    // order. With a leave day of 440 minutes, a balance of 9025 is 20 days (8800) and 3:45 (225).
    return {{QStringLiteral("present"), QString::number(sums.present_days)},
            {QStringLiteral("absent"), QString::number(sums.absent_days)},
            {QStringLiteral("leave"), QString::number(sums.leave_days)},
            {QStringLiteral("work"), format_minutes(sums.work_minutes)},
            {QStringLiteral("delay"), format_minutes(sums.delay_minutes)},
            {QStringLiteral("early"), format_minutes(sums.early_leave_minutes)},
            {QStringLiteral("overtime"), format_minutes(sums.overtime_minutes)},
            {QStringLiteral("night"), format_minutes(sums.night_minutes)},
            {QStringLiteral("holiday_work"), format_minutes(sums.holiday_work_minutes)},
            {QStringLiteral("mission"), QString::number(sums.mission_days)},
            {QStringLiteral("balance"),
             annual_leave::days_and_hours(sheet.leave_balance_minutes, sheet.leave_day_minutes)}};
}

const QStringList& summary_keys()
{
    // The spelling must equal the keys summary() writes; a key that differs is treated by
    // summary_value() as missing.
    static const QStringList keys{
        QStringLiteral("present"),  QStringLiteral("absent"), QStringLiteral("leave"),
        QStringLiteral("work"),     QStringLiteral("delay"),  QStringLiteral("early"),
        QStringLiteral("overtime"), QStringLiteral("night"),  QStringLiteral("holiday_work"),
        QStringLiteral("mission"),  QStringLiteral("balance")};
    return keys;
}

const QStringList& total_headers()
{
    // The header at each index names the total whose key stands at the same index of
    // summary_keys().
    static const QStringList headers{QStringLiteral("حضور"),
                                     QStringLiteral("غیبت"),
                                     QStringLiteral("مرخصی"),
                                     QStringLiteral("کارکرد"),
                                     QStringLiteral("تأخیر"),
                                     QStringLiteral("تعجیل"),
                                     QStringLiteral("اضافهکاری"),
                                     QStringLiteral("شب‌کاری"),
                                     QStringLiteral("کار در روز تعطیل"),
                                     QStringLiteral("مأموریت"),
                                     QStringLiteral("مانده مرخصی سال")};
    return headers;
}

const QStringList& column_headers()
{
    // One header for each text line() appends, in the same order.
    static const QStringList headers{
        QStringLiteral("تاریخ"),           QStringLiteral("روز هفته"),
        QStringLiteral("نوع روز"),         QStringLiteral("وضعیت"),
        QStringLiteral("ساعت ورود"),       QStringLiteral("ساعت خروج"),
        QStringLiteral("کارکرد"),          QStringLiteral("تأخیر"),
        QStringLiteral("تعجیل"),           QStringLiteral("اضافهکاری"),
        QStringLiteral("شب‌کاری"), QStringLiteral("کار در روز تعطیل"),
        QStringLiteral("مرخصی"),           QStringLiteral("توضیحات")};
    return headers;
}

QVariant summary_value(const TimesheetSummary& summary, const QString& key)
{
    // Looking up the entry itself tells a missing key from one that holds an empty text: the empty
    // text is returned as it is, without a fallback.
    const auto found = summary.constFind(key);
    if (found != summary.constEnd())
        return *found;
    if (key == QLatin1String("balance"))
        return QString();
    // A day count that is present comes back as text, such as "5", but a missing one as the
    // integer 0, so the type of the result depends on whether the key was found. Any other key,
    // even an unknown one, falls back to "00:00".
    const bool day_count = key == QLatin1String("present") || key == QLatin1String("absent") ||
                           key == QLatin1String("leave") || key == QLatin1String("mission");
    return day_count ? QVariant(0) : QVariant(QStringLiteral("00:00"));
}

}  // namespace timesheet_record
