#include "calculations/minutes_text.h"

namespace minutes_text {

namespace {

// Writes the digits of value (not negative) ending before end; returns where they begin.
char* digits_before(char* end, quint64 value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

}  // namespace

// Written digit by digit: a report of a thousand persons formats seven thousand of these, and
// two QString::arg calls each were a tenth of its workbook's time.
QString format_minutes(qint64 total)
{
    // Floor division, so the minutes part is never negative.
    qint64 hours = total / 60;
    qint64 rest = total % 60;
    if (rest < 0) {
        rest += 60;
        --hours;
    }
    char text[32];
    char* const end = text + sizeof text;
    char* begin = end - 3;
    begin[0] = ':';
    begin[1] = char('0' + rest / 10);
    begin[2] = char('0' + rest % 10);
    // The hours' magnitude, without the overflow of negating the smallest value.
    const quint64 magnitude = hours < 0 ? 0 - quint64(hours) : quint64(hours);
    begin = digits_before(begin, magnitude);
    if (hours < 0)
        *--begin = '-';
    else if (magnitude < 10)
        *--begin = '0';  // two places at least; a minus sign takes one of them
    return QString::fromLatin1(begin, end - begin);
}

QString format_minutes(const QVariant& minutes)
{
    return format_minutes(minutes.isNull() ? qint64(0) : qint64(minutes.toLongLong()));
}

}  // namespace minutes_text
