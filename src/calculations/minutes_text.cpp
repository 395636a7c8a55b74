#include "calculations/minutes_text.h"

namespace minutes_text {

QString format_minutes(const QVariant& minutes)
{
    const qlonglong total = minutes.isNull() ? 0 : minutes.toLongLong();
    // Floor division, so the minutes part is never negative.
    qlonglong hours = total / 60;
    qlonglong rest = total % 60;
    if (rest < 0) {
        rest += 60;
        --hours;
    }
    return QStringLiteral("%1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

}  // namespace minutes_text
