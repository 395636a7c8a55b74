#pragma once

#include "calculations/work_calendar.h"

#include <QString>

#include <optional>

// One person's day in whole minutes, from check-in and check-out against the configured start
// and end of work. Pure arithmetic: no settings, no database. Times are "H:M" texts of one day
// (the program writes HH:MM); an empty or null text means no time was recorded.
namespace attendance_calculator {

struct AttendanceResult
{
    int delay_minutes = 0;
    int early_leave_minutes = 0;
    int work_minutes = 0;
    int overtime_minutes = 0;
    // The minutes worked on a weekly rest day or an official holiday (also in work_minutes).
    int holiday_work_minutes = 0;
    // The minutes worked between 22:00 and 06:00, less the weekday's break where it falls in
    // them.
    int night_minutes = 0;

    bool operator==(const AttendanceResult& other) const
    {
        return delay_minutes == other.delay_minutes &&
               early_leave_minutes == other.early_leave_minutes &&
               work_minutes == other.work_minutes && overtime_minutes == other.overtime_minutes &&
               holiday_work_minutes == other.holiday_work_minutes &&
               night_minutes == other.night_minutes;
    }
};

// Minutes of the day (0..1439) of a time text, or nothing when the text is empty or not a time:
// an hour of 00..23 or a single digit, one colon, a minute of 00..59 or a single digit, and
// nothing else (no spaces, no seconds).
std::optional<int> time_to_minutes(const QString& time_text);

// Each quantity is 0 when either time is missing or unreadable, and never negative.
int calculate_delay(const QString& check_in, const QString& work_start);
int calculate_early_leave(const QString& check_out, const QString& work_end);
int calculate_work_minutes(const QString& check_in, const QString& check_out);
int calculate_overtime(const QString& check_out, const QString& work_end);

AttendanceResult calculate_attendance(const QString& check_in, const QString& check_out,
                                      const QString& work_start, const QString& work_end);

// The same for a day with minutes of approved hourly leave: those minutes are not delay or
// early leave. They are taken off the delay first, then off the early leave; neither goes
// below 0, and leave beyond both is not counted elsewhere. Work and overtime are unchanged.
AttendanceResult calculate_attendance(const QString& check_in, const QString& check_out,
                                      const QString& work_start, const QString& work_end,
                                      int leave_minutes);
AttendanceResult apply_hourly_leave(AttendanceResult result, int leave_minutes);

// A day by the working calendar: the hours of the record's weekday and the kind of its date.
// - A night shift (night_shift, or hours that themselves cross midnight) takes a check-out
//   earlier than the check-in as the next morning's, and its work runs across midnight. Without
//   it such a check-out gives 0 work minutes, as in calculate_attendance.
// - On a working day delay, early leave and overtime are counted against the weekday's start
//   and end (the end on the next morning for hours that cross midnight). A row marked as a
//   night shift on a weekday whose hours do not cross midnight is worked outside those hours:
//   it has no delay, early leave or overtime.
// - On a weekly rest day or an official holiday there is no delay, early leave or overtime;
//   the work minutes are also the holiday work minutes.
// - Night minutes are the worked minutes between 22:00 and 06:00, less the part of the
//   weekday's break (when it has one) that falls in them; they are counted on any day.
// - Hourly leave is then taken off as apply_hourly_leave does.
// With the hours of a working weekday that do not cross midnight and no night shift, the four
// quantities are those of calculate_attendance with the weekday's start and end.
AttendanceResult calculate_day(const QString& check_in, const QString& check_out,
                               const work_calendar::WorkDay& hours, work_calendar::DayKind kind,
                               bool night_shift, int leave_minutes = 0);

// Whether a check-out earlier than the check-in is accepted as the next morning's: on a row
// marked as a night shift, or when the weekday's hours themselves cross midnight.
bool runs_overnight(const work_calendar::WorkDay& hours, bool night_shift);

// The length of the working day from work_start to work_end, 0 when either is unreadable or
// the end is not after the start. A mission day without times is credited with it as work.
int working_day_minutes(const QString& work_start, const QString& work_end);

}  // namespace attendance_calculator
