/*
 * Classifies dates for the Persian week and gives the texts for weekdays and kinds of day. The
 * weekday number from weekday_of is what the label functions take, and its -1 for an invalid date
 * comes out of them as an empty name. Nothing is kept between calls but the fixed table of names.
 */
#include "calculations/work_calendar.h"

#include "calculations/attendance_calculator.h"

#include <array>

namespace work_calendar {

bool WorkDay::crosses_midnight() const
{
    const std::optional<int> start = attendance_calculator::time_to_minutes(work_start);
    const std::optional<int> end = attendance_calculator::time_to_minutes(work_end);
    // Both times must be readable before they are compared. The comparison is strict, so equal
    // start and end times do not count as a night shift.
    return start && end && *end < *start;
}

int weekday_of(const QDate& date)
{
    // Qt gives an invalid date weekday 0, which the formula below would turn into 1, a Sunday.
    if (!date.isValid())
        return -1;
    // Qt counts Monday 1 to Sunday 7; Saturday is the first day of the Persian week.
    return (date.dayOfWeek() + 1) % 7;
}

QString weekday_label(int weekday)
{
    static const std::array<QString, 7> names{
        QStringLiteral("شنبه"),     QStringLiteral("یکشنبه"),
        QStringLiteral("دوشنبه"),   QStringLiteral("سه‌شنبه"),
        QStringLiteral("چهارشنبه"), QStringLiteral("پنج‌شنبه"),
        QStringLiteral("جمعه")};
    if (weekday < 0 || weekday > 6)
        return {};
    return names[static_cast<std::size_t>(weekday)];
}

QString weekday_name(int weekday)
{
    // The timesheet's spelling: the same names without their zero-width non-joiners.
    return weekday_label(weekday).remove(QChar(0x200C));
}

QString day_text(int weekday, DayKind kind, const QString& holiday_names)
{
    switch (kind) {
    case DayKind::holiday:
        return QStringLiteral("تعطیل رسمی: ") + holiday_names;
    case DayKind::weekly_rest:
        return weekday_label(weekday) + QStringLiteral(" - تعطیل هفتگی");
    case DayKind::working:
        break;
    }
    return weekday_label(weekday) + QStringLiteral(" - روز کاری");
}

QString kind_text(DayKind kind)
{
    switch (kind) {
    case DayKind::holiday:
        return QStringLiteral("تعطیل رسمی");
    case DayKind::weekly_rest:
        return QStringLiteral("تعطیل هفتگی");
    case DayKind::working:
        break;
    }
    return QString();
}

}  // namespace work_calendar
