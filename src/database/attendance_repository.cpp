/*
 * Reads and writes attendance records and keeps a history of every column a save changes. Each
 * write runs inside store::write, asks the month lock first, and then goes through insert_record
 * or update_record, which both use record_save for the history; a removal calls record_save itself
 * before deleting. The saving code works on lists of values in the order of kFields, and the SQL
 * statements bind them by position, so these orders have to stay the same. The reading functions
 * run one query each and turn its rows into plain records.
 */
#include "database/attendance_repository.h"

#include "database/month_lock_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

#include <QDateTime>
#include <QHash>

#include <iterator>
#include <optional>

namespace attendance_repository {

namespace {

// An empty time is no time: stored as null.
QVariant time_value(const QString& time)
{
    return time.isEmpty() ? QVariant() : QVariant(time);
}

// No hourly leave is stored as null, as in the records written before there was any.
QVariant leave_value(int minutes)
{
    // Negative numbers become null as well as 0. The minutes of work on a day off and the night
    // minutes are stored through this function too.
    return minutes > 0 ? QVariant(minutes) : QVariant();
}

// The text ends inside its WHERE clause, so a caller can add further AND conditions before kByName
// closes the query. The inner join on attendance leaves out anyone without a record on the date.
const QString kPresentPersonnel =
    QStringLiteral("SELECT p.id AS personnel_id, p.first_name, p.last_name, j.position_name"
                   " FROM personnel p"
                   " JOIN attendance a ON a.personnel_id = p.id"
                   " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                   " WHERE p.is_active = 1 AND a.attendance_date = ? AND a.status = 'present'");

const QString kByName = QStringLiteral(" ORDER BY p.last_name, p.first_name");

// The columns a save writes, from a row that names the record's id attendance_id.
AttendanceEntry entry_from(const Row& row)
{
    AttendanceEntry entry;
    entry.attendance_id = row.integer("attendance_id");
    entry.status = row.optional_text("status");
    entry.check_in = row.optional_text("check_in");
    entry.check_out = row.optional_text("check_out");
    entry.check_in_method = row.optional_text("check_in_method");
    entry.check_out_method = row.optional_text("check_out_method");
    entry.delay_minutes = row.optional_int("delay_minutes");
    entry.early_leave_minutes = row.optional_int("early_leave_minutes");
    entry.work_minutes = row.optional_int("work_minutes");
    entry.overtime_minutes = row.optional_int("overtime_minutes");
    entry.note = row.optional_text("note");
    entry.leave_minutes = row.optional_int("leave_minutes");
    // A night shift is stored as 1 or null, so null reads as false here, whereas the minutes above
    // keep null apart from 0.
    entry.night_shift = row.optional_int("night_shift").value_or(0) != 0;
    entry.holiday_work_minutes = row.optional_int("holiday_work_minutes");
    entry.night_minutes = row.optional_int("night_minutes");
    return entry;
}

StoredAttendance stored_attendance_from(const Row& row)
{
    return {row.integer("personnel_id"), stored_date::date(row.text("attendance_date")),
            entry_from(row)};
}

PresentPerson present_person_from(const Row& row)
{
    return {row.integer("personnel_id"), row.text("first_name"), row.text("last_name"),
            row.optional_text("position_name")};
}

QList<PresentPerson> present_people(const Rows& rows)
{
    QList<PresentPerson> people;
    people.reserve(rows.size());
    for (const Row& row : rows)
        people.append(present_person_from(row));
    return people;
}

// The columns entry_from reads, apart from the id, which each query names attendance_id itself.
// They carry no table prefix although get_attendance_by_date joins three tables, so a column of
// the same name in personnel or job_positions would make that query ambiguous.
const QString kEntryColumns = QStringLiteral(
    "status, check_in, check_out, check_in_method, check_out_method, delay_minutes,"
    " early_leave_minutes, work_minutes, overtime_minutes, note, leave_minutes, night_shift,"
    " holiday_work_minutes, night_minutes");

}  // namespace

QList<AttendanceRecord> get_attendance_by_date(const QString& attendance_date)
{
    // The date is a condition of the join, not of the WHERE clause. People without a record that
    // day therefore stay in the list with null attendance columns; in the WHERE clause the same
    // condition would remove them.
    const Rows rows = store::read([&](Connection& c) {
        return c.select_all(
            QStringLiteral("SELECT p.id AS personnel_id, p.personnel_code, p.first_name,"
                           " p.last_name, j.position_name, a.id AS attendance_id, ") +
                kEntryColumns +
                QStringLiteral(
                    " FROM personnel p"
                    " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                    " LEFT JOIN attendance a ON a.personnel_id = p.id AND a.attendance_date = ?"
                    " WHERE p.is_active = 1") +
                kByName,
            {attendance_date});
    });
    QList<AttendanceRecord> records;
    records.reserve(rows.size());
    for (const Row& row : rows) {
        AttendanceRecord record;
        record.person = {row.integer("personnel_id"), row.text("personnel_code"),
                         row.text("first_name"), row.text("last_name"),
                         row.optional_text("position_name")};
        // The record's id is null exactly when the person has no record that day.
        if (!row.is_null("attendance_id"))
            record.attendance = entry_from(row);
        records.append(std::move(record));
    }
    return records;
}

std::optional<StoredAttendance> get_attendance(qint64 attendance_id)
{
    const OptionalRow row = store::read([&](Connection& c) {
        return c.select_one(
            QStringLiteral("SELECT id AS attendance_id, personnel_id, attendance_date, ") +
                kEntryColumns + QStringLiteral(" FROM attendance WHERE id = ?"),
            {attendance_id});
    });
    if (!row)
        return std::nullopt;
    return stored_attendance_from(*row);
}

namespace {

// The columns a save writes, in the order of their values in kUpdate and of a save's history.
const char* const kFields[] = {"status",
                               "check_in",
                               "check_out",
                               "check_in_method",
                               "check_out_method",
                               "delay_minutes",
                               "early_leave_minutes",
                               "work_minutes",
                               "overtime_minutes",
                               "note",
                               "leave_minutes",
                               "night_shift",
                               "holiday_work_minutes",
                               "night_minutes"};
// Fourteen columns at present. A new column has to be added at the same position in kFields,
// update_values, kUpdate and kInsert, and by name in kStoredColumns, because record_save walks all
// three lists of names, old values and new values with one index up to this count.
constexpr int kFieldCount = int(std::size(kFields));

// Takes the 14 values of update_values followed by the record's id. The person and the date are
// not among the columns, so an update cannot move a record to another person or day.
const QString kUpdate = QStringLiteral(
    "UPDATE attendance SET status = ?, check_in = ?, check_out = ?, check_in_method = ?,"
    " check_out_method = ?, delay_minutes = ?, early_leave_minutes = ?, work_minutes = ?,"
    " overtime_minutes = ?, note = ?, leave_minutes = ?, night_shift = ?,"
    " holiday_work_minutes = ?, night_minutes = ? WHERE id = ?");

// The same 14 values come first, so one list serves both statements; the person and the date
// follow as the 15th and 16th.
const QString kInsert = QStringLiteral(
    "INSERT INTO attendance (status, check_in, check_out, check_in_method, check_out_method,"
    " delay_minutes, early_leave_minutes, work_minutes, overtime_minutes, note, leave_minutes,"
    " night_shift, holiday_work_minutes, night_minutes, personnel_id, attendance_date)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Callers append their own WHERE clause. The id keeps its plain name here because stored_from
// reads it as "id", unlike the queries meant for entry_from.
const QString kStoredColumns = QStringLiteral(
    "SELECT id, personnel_id, attendance_date, status, check_in, check_out, check_in_method,"
    " check_out_method, delay_minutes, early_leave_minutes, work_minutes, overtime_minutes,"
    " note, leave_minutes, night_shift, holiday_work_minutes, night_minutes FROM attendance");

// The calendar's columns of a record: the night shift, the minutes worked on a day off and
// the night minutes, each stored as null when there are none.
struct CalendarValues
{
    bool night_shift = false;
    int holiday_work_minutes = 0;
    int night_minutes = 0;
};

// Lines the values up with kFields for both the insert and the update. Callers that leave out the
// calendar argument, save_attendance and update_attendance, store null in the last three columns.
// Delay, early leave, work and overtime keep a 0 as 0, while leave, holiday work and night minutes
// turn it into null.
QVariantList update_values(const QString& status, const QString& check_in, const QString& check_out,
                           const QString& check_in_method, const QString& check_out_method,
                           int delay_minutes, int early_leave_minutes, int work_minutes,
                           int overtime_minutes, const QString& note, int leave_minutes,
                           const CalendarValues& calendar = {})
{
    return {status,
            time_value(check_in),
            time_value(check_out),
            check_in_method,
            check_out_method,
            delay_minutes,
            early_leave_minutes,
            work_minutes,
            overtime_minutes,
            note,
            leave_value(leave_minutes),
            calendar.night_shift ? QVariant(1) : QVariant(),
            leave_value(calendar.holiday_work_minutes),
            leave_value(calendar.night_minutes)};
}

QVariantList day_values(const DayRecord& r)
{
    return update_values(r.status, r.check_in, r.check_out, r.check_in_method, r.check_out_method,
                         r.delay_minutes, r.early_leave_minutes, r.work_minutes, r.overtime_minutes,
                         r.note, r.leave_minutes,
                         {r.night_shift, r.holiday_work_minutes, r.night_minutes});
}

// A value as the history keeps it: null, or its text. Comparing these texts tells whether a
// save changes a column (an integer 5 read back equals the 5 written).
QVariant history_value(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

bool same(const QVariant& a, const QVariant& b)
{
    // Null and an empty text both give "" from toString, so the null flags are compared too; a
    // change from null to an empty text counts as a change.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

// A stored record: where it is and what its columns hold, as history values.
struct Stored
{
    qint64 id = 0;
    qint64 personnel_id = 0;
    QString attendance_date;
    QVariantList values;  // in the order of kFields
};

Stored stored_from(const Row& row)
{
    // The values are fetched by column name in the order of kFields, so the list matches
    // update_values whatever the order of the SELECT.
    Stored stored{row.integer("id"), row.integer("personnel_id"), row.text("attendance_date"), {}};
    for (const char* field : kFields)
        stored.values.append(history_value(row.value(field)));
    return stored;
}

std::optional<Stored> stored_by_id(Connection& c, qint64 attendance_id)
{
    const OptionalRow row =
        c.select_one(kStoredColumns + QStringLiteral(" WHERE id = ?"), {attendance_id});
    return row ? std::optional<Stored>(stored_from(*row)) : std::nullopt;
}

QString now_text()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int last_revision(Connection& c, qint64 personnel_id, const QString& attendance_date)
{
    // Revisions are counted per person and date, not per record id. If removing a record was
    // revision 3, a record entered again for that day goes on with 4. With no history coalesce
    // gives 0, so the first save becomes revision 1, and the aggregate always returns a row to
    // read.
    return c
        .select_one(QStringLiteral("SELECT coalesce(max(revision), 0) FROM attendance_history"
                                   " WHERE attendance_date = ? AND personnel_id = ?"),
                    {attendance_date, personnel_id})
        ->value(0)
        .toInt();
}

// The last revision of each person's history on one date, read once by a day's save so that
// each record's save needs no query of its own.
struct DayRevisions
{
    QString attendance_date;
    QHash<qint64, int> by_person;
};

// Only people with history on the date get an entry. For the others record_save's lookup in the
// hash creates a 0, which gives the same first revision as last_revision would.
DayRevisions day_revisions(Connection& c, const QString& attendance_date)
{
    DayRevisions revisions{attendance_date, {}};
    for (const Row& row : c.select_all(QStringLiteral("SELECT personnel_id, max(revision)"
                                                      " FROM attendance_history"
                                                      " WHERE attendance_date = ?"
                                                      " GROUP BY personnel_id"),
                                       {attendance_date}))
        revisions.by_person.insert(row.value(0).toLongLong(), row.value(1).toInt());
    return revisions;
}

// Records one save of a record: with before, the columns whose value differs; without (a
// first save), the columns that hold a value. The rows of one save go in one statement.
// Returns whether anything was recorded.
bool record_save(Connection& c, const Stored& after, const QVariantList* before,
                 const QString& changed_at, DayRevisions* revisions = nullptr)
{
    QList<int> changed;
    // On a first save null and empty texts are skipped, but a delay of 0 has the text "0" and is
    // recorded. On a later save a delay going from 5 to 10 with all else equal leaves just one
    // index, for a row with old value "5" and new value "10".
    for (int i = 0; i < kFieldCount; ++i) {
        const QVariant& value = after.values[i];
        if (before ? same((*before)[i], value) : value.toString().isEmpty())
            continue;
        changed.append(i);
    }
    // No revision number is used up when nothing differs, and the false tells update_record that
    // it can skip its UPDATE.
    if (changed.isEmpty())
        return false;
    int revision = 0;
    // The numbers read in advance hold for one date only, so a record of another date asks the
    // database instead. The reference writes the raised number back into the hash, so a second
    // save of the same person within the day's save gets the next revision rather than the same
    // one.
    if (revisions && revisions->attendance_date == after.attendance_date) {
        int& last = revisions->by_person[after.personnel_id];
        revision = ++last;
    } else {
        revision = last_revision(c, after.personnel_id, after.attendance_date) + 1;
    }
    // One group of eight placeholders is added per changed column, and the loop binds eight values
    // in the same order: three changed columns make three groups and 24 values. All the rows share
    // the revision and the time, which marks them as one save.
    QString sql = QStringLiteral("INSERT INTO attendance_history (attendance_id, personnel_id,"
                                 " attendance_date, revision, changed_at, field, old_value,"
                                 " new_value) VALUES ");
    QVariantList values;
    values.reserve(int(changed.size()) * 8);
    for (int n = 0; n < changed.size(); ++n) {
        const int i = changed[n];
        sql += n == 0 ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)")
                      : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?)");
        values << after.id << after.personnel_id << after.attendance_date << revision << changed_at
               << QString::fromLatin1(kFields[i]) << (before ? (*before)[i] : QVariant())
               << after.values[i];
    }
    c.exec(sql, values);
    return true;
}

QVariantList history_values(const QVariantList& values)
{
    QVariantList texts;
    for (const QVariant& value : values)
        texts.append(history_value(value));
    return texts;
}

// Inserts a record and records its first save; returns it as stored.
Stored insert_record(Connection& c, qint64 personnel_id, const QString& attendance_date,
                     const QVariantList& values, const QString& changed_at,
                     DayRevisions* revisions = nullptr)
{
    // The id is not known until the row is inserted, so it starts at 0 and the insert has to come
    // before record_save, which writes the id into the history.
    Stored stored{0, personnel_id, attendance_date, history_values(values)};
    stored.id = c.insert(kInsert, values + QVariantList{personnel_id, attendance_date});
    record_save(c, stored, nullptr, changed_at, revisions);
    return stored;
}

// Writes the values over a stored record and records what changed; a save that changes
// nothing writes nothing. Returns the record as it now is.
Stored update_record(Connection& c, const Stored& before, const QVariantList& values,
                     const QString& changed_at, DayRevisions* revisions = nullptr)
{
    // The id, person and date are carried over from the stored record; only the values are
    // replaced, matching what kUpdate writes.
    Stored after = before;
    after.values = history_values(values);
    // The history comes first here because its comparison decides whether the UPDATE is needed.
    // The statement binds the original values, not the history texts, so numbers are still passed
    // as numbers.
    if (record_save(c, after, &before.values, changed_at, revisions))
        c.exec(kUpdate, values + QVariantList{before.id});
    return after;
}

}  // namespace

qint64 save_attendance(qint64 personnel_id, const QString& attendance_date, const QString& status,
                       const QString& check_in, const QString& check_out,
                       const QString& check_in_method, const QString& check_out_method,
                       int delay_minutes, int early_leave_minutes, int work_minutes,
                       int overtime_minutes, const QString& note, int leave_minutes)
{
    return store::write([&](Connection& c) {
        // The lock is asked before any change and within the same store::write as the insert. This
        // function always inserts; looking for a record the person already has on the date is done
        // by save_attendance_day alone.
        month_lock_repository::refuse_if_closed(c, attendance_date);
        return insert_record(c, personnel_id, attendance_date,
                             update_values(status, check_in, check_out, check_in_method,
                                           check_out_method, delay_minutes, early_leave_minutes,
                                           work_minutes, overtime_minutes, note, leave_minutes),
                             now_text())
            .id;
    });
}

void update_attendance(qint64 attendance_id, const QString& status, const QString& check_in,
                       const QString& check_out, const QString& check_in_method,
                       const QString& check_out_method, int delay_minutes, int early_leave_minutes,
                       int work_minutes, int overtime_minutes, const QString& note,
                       int leave_minutes)
{
    store::write([&](Connection& c) {
        const std::optional<Stored> before = stored_by_id(c, attendance_id);
        // An id without a record ends the call quietly, with nothing written. The record has to be
        // read before the lock can be asked, since the caller passes no date, and it also supplies
        // the old values for the history.
        if (!before)
            return;
        month_lock_repository::refuse_if_closed(c, before->attendance_date);
        update_record(c, *before,
                      update_values(status, check_in, check_out, check_in_method, check_out_method,
                                    delay_minutes, early_leave_minutes, work_minutes,
                                    overtime_minutes, note, leave_minutes),
                      now_text());
    });
}

void save_attendance_day(const QString& attendance_date, const QList<DayRecord>& records)
{
    store::write([&](Connection& c) {
        month_lock_repository::refuse_if_closed(c, attendance_date);
        // The day's records as stored, read once under the write lock: each line is compared
        // with them, and a line without an id finds its person's record among them.
        QHash<qint64, Stored> by_person;
        for (const Row& row :
             c.select_all(kStoredColumns + QStringLiteral(" WHERE attendance_date = ?"),
                          {attendance_date})) {
            Stored stored = stored_from(row);
            by_person.insert(stored.personnel_id, std::move(stored));
        }
        // One time is taken for the whole day, so the history rows of all the people saved
        // together carry the same changed_at.
        const QString changed_at = now_text();
        DayRevisions revisions = day_revisions(c, attendance_date);
        for (const DayRecord& r : records) {
            if (r.remove) {
                // Nobody is absent on a day off: a record the line had is deleted, its last
                // values recorded as going to nothing.
                const auto found = by_person.constFind(r.personnel_id);
                // A line marked for removal whose person has no record on the date leaves no trace
                // in the history.
                if (found == by_person.cend())
                    continue;
                // The copy keeps the id, person and date for the history rows, while its values
                // become 14 nulls. record_save then writes one row for each column that held
                // something, with the old value and a null new value; columns that were already
                // null are left out.
                Stored gone = *found;
                gone.values = QVariantList(kFieldCount);
                record_save(c, gone, &found->values, changed_at, &revisions);
                c.exec(QStringLiteral("DELETE FROM attendance WHERE id = ?"), {found->id});
                // This comes last because it ends the use of found, whose id and values the two
                // calls above still need. A later line for the same person without an id then
                // finds no record and inserts a new one.
                by_person.remove(r.personnel_id);
                continue;
            }
            const QVariantList values = day_values(r);
            std::optional<Stored> before;
            // A line with an id is read again from the database instead of from by_person, so it
            // also notices a record that an earlier line of this same save removed. A line without
            // an id updates the person's record of the date if there is one and otherwise inserts.
            if (r.attendance_id) {
                before = stored_by_id(c, *r.attendance_id);
                if (!before)
                    continue;  // a record deleted meanwhile: nothing to update
            } else if (auto found = by_person.constFind(r.personnel_id);
                       found != by_person.cend()) {
                before = *found;
            }
            const Stored after = before ? update_record(c, *before, values, changed_at, &revisions)
                                        : insert_record(c, r.personnel_id, attendance_date, values,
                                                        changed_at, &revisions);
            // Keeps the map in step with the table: a second line for the same person is compared
            // with what was just written, not with the state before the save. A record reached by
            // its id that lies on another date stays out of the map.
            if (after.attendance_date == attendance_date)
                by_person.insert(after.personnel_id, after);
        }
    });
}

QList<AttendanceChange> get_attendance_history(qint64 personnel_id, const QString& attendance_date)
{
    const Rows rows = store::read([&](Connection& c) {
        // The newest save comes first, and the rows within one save follow their ids. Selecting by
        // person and date rather than by record id also brings in the history of a record that has
        // since been deleted.
        return c.select_all(QStringLiteral("SELECT attendance_id, revision, changed_at, field,"
                                           " old_value, new_value FROM attendance_history"
                                           " WHERE attendance_date = ? AND personnel_id = ?"
                                           " ORDER BY revision DESC, id"),
                            {attendance_date, personnel_id});
    });
    QList<AttendanceChange> changes;
    changes.reserve(rows.size());
    for (const Row& row : rows)
        changes.append({row.integer("attendance_id"), row.value("revision").toInt(),
                        row.text("changed_at"), row.text("field"), row.value("old_value"),
                        row.value("new_value")});
    return changes;
}

QList<PresentPerson> get_present_personnel_by_date(const QString& attendance_date)
{
    return present_people(store::read([&](Connection& c) {
        return c.select_all(kPresentPersonnel + kByName, {attendance_date});
    }));
}

QList<PresentPerson> get_present_supervisors_by_date(const QString& attendance_date)
{
    return present_people(store::read([&](Connection& c) {
        // The extra condition has to stand between the two shared pieces, because
        // kPresentPersonnel is still open for conditions and kByName begins the ORDER BY.
        return c.select_all(kPresentPersonnel + QStringLiteral(" AND p.is_supervisor = 1") +
                                kByName,
                            {attendance_date});
    }));
}

QList<StoredAttendance> get_attendance_between(const QString& start_date, const QString& end_date)
{
    const Rows rows = store::read([&](Connection& c) {
        // BETWEEN includes the end date, unlike the leave sums of the annual leave, whose end date
        // is excluded. Personnel is not joined, so records of people who are no longer active are
        // returned as well.
        return c.select_all(
            QStringLiteral("SELECT id AS attendance_id, personnel_id, attendance_date, ") +
                kEntryColumns +
                QStringLiteral(" FROM attendance WHERE attendance_date BETWEEN ? AND ?"
                               " ORDER BY attendance_date, personnel_id"),
            {start_date, end_date});
    });
    QList<StoredAttendance> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.append(stored_attendance_from(row));
    return records;
}

QList<TimesheetDay> get_monthly_timesheet(qint64 personnel_id, const QString& start_date,
                                          const QString& end_date)
{
    return store::read([&](Connection& c) {
        return get_monthly_timesheet(c, personnel_id, start_date, end_date);
    });
}

QList<TimesheetDay> get_monthly_timesheet(Connection& connection, qint64 personnel_id,
                                          const QString& start_date, const QString& end_date)
{
    // The person is bound before the two dates, and both dates belong to the range. Days without a
    // record give no row, so the list can be shorter than the month.
    const Rows rows = connection.select_all(
        QStringLiteral("SELECT attendance_date, status, check_in, check_out, delay_minutes,"
                       " early_leave_minutes, work_minutes, overtime_minutes, note, leave_minutes,"
                       " holiday_work_minutes, night_minutes"
                       " FROM attendance WHERE personnel_id = ? AND attendance_date BETWEEN ? AND ?"
                       " ORDER BY attendance_date"),
        {personnel_id, start_date, end_date});
    QList<TimesheetDay> days;
    days.reserve(rows.size());
    for (const Row& row : rows) {
        TimesheetDay day;
        const QString stored = row.text("attendance_date");
        day.date = stored_date::date(stored);
        // A stored date that does not read as a Jalali date does not drop the day from the sheet:
        // its original text is kept beside the converted date so that the record can still be
        // identified.
        if (!stored_date::jalali(stored).is_valid())
            day.unreadable_date = stored;
        day.status = row.text("status");
        day.check_in = row.text("check_in");
        day.check_out = row.text("check_out");
        // A column that holds nothing counts 0.
        day.work_minutes = row.integer("work_minutes");
        day.delay_minutes = row.integer("delay_minutes");
        day.early_leave_minutes = row.integer("early_leave_minutes");
        day.overtime_minutes = row.integer("overtime_minutes");
        day.night_minutes = row.integer("night_minutes");
        day.holiday_work_minutes = row.integer("holiday_work_minutes");
        day.leave_minutes = row.integer("leave_minutes");
        day.note = row.text("note");
        days.append(day);
    }
    return days;
}

}  // namespace attendance_repository
