#pragma once

#include "database/connection.h"
#include "database/row.h"
#include "records/attendance_record.h"
#include "records/timesheet_record.h"

#include <QList>
#include <QString>

#include <optional>

// The attendance table: one record per person and date. Dates are stored dates YYYY-MM-DD;
// times are HH:MM texts, and an empty time is stored as null (no time recorded).
namespace attendance_repository {

// Every active person, by family name then first name, with that day's record if any.
QList<AttendanceRecord> get_attendance_by_date(const QString& attendance_date);

// Every save of a record is recorded in attendance_history in the transaction that writes it:
// the first save lists the columns that hold a value, each later save the columns it changed,
// each with its value before and after. A save that changes nothing records nothing.

// One record with its person and date, or nothing.
std::optional<StoredAttendance> get_attendance(qint64 attendance_id);

// Inserts one record and returns its id.
qint64 save_attendance(qint64 personnel_id, const QString& attendance_date,
                       const QString& status = QStringLiteral("present"),
                       const QString& check_in = QString(), const QString& check_out = QString(),
                       const QString& check_in_method = QStringLiteral("manual"),
                       const QString& check_out_method = QStringLiteral("manual"),
                       int delay_minutes = 0, int early_leave_minutes = 0, int work_minutes = 0,
                       int overtime_minutes = 0, const QString& note = QStringLiteral(""),
                       int leave_minutes = 0);

// Overwrites everything of a record but its person and date. An unknown id changes nothing.
void update_attendance(qint64 attendance_id, const QString& status, const QString& check_in,
                       const QString& check_out, const QString& check_in_method,
                       const QString& check_out_method, int delay_minutes, int early_leave_minutes,
                       int work_minutes, int overtime_minutes, const QString& note,
                       int leave_minutes = 0);

// One person's line of a day's sheet, as the attendance window saves it.
struct DayRecord
{
    std::optional<qint64> attendance_id;  // the record loaded for the day, if there was one
    qint64 personnel_id = 0;
    QString status;
    QString check_in;
    QString check_out;
    QString check_in_method;
    QString check_out_method;
    int delay_minutes = 0;
    int early_leave_minutes = 0;
    int work_minutes = 0;
    int overtime_minutes = 0;
    QString note;
    int leave_minutes = 0;  // approved hourly leave; stored as null when 0
    // A night shift (its check-out may be the next morning's), the minutes worked on a weekly
    // rest day or official holiday, and the minutes between 22:00 and 06:00; each stored as
    // null when there are none.
    bool night_shift = false;
    int holiday_work_minutes = 0;
    int night_minutes = 0;
    // The line has no record on this day: a record the person has for the date is deleted
    // (an absence on a day off is no absence). Its other fields are not used.
    bool remove = false;
};

// Writes a whole day in one transaction: the day is saved whole or not at all. A line to remove
// deletes the person's record of the day, if any; a record with an id is updated; one without is
// inserted, or, when the person already has a record for the date (a sheet loaded before another
// save), that record is updated instead of duplicated.
void save_attendance_day(const QString& attendance_date, const QList<DayRecord>& records);

// One column of a record changed by one save.
struct AttendanceChange
{
    qint64 attendance_id = 0;
    int revision = 0;    // the record's saves count from 1, its first save
    QString changed_at;  // local time of the save, YYYY-MM-DD HH:MM:SS
    QString field;       // the column: status, check_in, check_out, check_in_method,
                         // check_out_method, delay_minutes, early_leave_minutes,
                         // work_minutes, overtime_minutes, note, leave_minutes,
                         // night_shift, holiday_work_minutes or night_minutes
    QVariant old_value;  // as stored before, as text; null when the column held nothing
                         // or the save was the record's first
    QVariant new_value;  // as stored after, as text; null when the column holds nothing
};

// The recorded changes of one person's record of a date, newest save first; within a save, in
// the order of the columns above. Empty for a record never saved.
QList<AttendanceChange> get_attendance_history(qint64 personnel_id, const QString& attendance_date);

// The active persons recorded present on that date, by family name then first name.
QList<PresentPerson> get_present_personnel_by_date(const QString& attendance_date);

// As get_present_personnel_by_date, only those who may lead a work group.
QList<PresentPerson> get_present_supervisors_by_date(const QString& attendance_date);

// Every record from start_date to end_date, both included, by date then person.
QList<StoredAttendance> get_attendance_between(const QString& start_date, const QString& end_date);

// One person's records from start_date to end_date, both included, by date.
QList<TimesheetDay> get_monthly_timesheet(qint64 personnel_id, const QString& start_date,
                                          const QString& end_date);
// The same on a connection the caller holds, for a reader that reads more in one transaction.
QList<TimesheetDay> get_monthly_timesheet(Connection& connection, qint64 personnel_id,
                                          const QString& start_date, const QString& end_date);

}  // namespace attendance_repository
