/*
 * Gathers what the monthly timesheet shows and writes nothing. Both functions start from the same
 * person query, to which each adds its own WHERE. get_person_month passes its own connection on to
 * the other repositories, and this is what puts their queries in its read transaction.
 */
#include "database/timesheet_repository.h"

#include "database/attendance_repository.h"
#include "database/holiday_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

namespace timesheet_repository {

namespace {

// The LEFT JOIN keeps a person without a matching job position, who would vanish from the list
// with an inner join. The text stops before WHERE so that each reader can add its condition.
const QString kPerson = QStringLiteral(
    "SELECT p.id AS id, p.personnel_code AS personnel_code, p.first_name AS first_name,"
    " p.last_name AS last_name, j.position_name AS position_name"
    " FROM personnel p LEFT JOIN job_positions j ON j.id = p.job_position_id");

TimesheetPerson person_of(const Row& row)
{
    TimesheetPerson person;
    person.id = row.integer("id");
    person.personnel_code = row.text("personnel_code");
    person.first_name = row.text("first_name");
    person.last_name = row.text("last_name");
    person.position_name = row.text("position_name");
    return person;
}

}  // namespace

QList<TimesheetPerson> get_active_personnel()
{
    return store::read([](Connection& c) {
        QList<TimesheetPerson> persons;
        for (const Row& row : c.select_all(kPerson + QStringLiteral(" WHERE p.is_active = 1"
                                                                    " ORDER BY p.last_name,"
                                                                    " p.first_name")))
            persons.append(person_of(row));
        return persons;
    });
}

PersonMonth get_person_month(qint64 personnel_id, const QString& start_date,
                             const QString& end_date, const QString& year_start,
                             const QString& year_end)
{
    return store::read([&](Connection& c) {
        PersonMonth month;
        // An unknown id does not end the read: the calendar and the settings are still filled in,
        // so the caller has to test month.person.
        if (const OptionalRow person =
                c.select_one(kPerson + QStringLiteral(" WHERE p.id = ?"), {personnel_id}))
            month.person = person_of(*person);
        month.days =
            attendance_repository::get_monthly_timesheet(c, personnel_id, start_date, end_date);
        // year_end is the first day after the range. Passing the year's last day instead would
        // lose the leave of that day.
        month.year_leave =
            annual_leave_repository::get_person_leave(c, personnel_id, year_start, year_end);
        month.entitlement = work_settings_repository::get_leave_entitlement(c);
        month.week = work_settings_repository::get_work_week(c);
        for (const holiday_repository::Holiday& holiday :
             holiday_repository::get_holidays_between(c, start_date, end_date)) {
            // A stored text that names no day is no day of the month.
            const QDate day = stored_date::date(holiday.holiday_date);
            // The set holds a day once, even when two holiday rows name it.
            if (day.isValid())
                month.holidays.insert(day);
        }
        return month;
    });
}

}  // namespace timesheet_repository
