/*
 * Turns punches read from a time clock's file into attendance records. build_preview and save take
 * the same path: days_by_date groups the punches by date, the calendar, register and stored
 * records are read once for the whole range, and decide settles a person's day. build_preview
 * writes nothing and gives a row for each punched day; save writes date by date and also marks
 * active persons without a punch as absent. Because both rely on decide, a rule changed there
 * changes the preview and the saved result together.
 */
#include "ui/punch_import.h"

#include "calculations/jalali_date.h"
#include "calculations/time_text.h"
#include "calculations/work_calendar.h"
#include "database/attendance_repository.h"
#include "database/database_error.h"
#include "database/holiday_repository.h"
#include "database/month_lock_repository.h"
#include "database/personnel_repository.h"
#include "database/work_settings_repository.h"
#include "records/attendance_status.h"
#include "records/stored_date.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"

#include <QHash>
#include <QSet>

#include <map>
#include <stdexcept>

namespace punch_import {

namespace {

const QString& kPresent = attendance_status::present;
const QString& kMission = attendance_status::mission;
const QString& kLeave = attendance_status::leave;
const QString& kAbsent = attendance_status::absent;
// The method of a time taken from the file. decide treats a stored time with any other method, an
// empty one included, as typed by hand.
const QString kAutomatic = QStringLiteral("automatic");

// Inside this namespace the name hides the database's own record type, which is why read_register
// writes ::Person for that one.
struct Person
{
    qint64 id = 0;
    QString name;
    bool active = false;
};

// The register as the import needs it: persons under the numbers a file names them by, and
// the active persons in the attendance window's order (by family name, then first name).
struct Register
{
    // Inactive persons are kept here as well, so that person_problem can tell an inactive person
    // from an unknown number.
    QHash<QString, Person> by_number;
    QList<qint64> active;
};

Register read_register(Match match)
{
    Register reg;
    for (const ::Person& person : personnel_repository::get_all_personnel()) {
        const bool active = person.is_active();
        // This comes before the number is looked at: an active person without a number can have no
        // punches in the file, but save must still see them to mark them absent.
        if (active)
            reg.active.append(person.id);
        const QString number =
            (match == Match::DeviceNumber ? person.device_number.value_or(QString())
                                          : person.personnel_code)
                .trimmed();
        if (number.isEmpty())
            continue;
        reg.by_number.insert(number, Person{person.id, person.full_name(), active});
    }
    return reg;
}

// The working calendar of the file's dates: the week's hours and the official holidays.
struct Calendar
{
    work_settings_repository::WorkWeek week;
    QSet<QString> holidays;  // stored dates

    work_calendar::WorkDay hours_of(const QDate& date) const
    {
        return week[static_cast<std::size_t>(work_calendar::weekday_of(date))];
    }
    work_calendar::DayKind kind_of(const QDate& date) const
    {
        // The lookup compares texts, so the date has to be written by stored_date::text, in the
        // form the holidays are stored in.
        return work_calendar::kind_of(hours_of(date), holidays.contains(stored_date::text(date)));
    }
};

Calendar working_calendar(const QDate& first, const QDate& last)
{
    const std::optional<work_settings_repository::WorkWeek> week =
        work_settings_repository::get_work_week();
    // Without working hours no day can be judged, so both the preview and the save stop here,
    // before anything is written.
    if (!week)
        throw std::runtime_error(QStringLiteral("تنظیمات ساعت کاری پیدا نشد.").toStdString());
    Calendar calendar{*week, {}};
    for (const holiday_repository::Holiday& holiday : holiday_repository::get_holidays_between(
             stored_date::text(first), stored_date::text(last)))
        calendar.holidays.insert(holiday.holiday_date);
    return calendar;
}

// A stored record as the decision reads it.
struct Stored
{
    qint64 id = 0;
    QString status;
    QString check_in;
    QString check_out;
    QString check_in_method;
    QString check_out_method;
    attendance_calculator::AttendanceResult minutes;
    QString note;
    int leave_minutes = 0;
    bool night_shift = false;
};

// Flattens the nullable columns so that decide can compare plain values. A stored null delay and a
// calculated delay of 0 are then equal, and such a day is not written again just for that.
Stored stored_of(const AttendanceEntry& entry)
{
    // Nulls read as the attendance window shows them: an empty text, 0 minutes.
    Stored s;
    s.id = entry.attendance_id;
    s.status = entry.status.value_or(QString());
    s.check_in = entry.check_in.value_or(QString());
    s.check_out = entry.check_out.value_or(QString());
    s.check_in_method = entry.check_in_method.value_or(QString());
    s.check_out_method = entry.check_out_method.value_or(QString());
    s.minutes.delay_minutes = entry.delay_minutes.value_or(0);
    s.minutes.early_leave_minutes = entry.early_leave_minutes.value_or(0);
    s.minutes.work_minutes = entry.work_minutes.value_or(0);
    s.minutes.overtime_minutes = entry.overtime_minutes.value_or(0);
    s.note = entry.note.value_or(QString());
    s.leave_minutes = entry.leave_minutes.value_or(0);
    s.night_shift = entry.night_shift;
    s.minutes.holiday_work_minutes = entry.holiday_work_minutes.value_or(0);
    s.minutes.night_minutes = entry.night_minutes.value_or(0);
    return s;
}

// What is stored from the first to the last date, by person and date.
using StoredDays = QHash<QPair<qint64, QDate>, Stored>;

// One query covers the whole range, and stored_for then answers from memory for each person and
// date instead of going back to the database.
StoredDays read_stored(const QDate& first, const QDate& last)
{
    StoredDays stored;
    for (const StoredAttendance& record : attendance_repository::get_attendance_between(
             stored_date::text(first), stored_date::text(last)))
        stored.insert({record.personnel_id, record.attendance_date}, stored_of(record.entry));
    return stored;
}

std::optional<Stored> stored_for(const StoredDays& stored, qint64 person, const QDate& date)
{
    const auto found = stored.constFind({person, date});
    return found == stored.constEnd() ? std::nullopt : std::optional<Stored>(*found);
}

QString jalali_text(const QDate& date)
{
    return JalaliDate::from_gregorian(date).to_string();
}

// The month list counts from 0 and Jalali months from 1: month 7 of 1404 takes entry 6, followed
// by a space and 1404.
QString month_title(const JalaliDate& date)
{
    return JalaliCalendar::MONTHS.value(date.month() - 1) + QLatin1Char(' ') +
           QString::number(date.year());
}

// The outcome starts as Refused, so each early return in decide refuses the day without setting
// it. The record is complete only when the outcome is something else; after a refusal it may be
// empty or half filled and must not be saved.
struct Decision
{
    Outcome outcome = Outcome::Refused;
    attendance_repository::DayRecord record;
    bool check_in_kept = false;
    bool check_out_kept = false;
    QStringList problems;
};

// One punched day of one known, active person against what is stored for them that date.
Decision decide(const punch_file::PunchDay& day, const std::optional<Stored>& stored,
                const Options& options, const work_calendar::WorkDay& hours,
                work_calendar::DayKind kind)
{
    Decision d;
    d.problems = day.problems;
    if (stored && stored->status == kLeave)
        d.problems.append(QStringLiteral("برای این روز مرخصی ثبت شده است."));
    // All problems known so far are reported together, before the times are looked at, since a day
    // with problems may lack a usable time.
    if (!d.problems.isEmpty())
        return d;

    // A time typed by hand stays unless the clerk asked to replace such times.
    const auto keeps = [&](const QString& time, const QString& method) {
        return stored && !options.replace_manual && !time.isEmpty() && method != kAutomatic;
    };
    // Arrival and departure are judged separately. With a stored arrival of 07:30 typed by hand, a
    // stored departure of 16:00 from the clock and a file that says 07:42 to 16:05, the record
    // becomes 07:30 to 16:05 and just the arrival counts as kept.
    d.check_in_kept =
        keeps(stored ? stored->check_in : QString(), stored ? stored->check_in_method : QString());
    d.check_out_kept = keeps(stored ? stored->check_out : QString(),
                             stored ? stored->check_out_method : QString());
    attendance_repository::DayRecord& r = d.record;
    r.check_in = d.check_in_kept ? stored->check_in : day.check_in;
    r.check_out = d.check_out_kept ? stored->check_out : day.check_out;
    r.check_in_method = d.check_in_kept ? stored->check_in_method : kAutomatic;
    r.check_out_method = d.check_out_kept ? stored->check_out_method : kAutomatic;

    // The check runs on the merged times, because a kept time comes from the database and can be
    // unreadable even when the punches are fine.
    const auto in = time_text::split_hour_minute(r.check_in);
    const auto out = time_text::split_hour_minute(r.check_out);
    if (!in || !out) {
        d.problems.append(QStringLiteral("فرمت ساعت ورود یا خروج صحیح نیست."));
        return d;
    }
    // A night shift joined across midnight by the punches, or marked on the stored record.
    r.night_shift = day.overnight || (stored && stored->night_shift);
    // A departure before the arrival makes sense only across midnight: 22:00 to 06:00 passes when
    // runs_overnight accepts the day's hours or the night shift mark, and is refused otherwise.
    if (out->minutes() < in->minutes() &&
        !attendance_calculator::runs_overnight(hours, r.night_shift)) {
        d.problems.append(QStringLiteral("ساعت خروج نمی تواند قبل از ساعت ورود باشد."));
        return d;
    }
    // A stored mission stays a mission. Any other status that gets this far, absence included,
    // becomes present, because the person did punch; leave was refused above.
    r.status = stored && stored->status == kMission ? kMission : kPresent;
    // Hourly leave is carried over for a present day and dropped for a mission. It has to be set
    // before calculate_day, which takes it into account.
    r.leave_minutes = stored && r.status == kPresent ? stored->leave_minutes : 0;
    const auto result = attendance_calculator::calculate_day(r.check_in, r.check_out, hours, kind,
                                                             r.night_shift, r.leave_minutes);
    // Leave of 120 minutes against 90 work minutes is refused; 90 against 90 still passes.
    if (r.leave_minutes > result.work_minutes) {
        d.problems.append(QStringLiteral(
            "مرخصی ساعتی نمی‌تواند از فاصله ساعت ورود تا "
            "خروج "
            "بیشتر "
            "باشد."));
        return d;
    }
    r.delay_minutes = result.delay_minutes;
    r.early_leave_minutes = result.early_leave_minutes;
    r.work_minutes = result.work_minutes;
    r.overtime_minutes = result.overtime_minutes;
    r.holiday_work_minutes = result.holiday_work_minutes;
    r.night_minutes = result.night_minutes;
    r.note = stored ? stored->note : QStringLiteral("");
    if (stored)
        r.attendance_id = stored->id;

    // The minutes are compared too, so a day with the same times is written again when changed
    // working hours give other results. So are the methods: with replace_manual on, a hand-typed
    // 08:00 and a punched 08:00 differ, since the method becomes automatic.
    const bool same = stored && stored->status == r.status && stored->check_in == r.check_in &&
                      stored->check_out == r.check_out &&
                      stored->check_in_method == r.check_in_method &&
                      stored->check_out_method == r.check_out_method && stored->minutes == result &&
                      stored->note == r.note && stored->leave_minutes == r.leave_minutes &&
                      stored->night_shift == r.night_shift;
    d.outcome = same ? Outcome::Unchanged : Outcome::Written;
    return d;
}

// The days of the file, grouped per person and date, in date order.
std::map<QDate, QList<punch_file::PunchDay>> days_by_date(const punch_file::ReadResult& read,
                                                          const Options& options)
{
    // The sorted map is what lets the callers take the first and last key as the range to read.
    std::map<QDate, QList<punch_file::PunchDay>> by_date;
    // The grouped days are a temporary that belongs to this loop, so each can be moved into the
    // map instead of copied.
    for (punch_file::PunchDay& day :
         punch_file::group_punches(read.punches, options.minimum_gap_minutes))
        by_date[day.date].append(std::move(day));
    return by_date;
}

// The problem of a number that names no person who takes part in attendance.
QString person_problem(const QHash<QString, Person>& persons, const QString& number)
{
    // An unknown number is tested first, since there is no entry to ask about activity. An empty
    // text means that the person can be used.
    const auto found = persons.constFind(number);
    if (found == persons.constEnd())
        return QStringLiteral("شخصی با این شماره پیدا نشد.");
    if (!found->active)
        return QStringLiteral("این شخص فعال نیست.");
    return QString();
}

}  // namespace

Preview build_preview(const punch_file::ReadResult& read, const Options& options)
{
    Preview preview;
    preview.lines = read.lines;
    preview.line_problems = read.problems;
    const auto by_date = days_by_date(read, options);
    // An empty map has no first or last date, so the range below could not be formed.
    if (by_date.empty())
        return preview;
    const Calendar calendar = working_calendar(by_date.begin()->first, by_date.rbegin()->first);
    const Register reg = read_register(options.match);
    const StoredDays stored = read_stored(by_date.begin()->first, by_date.rbegin()->first);

    // Counts the different numbers in the file, including those that match no person.
    QSet<QString> numbers;
    QHash<QPair<int, int>, bool> closed;  // Jalali year and month
    for (const auto& [date, days] : by_date) {
        const JalaliDate jalali = JalaliDate::from_gregorian(date);
        const QPair<int, int> month{jalali.year(), jalali.month()};
        // The lock is asked for once per month, not per date, and the month's title is listed once
        // for the same reason.
        if (!closed.contains(month)) {
            closed.insert(month, month_lock_repository::is_month_closed(month.first, month.second));
            if (closed.value(month))
                preview.closed_months.append(month_title(jalali));
        }
        ++preview.days;
        for (const punch_file::PunchDay& day : days) {
            numbers.insert(day.person);
            preview.duplicates += day.duplicates;
            PreviewRow row;
            row.date = date;
            row.person = day.person;
            row.check_in = day.check_in;
            row.check_out = day.check_out;
            row.duplicates = day.duplicates;
            const QString problem = person_problem(reg.by_number, day.person);
            if (!problem.isEmpty()) {
                row.problems = day.problems;
                row.problems.prepend(problem);
            } else {
                // person_problem has just shown that the number exists, and the lookup in the
                // const register adds no entry.
                const Person& person = reg.by_number[day.person];
                row.personnel_id = person.id;
                row.name = person.name;
                const Decision d = decide(day, stored_for(stored, person.id, date), options,
                                          calendar.hours_of(date), calendar.kind_of(date));
                row.problems = d.problems;
                row.outcome = d.outcome;
                // A refused row goes on showing the times as punched, because the record behind it
                // may be incomplete.
                if (d.outcome != Outcome::Refused) {
                    row.check_in = d.record.check_in;
                    row.check_out = d.record.check_out;
                    row.check_in_kept = d.check_in_kept;
                    row.check_out_kept = d.check_out_kept;
                    // These values go in by position: delay, early leave, work, overtime, holiday
                    // work, night.
                    row.minutes = {d.record.delay_minutes,        d.record.early_leave_minutes,
                                   d.record.work_minutes,         d.record.overtime_minutes,
                                   d.record.holiday_work_minutes, d.record.night_minutes};
                }
            }
            // The lock comes last so that it overrides whatever decide found; the row's own
            // problems stay listed before it. The refused count below has to follow it.
            if (closed.value(month)) {
                row.outcome = Outcome::Refused;
                row.problems.append(month_lock_repository::closed_text(month_title(jalali)));
            }
            if (row.outcome == Outcome::Refused)
                ++preview.refused;
            preview.rows.append(std::move(row));
        }
    }
    preview.persons = int(numbers.size());
    return preview;
}

Summary save(const punch_file::ReadResult& read, const Options& options)
{
    Summary summary;
    // The count starts with the file's unreadable lines; refused days are added to it below.
    summary.problems = int(read.problems.size());
    const auto by_date = days_by_date(read, options);
    if (by_date.empty())
        return summary;
    const Calendar calendar = working_calendar(by_date.begin()->first, by_date.rbegin()->first);
    const Register reg = read_register(options.match);
    const StoredDays stored = read_stored(by_date.begin()->first, by_date.rbegin()->first);
    QHash<QPair<int, int>, bool> closed;  // Jalali year and month

    for (const auto& [date, days] : by_date) {
        const JalaliDate jalali = JalaliDate::from_gregorian(date);
        const QPair<int, int> month{jalali.year(), jalali.month()};
        if (!closed.contains(month))
            closed.insert(month, month_lock_repository::is_month_closed(month.first, month.second));
        // In a closed month nobody is marked absent either. Three punched days on such a date give
        // one skipped line and add 3 to the problems.
        if (closed.value(month)) {
            summary.skipped.append(jalali_text(date) + QStringLiteral(": ") +
                                   month_lock_repository::closed_text(month_title(jalali)));
            summary.problems += int(days.size());
            continue;
        }
        // The pointers lead into by_date, which must stay alive and unchanged until this date is
        // done. Inactive and unknown persons never get in, so each entry belongs to someone in
        // reg.active.
        QHash<qint64, const punch_file::PunchDay*> punched;
        for (const punch_file::PunchDay& day : days) {
            if (!person_problem(reg.by_number, day.person).isEmpty()) {
                ++summary.problems;
                continue;
            }
            punched.insert(reg.by_number[day.person].id, &day);
        }

        QList<attendance_repository::DayRecord> records;
        int kept = 0;
        const QString text_date = stored_date::text(date);
        // Going through the active persons rather than the punches is what brings out those who
        // did not punch.
        for (const qint64 id : reg.active) {
            const std::optional<Stored> day_stored = stored_for(stored, id, date);
            const auto found = punched.constFind(id);
            if (found == punched.constEnd()) {
                // No usable punch: what is stored stays; nothing stored becomes absent, as
                // the attendance window's save makes it, except on a day off.
                if (!day_stored && !work_calendar::is_day_off(calendar.kind_of(date))) {
                    // The times and minutes keep their defaults; an absence has none.
                    attendance_repository::DayRecord absent;
                    absent.personnel_id = id;
                    absent.status = kAbsent;
                    absent.check_in_method = kAutomatic;
                    absent.check_out_method = kAutomatic;
                    absent.note = QStringLiteral("");
                    records.append(absent);
                }
                continue;
            }
            Decision d = decide(**found, day_stored, options, calendar.hours_of(date),
                                calendar.kind_of(date));
            if (d.outcome == Outcome::Refused) {
                ++summary.problems;
                // A refused day is left to the clerk: neither its record nor an absence.
                continue;
            }
            // An unchanged day is counted but not sent to the database.
            if (d.outcome == Outcome::Unchanged) {
                ++kept;
                continue;
            }
            d.record.personnel_id = id;
            records.append(d.record);
        }
        try {
            // The month can be closed between the check above and this write. That refusal skips
            // the one date and the loop goes on; any other error leaves save at once, and later
            // dates are not tried.
            if (!records.isEmpty())
                attendance_repository::save_attendance_day(text_date, records);
        } catch (const MonthClosedError& refusal) {
            summary.skipped.append(jalali_text(date) + QStringLiteral(": ") +
                                   failure::text_of(refusal));
            continue;
        }
        // Reached as well by a date on which there was nothing to write, so this counts the dates
        // that went through. The kept rows are added here and not in the loop, so that a date
        // refused at the write adds none.
        ++summary.days_saved;
        summary.rows_written += int(records.size());
        summary.rows_kept += kept;
    }
    return summary;
}

QString outcome_text(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Written:
        return QStringLiteral("ثبت می‌شود");
    case Outcome::Unchanged:
        return QStringLiteral("بدون تغییر");
    // Refused shares the last return, which also gives the function a result for a value outside
    // the enum.
    case Outcome::Refused:
        break;
    }
    return QStringLiteral("ثبت نمی‌شود");
}

QString summary_line(const Preview& preview)
{
    // The numbers fill %1 to %5 in the order of the calls, so a new one must be added in the same
    // place in both.
    return QStringLiteral(
               "سطرها: %1    روزها: %2    پرسنل: %3    مشکلات: %4    ثبت تکراری نادیده: %5")
        .arg(preview.lines)
        .arg(preview.days)
        .arg(preview.persons)
        .arg(preview.problems())
        .arg(preview.duplicates);
}

}  // namespace punch_import
