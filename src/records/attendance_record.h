#pragma once

#include "records/person_name.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

// The attendance of one person on one date. Every column of a stored record but its person and
// date may be null in the file, and a null is kept apart from an empty text or a 0: a null text
// or count is nothing here (the windows show it as the empty text, a count as 0).

// What a stored record holds besides its person and date: the columns a day's save writes.
struct AttendanceEntry
{
    qint64 attendance_id = 0;
    std::optional<QString> status;     // present, absent, leave or mission, or a code as stored
    std::optional<QString> check_in;   // HH:MM; nothing when no time is recorded
    std::optional<QString> check_out;  // HH:MM; on a night shift possibly the next morning's
    std::optional<QString> check_in_method;  // manual or automatic, or a code as stored
    std::optional<QString> check_out_method;
    std::optional<int> delay_minutes;
    std::optional<int> early_leave_minutes;
    std::optional<int> work_minutes;
    std::optional<int> overtime_minutes;
    std::optional<QString> note;
    std::optional<int> leave_minutes;  // approved hourly leave; nothing when there was none
    // Stored as 1 or null; any value other than 0 counts as a night shift.
    bool night_shift = false;
    std::optional<int> holiday_work_minutes;  // worked on a weekly rest day or official holiday
    std::optional<int> night_minutes;         // worked between 22:00 and 06:00
};

// A stored record with its person and date.
struct StoredAttendance
{
    qint64 personnel_id = 0;
    QDate attendance_date;
    AttendanceEntry entry;
};

// Who a line of a day's sheet is about.
struct AttendancePerson
{
    qint64 personnel_id = 0;
    QString personnel_code;
    QString first_name;
    QString last_name;
    std::optional<QString> position_name;  // nothing for a person without a position

    QString full_name() const { return person_name::full(first_name, last_name); }
};

// One active person's line of a day's attendance sheet: the person and that day's record, if
// the person has one.
struct AttendanceRecord
{
    AttendancePerson person;
    std::optional<AttendanceEntry> attendance;
};

// A person recorded present on a date, as the work plan offers them.
struct PresentPerson
{
    qint64 personnel_id = 0;
    QString first_name;
    QString last_name;
    std::optional<QString> position_name;  // nothing for a person without a position
};
