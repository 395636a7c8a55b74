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
    // The office's confirmation that an end before the start is meant: the hours are a night
    // shift. The arithmetic goes by the times alone (crosses_midnight).
    bool night_shift = false;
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

// The kind of a date: a holiday whatever its weekday, else by its weekday's hours.
inline DayKind kind_of(const WorkDay& hours, bool holiday)
{
    return holiday ? DayKind::holiday : hours.is_working ? DayKind::working : DayKind::weekly_rest;
}

// A weekly rest day or an official holiday: nobody is absent, and the minutes worked are paid
// as work on a day off.
inline bool is_day_off(DayKind kind)
{
    return kind != DayKind::working;
}

// Saturday = 0 to Friday = 6 for a Gregorian date; -1 for an invalid date.
int weekday_of(const QDate& date);

// The weekday's name, "شنبه" (0) to "جمعه" (6), as the timesheet has always written it ("سهشنبه",
// "پنجشنبه"); empty outside 0 to 6.
QString weekday_name(int weekday);

// The weekday's name as the calendar's own texts write it, with the zero-width non-joiner of
// "سه‌شنبه" and "پنج‌شنبه"; empty outside 0 to 6.
QString weekday_label(int weekday);

// A line telling what kind of day a date is, under the date in the attendance window:
// "جمعه - تعطیل هفتگی", "تعطیل رسمی: <names>" (names joined by "، "), or the weekday's name
// and "روز کاری".
QString day_text(int weekday, DayKind kind, const QString& holiday_names);

// The mark of a day's kind in a timesheet line: "تعطیل هفتگی" or "تعطیل رسمی" for a day off,
// and nothing for a working day, so the days off stand out.
QString kind_text(DayKind kind);

}  // namespace work_calendar
