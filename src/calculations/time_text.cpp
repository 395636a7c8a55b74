/*
 * Reads a text such as "8 : 05" as hour 8 and minute 5; neither number is range-checked, so
 * "25:70" passes, while "8:05:00" with its three parts does not.
 */
#include "calculations/time_text.h"

#include <QStringList>

namespace time_text {

std::optional<HourMinute> split_hour_minute(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hour_ok = false;
    bool minute_ok = false;
    HourMinute time;
    time.hour = parts[0].trimmed().toInt(&hour_ok);
    time.minute = parts[1].trimmed().toInt(&minute_ok);
    if (!hour_ok || !minute_ok)
        return std::nullopt;
    return time;
}

}  // namespace time_text
