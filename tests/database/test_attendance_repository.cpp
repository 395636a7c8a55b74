#include "database/attendance_repository.h"
#include "database/database_error.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

using namespace attendance_repository;

namespace {

// Four persons: Ali Ahmadi (active, supervisor), Reza Bahrami (active), Sara Bahrami (active,
// no position), Omid Karimi (inactive). Ids 1 to 4 in that order of insertion.
void add_people(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    const char* const people[] = {
        "('100', 'Ali', 'Ahmadi', 1, 1, 1)", "('101', 'Reza', 'Bahrami', 1, 0, 1)",
        "('102', 'Sara', 'Bahrami', 1, 0, NULL)", "('103', 'Omid', 'Karimi', 0, 1, 1)"};
    for (const char* person : people)
        folder.execute(QStringLiteral("INSERT INTO personnel (personnel_code, first_name,"
                                      " last_name, is_active, is_supervisor, job_position_id)"
                                      " VALUES ")
                       + QLatin1String(person));
}

DayRecord record(qint64 person, const QString& status, const QString& in = QString(),
                 const QString& out = QString(), const QString& note = QString())
{
    DayRecord r;
    r.personnel_id = person;
    r.status = status;
    r.check_in = in;
    r.check_out = out;
    r.check_in_method = r.check_out_method = QStringLiteral("automatic");
    r.work_minutes = in.isEmpty() ? 0 : 480;
    r.note = note;
    return r;
}

} // namespace

class AttendanceRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        add_people(*folder);
    }

    void day_without_records_lists_every_active_person()
    {
        const Rows rows = get_attendance_by_date("2025-01-01");
        QCOMPARE(column_of(rows, "first_name"), QStringList({"Ali", "Reza", "Sara"}));
        QCOMPARE(column_of(rows, "position_name"), QStringList({"بنا", "بنا", "null"}));
        QCOMPARE(column_of(rows, "attendance_id"), QStringList({"null", "null", "null"}));
        QCOMPARE(column_of(rows, "note"), QStringList({"null", "null", "null"}));
        const QStringList names{"personnel_id", "personnel_code", "first_name", "last_name",
                                "position_name", "attendance_id", "status", "check_in",
                                "check_out", "check_in_method", "check_out_method",
                                "delay_minutes", "early_leave_minutes", "work_minutes",
                                "overtime_minutes", "note"};
        QCOMPARE(field_names(rows.first()), names);
        QVERIFY(get_present_personnel_by_date("2025-01-01").isEmpty());
        QVERIFY(get_present_supervisors_by_date("2025-01-01").isEmpty());
    }

    void present_lists_keep_only_active_present_persons()
    {
        save_attendance(1, "2025-01-01");                      // present by default
        save_attendance(2, "2025-01-01", "absent");
        save_attendance(3, "2025-01-01", "present", "08:00", "16:00");
        save_attendance(4, "2025-01-01", "present", "08:00", "16:00");  // inactive
        save_attendance(2, "2025-01-02", "present");           // another day

        const Rows day = get_attendance_by_date("2025-01-01");
        QCOMPARE(column_of(day, "personnel_id"), QStringList({"1", "2", "3"}));
        QCOMPARE(column_of(day, "status"), QStringList({"present", "absent", "present"}));

        const Rows present = get_present_personnel_by_date("2025-01-01");
        QCOMPARE(column_of(present, "personnel_id"), QStringList({"1", "3"}));
        QCOMPARE(present.first().count(), 4);
        QCOMPARE(present.first().field_name(3), QStringLiteral("position_name"));
        QCOMPARE(column_of(present, "position_name"), QStringList({"بنا", "null"}));
        QCOMPARE(column_of(get_present_supervisors_by_date("2025-01-01"), "personnel_id"),
                 QStringList({"1"}));
    }

    void save_uses_defaults_and_update_overwrites()
    {
        const qint64 id = save_attendance(2, "2025-02-03");
        OptionalRow row = get_attendance(id);
        QVERIFY(row);
        QCOMPARE(row->value("status").toString(), QStringLiteral("present"));
        QVERIFY(row->value("check_in").isNull());
        QCOMPARE(row->value("check_in_method").toString(), QStringLiteral("manual"));
        QCOMPARE(row->value("work_minutes").toInt(), 0);
        QCOMPARE(folder->scalar("SELECT typeof(note) FROM attendance").toString(),
                 QStringLiteral("text"));

        update_attendance(id, "absent", "", "", "automatic", "automatic", 1, 2, 3, 4, "n");
        row = get_attendance(id);
        QCOMPARE(row->value("status").toString(), QStringLiteral("absent"));
        QVERIFY(row->value("check_in").isNull());
        QCOMPARE(row->value("check_out_method").toString(), QStringLiteral("automatic"));
        QCOMPARE(row->value("overtime_minutes").toInt(), 4);
        QCOMPARE(row->value("personnel_id").toInt(), 2);
        QCOMPARE(row->value("attendance_date").toString(), QStringLiteral("2025-02-03"));

        update_attendance(999, "present", "08:00", "16:00", "manual", "manual", 0, 0, 0, 0, "");
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 1);
        QVERIFY(!get_attendance(999));
    }

    void timesheet_includes_both_ends()
    {
        for (const char* date : {"2025-03-20", "2025-03-21", "2025-04-01", "2025-04-20", "2025-04-21"})
            save_attendance(1, date);
        save_attendance(2, "2025-04-01");
        const Rows rows = get_monthly_timesheet(1, "2025-03-21", "2025-04-20");
        QCOMPARE(column_of(rows, "attendance_date"),
                 QStringList({"2025-03-21", "2025-04-01", "2025-04-20"}));
        QCOMPARE(rows.first().field_name(8), QStringLiteral("note"));
        // The active flag is not consulted.
        QCOMPARE(get_monthly_timesheet(4, "2025-01-01", "2025-12-31").size(), 0);
        save_attendance(4, "2025-05-05");
        QCOMPARE(get_monthly_timesheet(4, "2025-01-01", "2025-12-31").size(), 1);
    }

    void day_is_written_whole()
    {
        const qint64 existing = save_attendance(1, "2025-06-01", "absent");
        save_attendance_day("2025-06-01", {[&] {
                                               DayRecord r = record(1, "present", "08:00", "16:00");
                                               r.attendance_id = existing;
                                               return r;
                                           }(),
                                           record(2, "absent"), record(3, "present", "09:00", "17:00", "x")});
        const Rows day = get_attendance_by_date("2025-06-01");
        QCOMPARE(column_of(day, "status"), QStringList({"present", "absent", "present"}));
        QCOMPARE(column_of(day, "attendance_id").first(), QString::number(existing));
        QCOMPARE(column_of(day, "check_in"), QStringList({"08:00", "null", "09:00"}));
        QCOMPARE(column_of(day, "check_in_method"), QStringList({"automatic", "automatic", "automatic"}));
        QCOMPARE(column_of(day, "note"), QStringList({"", "", "x"}));

        // A sheet that did not know the records of the day updates them instead of duplicating.
        save_attendance_day("2025-06-01", {record(2, "present", "10:00", "16:00")});
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance WHERE personnel_id = 2").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT check_in FROM attendance WHERE personnel_id = 2").toString(),
                 QStringLiteral("10:00"));
    }

    void failing_record_writes_nothing_of_the_day()
    {
        folder->execute("CREATE TRIGGER refuse BEFORE INSERT ON attendance WHEN NEW.personnel_id = 2"
                        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        const qint64 existing = save_attendance(3, "2025-06-02", "absent");
        DayRecord update = record(3, "present", "08:00", "16:00");
        update.attendance_id = existing;
        try {
            save_attendance_day("2025-06-02", {update, record(1, "present"), record(2, "absent")});
            QFAIL("the refused record did not fail the day");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.text(), QStringLiteral("refused by test"));
        }
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT status FROM attendance").toString(), QStringLiteral("absent"));
    }

    void hostile_notes_round_trip_data()
    {
        add_hostile_text_rows();
    }

    void hostile_notes_round_trip()
    {
        QFETCH(QString, text);
        const QString& note = text;
        save_attendance_day("2025-07-01", {record(1, "present", "08:00", "16:00", note)});
        QCOMPARE(get_attendance_by_date("2025-07-01").first().value("note").toString(), note);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(AttendanceRepositoryTest)
#include "test_attendance_repository.moc"
