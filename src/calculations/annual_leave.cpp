#include "calculations/annual_leave.h"

namespace annual_leave {

qint64 balance_minutes(const LeaveSettings& settings, qint64 leave_days, qint64 leave_minutes)
{
    // Widening before the subtraction keeps the whole calculation in 64 bits. With the default
    // settings, 3 days and 90 minutes taken leave 23 * 440 - 90 = 10030.
    return (qint64(settings.days_per_year) - leave_days) * settings.day_minutes - leave_minutes;
}

QString hours_text(qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString days_and_hours(qint64 minutes, int day_minutes)
{
    // The sign is split off first because division and remainder would both carry it: -470 becomes
    // 470, then 1 day and 30 minutes.
    const bool negative = minutes < 0;
    const qint64 size = negative ? -minutes : minutes;
    const qint64 days = day_minutes > 0 ? size / day_minutes : 0;
    const qint64 rest = day_minutes > 0 ? size % day_minutes : size;
    return QStringLiteral("%1%2 روز و %3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(days)
        .arg(hours_text(rest));
}

}  // namespace annual_leave
