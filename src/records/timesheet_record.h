#pragma once

#include "calculations/work_calendar.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

// The monthly timesheet of one person: the person, the stored days of a Jalali month with the
// kind of each day, the month's totals and what is left of the year's annual leave; and the
// texts the window shows, prints and exports, each made here.

// An active person the timesheet offers, or the person of a month.
struct TimesheetPerson
{
    qint64 id = 0;
    QString personnel_code;
    QString first_name;
    QString last_name;
    QString position_name;  // null when the person has no position or it no longer exists
};

// One stored attendance day of the person.
struct TimesheetDay
{
    QDate date;  // invalid when the stored text names no day
    // The stored text of a date that names no day of the Jalali calendar, shown as it is rather
    // than as an empty date; empty for every date the calendar shows.
    QString unreadable_date;
    QString status;     // the stored code; null when none is stored
    QString check_in;   // HH:MM; null when none is stored
    QString check_out;  // HH:MM; null when none is stored
    // Minutes; a column that holds nothing counts 0.
    qint64 work_minutes = 0;
    qint64 delay_minutes = 0;
    qint64 early_leave_minutes = 0;
    qint64 overtime_minutes = 0;
    qint64 night_minutes = 0;         // between 22:00 and 06:00
    qint64 holiday_work_minutes = 0;  // counted only on a day that is off by the calendar
    qint64 leave_minutes = 0;         // approved hourly leave
    QString note;                     // null when none is stored
};

// The totals of a month's days. Absent days leave out the days off (nobody is absent on them),
// and the work on days off is that of the days that are off by the calendar as it now stands.
struct TimesheetTotals
{
    qint64 present_days = 0;
    qint64 absent_days = 0;
    qint64 leave_days = 0;
    qint64 mission_days = 0;
    qint64 work_minutes = 0;
    qint64 delay_minutes = 0;
    qint64 early_leave_minutes = 0;
    qint64 overtime_minutes = 0;
    qint64 night_minutes = 0;
    qint64 holiday_work_minutes = 0;
};

// One person's month as the window shows, prints and exports it.
struct Timesheet
{
    QString title;  // "تایمشیت ماهانه - " and the month's name and year
    // The person's name, code and position as shown: a person deleted since the list was read
    // keeps the name the list offered and has no code or position.
    QString personnel_name;
    QString personnel_code;
    QString position_name;
    QList<TimesheetDay> days;
    QList<work_calendar::DayKind> kinds;  // by day; a day without one is a working day
    TimesheetTotals totals;               // of days and kinds, counted once when made
    // What is left of the year's annual leave after the leave recorded in it, in minutes
    // (negative when more was taken than allowed), and the length of a leave day.
    qint64 leave_balance_minutes = 0;
    int leave_day_minutes = 440;

    work_calendar::DayKind kind(int day) const
    {
        return kinds.value(day, work_calendar::DayKind::working);
    }
};

// The texts of the eleven totals under the keys present, absent, leave, work, delay,
// early, overtime, night (the night minutes), holiday_work (the minutes worked on days off),
// mission (the days of mission) and balance (what is left of the year's annual leave, as days
// and hours). A key may be missing.
using TimesheetSummary = QMap<QString, QString>;

// One list of the fourteen cell texts per table line, in the table's column order.
using TimesheetRows = QList<QStringList>;

namespace timesheet_record {

// The totals of the days, each day of the kind at its position.
TimesheetTotals totals(const QList<TimesheetDay>& days, const QList<work_calendar::DayKind>& kinds);

// The status as the timesheet shows it: "حاضر", "غایب", "مرخصی", "مأموریت" for present, absent,
// leave and mission, any other text unchanged, null as the empty text.
QString status_text(const QString& status);

// The weekday name of a Gregorian date, "شنبه" to "جمعه"; empty for an invalid date.
QString weekday_text(const QDate& date);

// The leave column of a day: "مرخصی" on a day of leave, the hourly leave as hours and minutes
// ("1:30") on a present day that has some, otherwise the empty text.
QString leave_text(const TimesheetDay& day);

// The fourteen texts of a table line, in column order, from one day of the given kind.
QStringList line(const TimesheetDay& day,
                 work_calendar::DayKind kind = work_calendar::DayKind::working);

// The table's lines and the totals' texts of a timesheet, as the window shows them and the
// exports write them; the balance as days and hours of the leave day ("20 روز و 3:45").
TimesheetRows lines(const Timesheet& sheet);
TimesheetSummary summary(const Timesheet& sheet);

// The summary keys in the order of the totals: present, absent, leave, work, delay, early,
// overtime, night, holiday_work, mission, balance.
const QStringList& summary_keys();

// The headers of the eleven totals in the exports, in the order of the keys.
const QStringList& total_headers();

// The headers of the fourteen columns of the day table, date first.
const QStringList& column_headers();

// A summary value as the exports write it: the text under the key; for a missing key the
// number 0 for the four day counts (present, absent, leave, mission), the empty text for the
// balance and the text "00:00" for the six sums.
QVariant summary_value(const TimesheetSummary& summary, const QString& key);

}  // namespace timesheet_record
