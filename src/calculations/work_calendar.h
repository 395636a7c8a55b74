#pragma once

#include <QDate>
#include <QString>

// The working calendar of the site: the hours of each weekday, and the kind of a day (a working
// day, the weekly rest day or an official holiday). Pure values: the store keeps the hours and
// the holidays, the windows put the two together.
namespace work_calendar {

// The working hours of one weekday. Times are "H:M" texts as the calculator reads them; an end
// before the start runs into the next morning (a night shift by the hours themselves).
struct WorkDay
{
    bool is_working = true;
    QString work_start;
    QString work_end;
    bool break_enabled = false;
    QString break_start;
    QString break_end;

    // The start and end are both readable and the end is before the start.
    bool crosses_midnight() const;
};

enum class DayKind {
    working,      // a working weekday that is no official holiday
    weekly_rest,  // a rest weekday (Friday by default)
    holiday,      // an official holiday, on whatever weekday
};

// A weekly rest day or an official holiday: nobody is absent, and the minutes worked are paid
// as work on a day off.
inline bool is_day_off(DayKind kind) { return kind != DayKind::working; }

// Saturday = 0 to Friday = 6 for a Gregorian date; -1 for an invalid date.
int weekday_of(const QDate& date);

// The weekday's name, "شنبه" (0) to "جمعه" (6); empty outside 0 to 6.
QString weekday_name(int weekday);

// A line telling what kind of day a date is, under the date in the attendance window:
// "جمعه - تعطیل هفتگی", "تعطیل رسمی: <names>" (names joined by "، "), or the weekday's name
// and "روز کاری".
QString day_text(int weekday, DayKind kind, const QString& holiday_names);

// The short text of a day's kind in a timesheet line: "کاری", "تعطیل هفتگی" or "تعطیل رسمی".
QString kind_text(DayKind kind);

} // namespace work_calendar
