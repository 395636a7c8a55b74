#include "calculations/attendance_calculator.h"

#include <algorithm>

namespace attendance_calculator {

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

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

}  // namespace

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

namespace {

constexpr int kDay = 24 * 60;

// Minutes of [from, to) inside [lower, upper).
int overlap(int from, int to, int lower, int upper)
{
    return std::max(0, std::min(to, upper) - std::max(from, lower));
}

// Minutes of [from, to) in the night hours, 22:00 to 06:00, on a time line of up to two days
// (minute 0 is the record's midnight; the night before, the night of the record's day and
// that of the next day).
int night_overlap(int from, int to)
{
    return overlap(from, to, 0, 6 * 60) + overlap(from, to, 22 * 60, kDay + 6 * 60) +
           overlap(from, to, kDay + 22 * 60, 2 * kDay + 6 * 60);
}

// A check-out on the time line of its check-in: the next morning's for an overnight row when
// it lies before the check-in (or, without a check-in, before the start of work).
int check_out_on_line(int check_out, std::optional<int> check_in, std::optional<int> start,
                      bool overnight)
{
    const std::optional<int> reference = check_in ? check_in : start;
    return overnight && reference && check_out < *reference ? check_out + kDay : check_out;
}

}  // namespace

bool runs_overnight(const work_calendar::WorkDay& hours, bool night_shift)
{
    return night_shift || hours.crosses_midnight();
}

AttendanceResult calculate_day(const QString& check_in, const QString& check_out,
                               const work_calendar::WorkDay& hours, work_calendar::DayKind kind,
                               bool night_shift, int leave_minutes)
{
    const std::optional<int> in = time_to_minutes(check_in);
    const std::optional<int> out_of_day = time_to_minutes(check_out);
    std::optional<int> start = time_to_minutes(hours.work_start);
    std::optional<int> end = time_to_minutes(hours.work_end);
    const bool crossing = hours.crosses_midnight();
    if (crossing)
        *end += kDay;
    const bool overnight = runs_overnight(hours, night_shift);
    std::optional<int> out;
    if (out_of_day)
        out = check_out_on_line(*out_of_day, in, start, overnight);

    AttendanceResult result;
    if (in && out)
        result.work_minutes = std::max(0, *out - *in);
    if (work_calendar::is_day_off(kind)) {
        result.holiday_work_minutes = result.work_minutes;
    } else if (!(night_shift && !crossing)) {
        if (in && start)
            result.delay_minutes = std::max(0, *in - *start);
        if (out && end) {
            result.early_leave_minutes = std::max(0, *end - *out);
            result.overtime_minutes = std::max(0, *out - *end);
        }
    }
    if (in && out && *out > *in) {
        int night = night_overlap(*in, *out);
        std::optional<int> break_start = time_to_minutes(hours.break_start);
        std::optional<int> break_end = time_to_minutes(hours.break_end);
        if (hours.break_enabled && break_start && break_end) {
            // A break of hours that cross midnight lies after midnight when it is before the start.
            if (crossing && *break_start < *start)
                *break_start += kDay;
            if (crossing && *break_end < *start)
                *break_end += kDay;
            const int from = std::max(*in, *break_start);
            const int to = std::min(*out, *break_end);
            if (to > from)
                night -= night_overlap(from, to);
        }
        result.night_minutes = night;
    }
    return apply_hourly_leave(result, leave_minutes);
}

int working_day_minutes(const QString& work_start, const QString& work_end)
{
    return positive_difference(work_start, work_end);
}

}  // namespace attendance_calculator
