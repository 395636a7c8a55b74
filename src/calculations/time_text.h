#pragma once

#include <QString>

#include <optional>

// Lenient reading of a stored or typed time: the text split at its colon into exactly two
// whole numbers (hour, minute), surrounding spaces allowed. Used where a time only has to be
// read back or compared, as opposed to the strict parsing of the attendance arithmetic.
namespace time_text {

struct HourMinute
{
    int hour = 0;
    int minute = 0;
    int minutes() const { return hour * 60 + minute; }
};

std::optional<HourMinute> split_hour_minute(const QString& text);

}  // namespace time_text
