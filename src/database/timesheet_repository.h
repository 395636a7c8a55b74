#pragma once

#include "database/annual_leave_repository.h"
#include "database/work_settings_repository.h"
#include "records/timesheet_record.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the monthly timesheet window reads: the persons it offers, and one person's record with
// the stored days of a month and the leave taken in its year.
namespace timesheet_repository {

// Every active person, by last_name then first_name.
QList<TimesheetPerson> get_active_personnel();

struct PersonMonth
{
    // Nothing when no person has the id.
    std::optional<TimesheetPerson> person;
    // The person's attendance records from the first to the last day, both included, by date.
    QList<TimesheetDay> days;
    // The working calendar of those days: the week in force (nothing while no working hours
    // are stored) and the days of the official holidays among them.
    std::optional<work_settings_repository::WorkWeek> week;
    QSet<QDate> holidays;
    // The person's leave over the year's range: days of status leave and minutes of hourly
    // leave (zeros when there is none).
    annual_leave_repository::LeaveTaken year_leave;
    // The annual leave of the current settings (the defaults while none are stored).
    work_settings_repository::LeaveEntitlement entitlement;
};

// The person, the days from start_date to end_date (both included), the person's leave from
// year_start (included) up to year_end (excluded) and the annual leave settings, read in the
// one read transaction of a store call, so all show the same state of the file.
PersonMonth get_person_month(qint64 personnel_id, const QString& start_date,
                             const QString& end_date, const QString& year_start,
                             const QString& year_end);

}  // namespace timesheet_repository
