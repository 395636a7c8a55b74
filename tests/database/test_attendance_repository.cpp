/*
 * Checks how attendance records are saved, read back and logged in their change history. Before
 * every test init() stores four known persons. The tests then write through save_attendance,
 * update_attendance or save_attendance_day, and read the result through the repository's own
 * queries or as raw SQL through the folder. Helpers flatten the returned lists into texts, with
 * "null" standing for a missing value, so that a whole day or history is compared at once. Person
 * ids 1 to 4 are written out as numbers throughout, so the order of insertion in add_people must
 * not change.
 */
#include "database/attendance_repository.h"
#include "database/database_error.h"
#include "records/stored_date.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QDateTime>
#include <QTest>

using namespace attendance_repository;

namespace {

// Four persons: Ali Ahmadi (active, supervisor), Reza Bahrami (active), Sara Bahrami (active,
// no position), Omid Karimi (inactive). Ids 1 to 4 in that order of insertion.
void add_people(const TestProgramFolder& folder)
{
    // The position comes first because the persons below refer to it as job_position_id 1.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    // Values per person: code, first name, last name, is_active, is_supervisor, job_position_id.
    // Karimi is both a supervisor and inactive, which lets the supervisor list be checked for
    // leaving him out.
    const char* const people[] = {
        "('100', 'Ali', 'Ahmadi', 1, 1, 1)", "('101', 'Reza', 'Bahrami', 1, 0, 1)",
        "('102', 'Sara', 'Bahrami', 1, 0, NULL)", "('103', 'Omid', 'Karimi', 0, 1, 1)"};
    // One insert per person, in array order, is what makes the ids run from 1 to 4.
    for (const char* person : people)
        folder.execute(QStringLiteral("INSERT INTO personnel (personnel_code, first_name,"
                                      " last_name, is_active, is_supervisor, job_position_id)"
                                      " VALUES ") +
                       QLatin1String(person));
}

DayRecord record(qint64 person, const QString& status, const QString& in = QString(),
                 const QString& out = QString(), const QString& note = QString())
{
    // The attendance_id is not set here, so a save has to find an existing record by person and
    // date. A test that wants to save by id sets it afterwards.
    DayRecord r;
    r.personnel_id = person;
    r.status = status;
    r.check_in = in;
    r.check_out = out;
    r.check_in_method = r.check_out_method = QStringLiteral("automatic");
    // Work minutes are a fixed figure and are not worked out from the times: any check-in gives
    // 480, even 09:30 to 16:00. Changing only the check-in time therefore leaves work_minutes
    // unchanged in the history.
    r.work_minutes = in.isEmpty() ? 0 : 480;
    r.note = note;
    return r;
}

QString text_or_null(const QVariant& value)
{
    // Keeps null and empty text apart: an emptied note shows as "x -> ", a removed time as "08:00
    // -> null".
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

// One field over a day's lines, each as its text; a null, or a line without a record, as
// "null".
QStringList texts_of(const QList<AttendanceRecord>& day,
                     std::optional<QString> AttendanceEntry::*field)
{
    // The field is a pointer to member, so one function serves every text column. In
    // *line.attendance.*field the optional record is dereferenced first and the member is then
    // picked from it. The && keeps that from happening on a line without a record.
    QStringList texts;
    for (const AttendanceRecord& line : day)
        texts.append(line.attendance && (*line.attendance.*field) ? *(*line.attendance.*field)
                                                                  : QStringLiteral("null"));
    return texts;
}

QStringList counts_of(const QList<AttendanceRecord>& day,
                      std::optional<int> AttendanceEntry::*field)
{
    // The same as texts_of for the number columns. A stored 0 gives "0" and a null gives "null", a
    // difference the leave_minutes checks rely on.
    QStringList texts;
    for (const AttendanceRecord& line : day)
        texts.append(line.attendance && (*line.attendance.*field)
                         ? QString::number(*(*line.attendance.*field))
                         : QStringLiteral("null"));
    return texts;
}

QStringList attendance_ids(const QList<AttendanceRecord>& day)
{
    // "null" marks a person who is listed for the day but has no attendance record yet.
    QStringList ids;
    for (const AttendanceRecord& line : day)
        ids.append(line.attendance ? QString::number(line.attendance->attendance_id)
                                   : QStringLiteral("null"));
    return ids;
}

QStringList personnel_ids(const QList<AttendanceRecord>& day)
{
    // The person part is filled on each line, with or without a record, so no null case is needed
    // here.
    QStringList ids;
    for (const AttendanceRecord& line : day)
        ids.append(QString::number(line.person.personnel_id));
    return ids;
}

QStringList personnel_ids(const QList<PresentPerson>& people)
{
    QStringList ids;
    for (const PresentPerson& person : people)
        ids.append(QString::number(person.personnel_id));
    return ids;
}

QStringList position_names(const QList<PresentPerson>& people)
{
    // The position is optional: Sara Bahrami has none and shows as "null".
    QStringList names;
    for (const PresentPerson& person : people)
        names.append(person.position_name.value_or(QStringLiteral("null")));
    return names;
}

// A record's history as "revision field: old -> new", in the order the store gives it.
QStringList history_of(qint64 person, const QString& date)
{
    QStringList lines;
    // The three-text form of arg() fills %2 to %4 in one pass, so a stored value that itself
    // contains something like %3 is not taken for a placeholder.
    for (const AttendanceChange& change : get_attendance_history(person, date))
        lines.append(
            QStringLiteral("%1 %2: %3 -> %4")
                .arg(change.revision)
                .arg(change.field, text_or_null(change.old_value), text_or_null(change.new_value)));
    return lines;
}

// The lines of a first save of record(1, "present", "08:00", "16:00", "x").
const QStringList kFirstSave{"1 status: null -> present",
                             "1 check_in: null -> 08:00",
                             "1 check_out: null -> 16:00",
                             "1 check_in_method: null -> automatic",
                             "1 check_out_method: null -> automatic",
                             "1 delay_minutes: null -> 0",
                             "1 early_leave_minutes: null -> 0",
                             "1 work_minutes: null -> 480",
                             "1 overtime_minutes: null -> 0",
                             "1 note: null -> x"};

}  // namespace

// The repository functions take no connection, yet they work on the same database that folder
// reaches with plain SQL. This is what lets a test plant triggers or inspect columns behind the
// repository's back.
class AttendanceRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot before each test function and before each row of a data-driven one.
    // It takes the place of the base class's init(), which therefore has to be called by hand, and
    // before add_people, which writes through the folder.
    void init()
    {
        TestFixture::init();
        add_people(*folder);
    }

    void day_without_records_lists_every_active_person()
    {
        // Karimi is inactive and so is not expected among the lines. The other three appear
        // although nothing is stored for the day.
        const QList<AttendanceRecord> day = get_attendance_by_date("2025-01-01");
        QStringList first_names;
        QStringList positions;
        for (const AttendanceRecord& line : day) {
            first_names.append(line.person.first_name);
            positions.append(line.person.position_name.value_or(QStringLiteral("null")));
        }
        QCOMPARE(first_names, QStringList({"Ali", "Reza", "Sara"}));
        QCOMPARE(positions, QStringList({"بنا", "بنا", "null"}));
        QCOMPARE(attendance_ids(day), QStringList({"null", "null", "null"}));
        QCOMPARE(texts_of(day, &AttendanceEntry::note), QStringList({"null", "null", "null"}));
        QCOMPARE(personnel_ids(day), QStringList({"1", "2", "3"}));
        QCOMPARE(day.first().person.personnel_code, QStringLiteral("100"));
        QCOMPARE(day.first().person.last_name, QStringLiteral("Ahmadi"));
        // Having no record does not count as present, even though present is the status a save
        // uses when none is given.
        QVERIFY(get_present_personnel_by_date("2025-01-01").isEmpty());
        QVERIFY(get_present_supervisors_by_date("2025-01-01").isEmpty());
    }

    void present_lists_keep_only_active_present_persons()
    {
        save_attendance(1, "2025-01-01");  // present by default
        save_attendance(2, "2025-01-01", "absent");
        save_attendance(3, "2025-01-01", "present", "08:00", "16:00");
        save_attendance(4, "2025-01-01", "present", "08:00", "16:00");  // inactive
        save_attendance(2, "2025-01-02", "present");                    // another day

        const QList<AttendanceRecord> day = get_attendance_by_date("2025-01-01");
        QCOMPARE(personnel_ids(day), QStringList({"1", "2", "3"}));
        QCOMPARE(texts_of(day, &AttendanceEntry::status),
                 QStringList({"present", "absent", "present"}));

        const QList<PresentPerson> present = get_present_personnel_by_date("2025-01-01");
        // Bahrami with id 2 is absent on this day, and his present record of the next day must not
        // leak in. Person 4 is present but inactive.
        QCOMPARE(personnel_ids(present), QStringList({"1", "3"}));
        QCOMPARE(present.first().first_name, QStringLiteral("Ali"));
        QCOMPARE(present.first().last_name, QStringLiteral("Ahmadi"));
        QCOMPARE(position_names(present), QStringList({"بنا", "null"}));
        // Persons 1 and 4 are the supervisors, and 4 drops out as inactive.
        QCOMPARE(personnel_ids(get_present_supervisors_by_date("2025-01-01")), QStringList({"1"}));
    }

    void save_uses_defaults_and_update_overwrites()
    {
        // Only person and date are given, so every other column shows the default of
        // save_attendance. The returned id is the key for get_attendance and update_attendance.
        const qint64 id = save_attendance(2, "2025-02-03");
        std::optional<StoredAttendance> row = get_attendance(id);
        QVERIFY(row);
        QCOMPARE(row->entry.attendance_id, id);
        QCOMPARE(row->entry.status.value_or(QString()), QStringLiteral("present"));
        QVERIFY(!row->entry.check_in);
        QCOMPARE(row->entry.check_in_method.value_or(QString()), QStringLiteral("manual"));
        QCOMPARE(row->entry.work_minutes, std::optional<int>(0));
        // A note that was not given is stored as empty text and not as NULL. Raw SQL is used
        // because typeof() tells the two apart.
        QCOMPARE(folder->scalar("SELECT typeof(note) FROM attendance").toString(),
                 QStringLiteral("text"));

        // Empty texts for the two times are stored as null. The last of the four numbers is the
        // overtime, checked as 4 below.
        update_attendance(id, "absent", "", "", "automatic", "automatic", 1, 2, 3, 4, "n");
        row = get_attendance(id);
        QCOMPARE(row->entry.status.value_or(QString()), QStringLiteral("absent"));
        QVERIFY(!row->entry.check_in);
        QCOMPARE(row->entry.check_out_method.value_or(QString()), QStringLiteral("automatic"));
        QCOMPARE(row->entry.overtime_minutes, std::optional<int>(4));
        // update_attendance takes neither person nor date, so both must come through the update
        // unchanged.
        QCOMPARE(row->personnel_id, qint64(2));
        QCOMPARE(row->attendance_date, QDate(2025, 2, 3));

        // An id that does not exist is not an error: the call changes nothing and creates no
        // record.
        update_attendance(999, "present", "08:00", "16:00", "manual", "manual", 0, 0, 0, 0, "");
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 1);
        QVERIFY(!get_attendance(999));
    }

    void timesheet_includes_both_ends()
    {
        // The first and last dates lie one day outside the range asked for below, and the second
        // and fourth lie exactly on its ends.
        for (const char* date :
             {"2025-03-20", "2025-03-21", "2025-04-01", "2025-04-20", "2025-04-21"})
            save_attendance(1, date);
        // Falls within the range but belongs to another person, so it must not show up in person
        // 1's timesheet.
        save_attendance(2, "2025-04-01");
        // Here the last day is included, unlike a range that ends with the first day after the
        // period. Passing 2025-04-21 as the end would bring in that day too.
        const QList<TimesheetDay> rows = get_monthly_timesheet(1, "2025-03-21", "2025-04-20");
        QStringList dates;
        for (const TimesheetDay& day : rows)
            dates.append(stored_date::text(day.date));
        QCOMPARE(dates, QStringList({"2025-03-21", "2025-04-01", "2025-04-20"}));
        QCOMPARE(rows.first().note, QStringLiteral(""));
        // The active flag is not consulted.
        QCOMPARE(get_monthly_timesheet(4, "2025-01-01", "2025-12-31").size(), 0);
        // Person 4 is inactive, so the first count of 0 only meant that nothing was stored. The
        // range is a whole year: the two dates decide what is returned, whatever the length of a
        // month.
        save_attendance(4, "2025-05-05");
        QCOMPARE(get_monthly_timesheet(4, "2025-01-01", "2025-12-31").size(), 1);
    }

    void day_is_written_whole()
    {
        // Gives person 1 a record beforehand, so that the one save below has to update one record
        // and insert two.
        const qint64 existing = save_attendance(1, "2025-06-01", "absent");
        save_attendance_day("2025-06-01",
                            {[&] {
                                 // The record carries the known id, so its save goes to the
                                 // existing row. The later check that the first id is still the
                                 // same shows that the row was not replaced.
                                 DayRecord r = record(1, "present", "08:00", "16:00");
                                 r.attendance_id = existing;
                                 return r;
                             }(),
                             record(2, "absent"), record(3, "present", "09:00", "17:00", "x")});
        const QList<AttendanceRecord> day = get_attendance_by_date("2025-06-01");
        QCOMPARE(texts_of(day, &AttendanceEntry::status),
                 QStringList({"present", "absent", "present"}));
        QCOMPARE(attendance_ids(day).first(), QString::number(existing));
        QCOMPARE(texts_of(day, &AttendanceEntry::check_in),
                 QStringList({"08:00", "null", "09:00"}));
        QCOMPARE(texts_of(day, &AttendanceEntry::check_in_method),
                 QStringList({"automatic", "automatic", "automatic"}));
        // Notes left out of record() read back as empty text and not as null.
        QCOMPARE(texts_of(day, &AttendanceEntry::note), QStringList({"", "", "x"}));

        // A sheet that did not know the records of the day updates them instead of duplicating.
        save_attendance_day("2025-06-01", {record(2, "present", "10:00", "16:00")});
        // Person 2's record was saved above and the new sheet gave no id for it. The count of 1
        // together with the new check-in shows that the record was found by person and date and
        // then overwritten.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance WHERE personnel_id = 2").toInt(),
                 1);
        QCOMPARE(
            folder->scalar("SELECT check_in FROM attendance WHERE personnel_id = 2").toString(),
            QStringLiteral("10:00"));
    }

    // Present with hourly leave, absent, a day of leave and a mission, in one save: read back
    // as saved, the hourly leave null where there is none; a change of status or of the
    // hourly leave is in the record's history.
    void day_mixing_every_status_round_trips()
    {
        DayRecord present = record(1, "present", "09:30", "16:00");
        // Hourly leave belongs to a day of status present. It is kept apart from the work minutes,
        // which stay at 480.
        present.leave_minutes = 90;
        DayRecord mission = record(3, "mission");
        // Without a check-in record() gives 0 work minutes, so a mission's full day has to be set
        // by hand.
        mission.work_minutes = 480;
        save_attendance_day("2025-06-03", {present, record(2, "leave"), mission});
        save_attendance_day("2025-06-03", {record(4, "absent")});  // inactive: stored, not listed

        // The second save of the day named only person 4, and the three earlier records are still
        // there: a save touches the persons it is given and does not clear the rest.
        const QList<AttendanceRecord> day = get_attendance_by_date("2025-06-03");
        QCOMPARE(texts_of(day, &AttendanceEntry::status),
                 QStringList({"present", "leave", "mission"}));
        // The other two records set no hourly leave, and that is stored as null, not as 0.
        QCOMPARE(counts_of(day, &AttendanceEntry::leave_minutes),
                 QStringList({"90", "null", "null"}));
        QCOMPARE(counts_of(day, &AttendanceEntry::work_minutes), QStringList({"480", "0", "480"}));
        QCOMPARE(texts_of(day, &AttendanceEntry::check_in), QStringList({"09:30", "null", "null"}));
        const QList<TimesheetDay> month = get_monthly_timesheet(1, "2025-06-01", "2025-06-30");
        QCOMPARE(month.size(), 1);
        QCOMPARE(month.first().leave_minutes, 90);

        // A leave day and an absent day from record() differ in status alone, so that is the
        // change to expect in the history.
        DayRecord changed = record(2, "absent");
        DayRecord less_leave = present;
        less_leave.leave_minutes = 30;
        save_attendance_day("2025-06-03", {less_leave, changed});
        // The newest line comes first. Both persons are at revision 2 because revisions count the
        // saves of one person's record, not those of the whole day.
        QCOMPARE(history_of(1, "2025-06-03").first(), QStringLiteral("2 leave_minutes: 90 -> 30"));
        QCOMPARE(history_of(2, "2025-06-03").first(), QStringLiteral("2 status: leave -> absent"));
        // Setting the hourly leave back to 0 clears the column, so the history shows 30 -> null
        // instead of 30 -> 0.
        less_leave.leave_minutes = 0;
        save_attendance_day("2025-06-03", {less_leave});
        QCOMPARE(history_of(1, "2025-06-03").first(),
                 QStringLiteral("3 leave_minutes: 30 -> null"));
    }

    void failing_record_writes_nothing_of_the_day()
    {
        // The trigger refuses only an insert for person 2, so the save for person 3 just below
        // still goes through.
        folder->execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON attendance WHEN NEW.personnel_id = 2"
            " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        const qint64 existing = save_attendance(3, "2025-06-02", "absent");
        DayRecord update = record(3, "present", "08:00", "16:00");
        update.attendance_id = existing;
        try {
            // The refused record stands last on purpose: the update of person 3 and the insert of
            // person 1 come before it and have to be undone.
            save_attendance_day("2025-06-02", {update, record(1, "present"), record(2, "absent")});
            // QFAIL leaves the test function at once, so the checks after the try block run only
            // when the save did throw.
            QFAIL("the refused record did not fail the day");
        } catch (const DatabaseError& error) {
            // The error carries the trigger's own message, which shows that the save failed for
            // the planned reason and not for some other one.
            QCOMPARE(error.text(), QStringLiteral("refused by test"));
        }
        // A count of 1 shows that person 1's insert was undone, and the status absent shows the
        // same for person 3's update.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT status FROM attendance").toString(),
                 QStringLiteral("absent"));
    }

    // A first save lists the columns that hold a value; null times and an empty note are left
    // out. Both ways of saving record it.
    void first_save_is_recorded()
    {
        save_attendance_day("2025-08-01", {record(1, "present", "08:00", "16:00", "x")});
        QCOMPARE(history_of(1, "2025-08-01"), kFirstSave);

        // With no times and no note, 7 of the 10 lines in kFirstSave remain. Zeros are values and
        // are listed, unlike nulls.
        save_attendance(2, "2025-08-01", "absent");
        QCOMPARE(history_of(2, "2025-08-01"),
                 QStringList({"1 status: null -> absent", "1 check_in_method: null -> manual",
                              "1 check_out_method: null -> manual", "1 delay_minutes: null -> 0",
                              "1 early_leave_minutes: null -> 0", "1 work_minutes: null -> 0",
                              "1 overtime_minutes: null -> 0"}));
        // The history belongs to one person on one date: neither another date of person 1 nor
        // another person on the same date shows any lines.
        QVERIFY(history_of(1, "2025-08-02").isEmpty());
        QVERIFY(history_of(3, "2025-08-01").isEmpty());
        // DISTINCT folds the ten history rows into one only if they all share the same record id
        // and the same time, so a save must stamp its rows with a single moment.
        const Rows saved =
            folder->query("SELECT DISTINCT attendance_id, changed_at FROM attendance_history"
                          " WHERE personnel_id = 1");
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].value("attendance_id").toString(),
                 attendance_ids(get_attendance_by_date("2025-08-01")).first());
        // Parsing fails for any other layout of the text, and QVERIFY2 then prints the value that
        // was found.
        QVERIFY2(
            QDateTime::fromString(saved[0].value("changed_at").toString(), "yyyy-MM-dd HH:mm:ss")
                .isValid(),
            qPrintable(saved[0].value("changed_at").toString()));
    }

    // A later save records the old and new value of exactly the columns it changed, whether
    // the sheet knew the record's id or finds the record by person; a save that changes
    // nothing records nothing and leaves the record alone.
    void save_records_exactly_the_changed_columns_data()
    {
        // Each row describes a second save made on top of the record that kFirstSave describes.
        // The changes column holds only the lines which that second save should add.
        QTest::addColumn<bool>("with_id");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("changes");

        // The empty check-in also empties the check-out and sets the work minutes to 0 in the test
        // body, hence four lines. The two method columns stay automatic and are not listed.
        QTest::newRow("absent") << true << "absent"
                                << ""
                                << "x"
                                << QStringList(
                                       {"2 status: present -> absent", "2 check_in: 08:00 -> null",
                                        "2 check_out: 16:00 -> null", "2 work_minutes: 480 -> 0"});
        // Only the check-in is listed, since record() keeps the work minutes at 480 for any
        // check-in.
        QTest::newRow("later check-in") << false << "present"
                                        << "09:00"
                                        << "x" << QStringList({"2 check_in: 08:00 -> 09:00"});
        QTest::newRow("note") << true << "present"
                              << "08:00"
                              << "y" << QStringList({"2 note: x -> y"});
        // The new value is empty text, so the expected line ends in a space after the arrow and
        // not in "null".
        QTest::newRow("note emptied") << false << "present"
                                      << "08:00"
                                      << "" << QStringList({"2 note: x -> "});
        QTest::newRow("unchanged, by id") << true << "present"
                                          << "08:00"
                                          << "x" << QStringList();
        QTest::newRow("unchanged, by person") << false << "present"
                                              << "08:00"
                                              << "x" << QStringList();
    }

    void save_records_exactly_the_changed_columns()
    {
        QFETCH(bool, with_id);
        QFETCH(QString, status);
        QFETCH(QString, check_in);
        QFETCH(QString, note);
        QFETCH(QStringList, changes);

        save_attendance_day("2025-08-03", {record(1, "present", "08:00", "16:00", "x")});
        // The check-out follows the check-in: both are empty or both are set, so a row needs only
        // the one column.
        DayRecord change = record(1, status, check_in, check_in.isEmpty() ? "" : "16:00", note);
        // There is just one attendance record at this point, so the query needs no condition to
        // find its id.
        if (with_id)
            change.attendance_id = folder->scalar("SELECT id FROM attendance").toLongLong();
        save_attendance_day("2025-08-03", {change});

        // New lines stand before those of the first save. In the unchanged cases the list is
        // kFirstSave alone, so no empty revision may be recorded.
        QCOMPARE(history_of(1, "2025-08-03"), changes + kFirstSave);
        // In SQL, joining a NULL with || makes the whole result NULL, so a missing check-in is
        // turned into a word first. The absent case gives "absent/null/x".
        QCOMPARE(folder
                     ->scalar("SELECT status || '/' || ifnull(check_in, 'null') || '/' || note"
                              " FROM attendance")
                     .toString(),
                 status + u'/' + (check_in.isEmpty() ? "null" : check_in) + u'/' + note);
    }

    void update_records_its_changes_only()
    {
        const qint64 id = save_attendance(2, "2025-08-04");
        // Seven lines are there after a save with defaults. Taking the count from the history
        // keeps the later checks independent of that number.
        const int first_save = int(history_of(2, "2025-08-04").size());
        // These are the values the defaults already stored, so nothing may be added. The next real
        // change is then revision 2, which shows that this call used up no revision number.
        update_attendance(id, "present", "", "", "manual", "manual", 0, 0, 0, 0, "");
        QCOMPARE(int(history_of(2, "2025-08-04").size()), first_save);

        // Three columns differ from the stored ones: the check-in, the check-out method and the
        // overtime.
        update_attendance(id, "present", "07:30", "", "manual", "automatic", 0, 0, 0, 15, "");
        QCOMPARE(
            history_of(2, "2025-08-04").mid(0, 3),
            QStringList({"2 check_in: null -> 07:30", "2 check_out_method: manual -> automatic",
                         "2 overtime_minutes: 0 -> 15"}));
        QCOMPARE(int(history_of(2, "2025-08-04").size()), first_save + 3);

        // Updating an unknown id must not leave history lines for a record that does not exist.
        update_attendance(999, "absent", "", "", "manual", "manual", 0, 0, 0, 0, "");
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance_history WHERE attendance_id = 999")
                     .toInt(),
                 0);
    }

    // Saves come back newest first, each save's columns in their order, whatever the clock.
    void history_is_newest_first()
    {
        save_attendance_day("2025-08-05", {record(1, "present", "08:00", "16:00", "x")});
        save_attendance_day("2025-08-05", {record(1, "present", "08:00", "16:00", "y")});
        // A clock set back between saves does not reorder them.
        folder->execute("UPDATE attendance_history SET changed_at = '2030-01-01 00:00:00'");
        // The two earlier saves now carry a time in 2030. While the real clock is before that,
        // sorting by changed_at would put this save last, so the expected order has to come from
        // the revision.
        save_attendance_day("2025-08-05", {record(1, "absent")});
        // Revision 3 changed five columns, among them the note, which record() leaves empty. The
        // sixth line is the single change of revision 2.
        QCOMPARE(history_of(1, "2025-08-05").mid(0, 6),
                 QStringList({"3 status: present -> absent", "3 check_in: 08:00 -> null",
                              "3 check_out: 16:00 -> null", "3 work_minutes: 480 -> 0",
                              "3 note: y -> ", "2 note: x -> y"}));
        QCOMPARE(history_of(1, "2025-08-05").mid(6), kFirstSave);
    }

    // The history is written in the transaction of the change: a day refused anywhere records
    // nothing, and a history that cannot be written refuses the change. In both cases person
    // 1's change and its history were written before person 2 failed the day.
    void failed_save_records_nothing_data()
    {
        // Both triggers refuse person 2, one at the attendance row itself and the other only when
        // its history is written.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("record refused")
            << "CREATE TRIGGER refuse BEFORE INSERT ON attendance WHEN NEW.personnel_id = 2"
               " BEGIN SELECT RAISE(ABORT, 'refused by test'); END";
        QTest::newRow("history refused")
            << "CREATE TRIGGER refuse BEFORE INSERT ON attendance_history WHEN NEW.personnel_id = 2"
               " BEGIN SELECT RAISE(ABORT, 'refused by test'); END";
    }

    void failed_save_records_nothing()
    {
        QFETCH(QString, trigger);
        // This save has to come before the trigger is created, as it sets the state that the
        // failed save must leave untouched.
        save_attendance_day("2025-08-06", {record(1, "present", "08:00", "16:00", "x")});
        folder->execute(trigger);
        // The lambda changes person 1 first and adds person 2 second, so there is finished work to
        // undo when the trigger fires.
        QCOMPARE(database_failure([] {
                     save_attendance_day("2025-08-06", {record(1, "absent"), record(2, "absent")});
                 }),
                 QStringLiteral("refused by test"));
        QCOMPARE(history_of(1, "2025-08-06"), kFirstSave);
        // Counts the whole table, so leftover lines of any person would show, not just those of
        // person 1.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance_history").toInt(),
                 int(kFirstSave.size()));
        // When only the history is refused, person 2's attendance row has already been accepted,
        // so this count shows that it was taken back as well.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT status FROM attendance").toString(),
                 QStringLiteral("present"));
    }

    // The rows come from a shared helper. Its column has to be called text, since that is the name
    // fetched below.
    void hostile_notes_round_trip_data() { add_hostile_text_rows(); }

    void hostile_notes_round_trip()
    {
        // QFETCH names the variable after the column, so the reference below only gives it a name
        // that fits this test.
        QFETCH(QString, text);
        const QString& note = text;
        save_attendance_day("2025-07-01", {record(1, "present", "08:00", "16:00", note)});
        const QList<AttendanceRecord> day = get_attendance_by_date("2025-07-01");
        // The record has to exist before it is dereferenced; QVERIFY leaves the function if it
        // does not.
        QVERIFY(day.first().attendance);
        QCOMPARE(day.first().attendance->note.value_or(QString()), note);
        // All four persons from add_people must still be there, so the text of the note had no
        // effect on that table.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 4);
    }
};

// The tests need an event loop at most and no GUI, hence the guiless main. The moc output is
// included below because the class with Q_OBJECT lives in this source file.
QTEST_GUILESS_MAIN(AttendanceRepositoryTest)
#include "test_attendance_repository.moc"
