#include "database/monthly_report_repository.h"

#include "database/holiday_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

#include <QHash>

#include <utility>

namespace monthly_report_repository {

namespace {

// One person's records over the range, counted and summed.
struct Sums
{
    qint64 present_days = 0;
    qint64 absent_days = 0;
    qint64 recorded_days = 0;
    qint64 delay_minutes = 0;
    qint64 early_leave_minutes = 0;
    qint64 work_minutes = 0;
    qint64 overtime_minutes = 0;
    qint64 leave_days = 0;
    qint64 leave_minutes = 0;
    qint64 mission_days = 0;
    qint64 night_minutes = 0;
    // Of the records on the days off alone.
    qint64 absent_days_off = 0;
    qint64 holiday_work_minutes = 0;
};

// A record's status as a number, so that the month's thousands of records are counted
// without a text made for each.
enum RecordStatus { kOtherStatus = 0, kPresent, kAbsent, kLeave, kMission };

// The records dated in the range, summed per person. They are read through the
// (date, person) key, one run of neighbouring rows, and summed here: grouping them in the
// query would sort every record by person first, a fifth of the query's time and more.
QHash<qint64, Sums> sums_by_person(Connection& c, const QString& start_date,
                                   const QString& end_date)
{
    const Rows records = c.select_all(
        QStringLiteral("SELECT personnel_id,"
                       " CASE status WHEN 'present' THEN %1 WHEN 'absent' THEN %2"
                       "  WHEN 'leave' THEN %3 WHEN 'mission' THEN %4 ELSE %5 END AS status,"
                       " delay_minutes, early_leave_minutes, work_minutes, overtime_minutes,"
                       " leave_minutes, night_minutes"
                       " FROM attendance WHERE attendance_date >= ? AND attendance_date < ?")
            .arg(kPresent)
            .arg(kAbsent)
            .arg(kLeave)
            .arg(kMission)
            .arg(kOtherStatus),
        {start_date, end_date});
    QHash<qint64, Sums> sums;
    sums.reserve(1024);
    for (const Row& record : records) {
        Sums& person = sums[record.integer("personnel_id")];
        switch (record.integer("status")) {
        case kPresent:
            ++person.present_days;
            break;
        case kAbsent:
            ++person.absent_days;
            break;
        case kLeave:
            ++person.leave_days;
            break;
        case kMission:
            ++person.mission_days;
            break;
        default:
            break;
        }
        ++person.recorded_days;
        // A null value counts nothing, as in SQL's SUM.
        person.delay_minutes += record.integer("delay_minutes");
        person.early_leave_minutes += record.integer("early_leave_minutes");
        person.work_minutes += record.integer("work_minutes");
        person.overtime_minutes += record.integer("overtime_minutes");
        person.leave_minutes += record.integer("leave_minutes");
        person.night_minutes += record.integer("night_minutes");
    }
    return sums;
}

// The absences and the work on the days off, through the (date, person) key on those days
// alone: a test of every record's date against the days off would slow the month's scan.
void add_days_off(Connection& c, const QStringList& days_off, QHash<qint64, Sums>& sums)
{
    if (days_off.isEmpty())
        return;
    const QStringList placeholders(days_off.size(), QStringLiteral("?"));
    QVariantList values;
    values.reserve(days_off.size());
    for (const QString& day : days_off)
        values.append(day);
    const Rows rows = c.select_all(
        QStringLiteral("SELECT personnel_id, SUM(status = 'absent') AS absent_days,"
                       " SUM(holiday_work_minutes) AS holiday_work_minutes"
                       " FROM attendance WHERE attendance_date IN (%1) GROUP BY personnel_id")
            .arg(placeholders.join(QStringLiteral(", "))),
        values);
    for (const Row& row : rows) {
        Sums& person = sums[row.integer("personnel_id")];
        person.absent_days_off = row.integer("absent_days");
        person.holiday_work_minutes = row.integer("holiday_work_minutes");
    }
}

}  // namespace

QList<MonthlyRow> get_monthly_work_report(const QString& start_date, const QString& end_date)
{
    return store::read([&](Connection& c) {
        QHash<qint64, Sums> sums = sums_by_person(c, start_date, end_date);
        // Nobody is absent on a day off: an absence stored on a rest day or holiday (before
        // the day was known as one) is not counted. The work on a day off is summed there
        // too: it is the work of a day that is off by the calendar as it now stands.
        const QString last_day = stored_date::text(stored_date::date(end_date).addDays(-1));
        add_days_off(c, holiday_repository::days_off_between(c, start_date, last_day), sums);

        const Rows people =
            c.select_all(QStringLiteral("SELECT p.id, p.personnel_code, p.first_name, p.last_name,"
                                        " j.position_name"
                                        " FROM personnel p"
                                        " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                                        " WHERE p.is_active = 1"
                                        " ORDER BY p.last_name, p.first_name"));
        const Sums none;
        QList<MonthlyRow> lines;
        lines.reserve(people.size());
        for (const Row& person : people) {
            const auto found = sums.constFind(person.integer("id"));
            const Sums& sum = found == sums.constEnd() ? none : *found;
            MonthlyRow line;
            line.personnel_code = person.value("personnel_code");
            line.first_name = person.text("first_name");
            line.last_name = person.text("last_name");
            line.position_name = person.text("position_name");
            line.present_days = sum.present_days;
            line.absent_days = sum.absent_days - sum.absent_days_off;
            line.recorded_days = sum.recorded_days;
            line.total_delay_minutes = sum.delay_minutes;
            line.total_early_leave_minutes = sum.early_leave_minutes;
            line.total_work_minutes = sum.work_minutes;
            line.total_overtime_minutes = sum.overtime_minutes;
            line.leave_days = sum.leave_days;
            line.total_leave_minutes = sum.leave_minutes;
            line.mission_days = sum.mission_days;
            line.total_night_minutes = sum.night_minutes;
            line.total_holiday_work_minutes = sum.holiday_work_minutes;
            lines.append(std::move(line));
        }
        return lines;
    });
}

}  // namespace monthly_report_repository
