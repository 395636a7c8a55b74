#include "calculations/attendance_calculator.h"

#include <algorithm>

namespace attendance_calculator {

namespace {

bool is_ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// A field of one digit, or of two digits with a value up to `highest`.
std::optional<int> parse_field(QStringView field, int highest)
{
    if (field.size() == 1 && is_ascii_digit(field[0]))
        return field[0].unicode() - u'0';
    if (field.size() == 2 && is_ascii_digit(field[0]) && is_ascii_digit(field[1])) {
        const int value = (field[0].unicode() - u'0') * 10 + (field[1].unicode() - u'0');
        if (value <= highest)
            return value;
    }
    return std::nullopt;
}

// later − earlier in minutes, or 0 when either time is unreadable or the difference is negative.
int positive_difference(const QString& earlier, const QString& later)
{
    const std::optional<int> from = time_to_minutes(earlier);
    const std::optional<int> to = time_to_minutes(later);
    if (!from || !to)
        return 0;
    return std::max(0, *to - *from);
}

} // namespace

std::optional<int> time_to_minutes(const QString& time_text)
{
    const qsizetype colon = time_text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<int> hours = parse_field(QStringView(time_text).left(colon), 23);
    const std::optional<int> minutes = parse_field(QStringView(time_text).mid(colon + 1), 59);
    if (!hours || !minutes)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

int calculate_delay(const QString& check_in, const QString& work_start)
{
    return positive_difference(work_start, check_in);
}

int calculate_early_leave(const QString& check_out, const QString& work_end)
{
    return positive_difference(check_out, work_end);
}

int calculate_work_minutes(const QString& check_in, const QString& check_out)
{
    return positive_difference(check_in, check_out);
}

int calculate_overtime(const QString& check_out, const QString& work_end)
{
    return positive_difference(work_end, check_out);
}

AttendanceResult calculate_attendance(const QString& check_in, const QString& check_out,
                                      const QString& work_start, const QString& work_end)
{
    AttendanceResult result;
    result.delay_minutes = calculate_delay(check_in, work_start);
    result.early_leave_minutes = calculate_early_leave(check_out, work_end);
    result.work_minutes = calculate_work_minutes(check_in, check_out);
    result.overtime_minutes = calculate_overtime(check_out, work_end);
    return result;
}

AttendanceResult apply_hourly_leave(AttendanceResult result, int leave_minutes)
{
    int left = std::max(0, leave_minutes);
    const int off_delay = std::min(left, result.delay_minutes);
    result.delay_minutes -= off_delay;
    left -= off_delay;
    result.early_leave_minutes -= std::min(left, result.early_leave_minutes);
    return result;
}

AttendanceResult calculate_attendance(const QString& check_in, const QString& check_out,
                                      const QString& work_start, const QString& work_end,
                                      int leave_minutes)
{
    return apply_hourly_leave(calculate_attendance(check_in, check_out, work_start, work_end),
                              leave_minutes);
}

int working_day_minutes(const QString& work_start, const QString& work_end)
{
    return positive_difference(work_start, work_end);
}

} // namespace attendance_calculator
