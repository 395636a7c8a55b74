/*
 * Checks the daily attendance report on a small staff: persons and attendance records go in
 * through plain SQL, get_daily_attendance_report reads one date, and the rows are compared as
 * text. The staff is added by init before each test, and the helpers and tests work on the
 * fixture's folder. The cases cover the column order, persons without a record, an empty staff and
 * two records of one person on one day.
 */
#include "database/daily_report_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

using daily_report_repository::get_daily_attendance_report;

namespace {

// Three active persons (Ali Ahmadi, Reza Bahrami, Sara Bahrami without a position) and an
// inactive one (Omid Karimi), ids 1 to 4.
void add_people(const TestProgramFolder& folder)
{
    // The position goes in first because the persons below refer to it as id 1, which relies on a
    // table whose ids start at 1.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1),"
                   " ('101', 'Reza', 'Bahrami', 1, 1), ('102', 'Sara', 'Bahrami', 1, NULL),"
                   " ('103', 'Omid', 'Karimi', 0, 1)");
}

void add_record(const TestProgramFolder& folder, int person, const QString& date,
                const QString& status, const QVariant& check_in = QVariant(),
                const QString& note = QString())
{
    // The times and minutes are the same whatever the status, so an absent person also shows 16:30
    // and 495. An omitted check_in is an invalid QVariant and reads back as null, while an omitted
    // note is a null QString and is expected back as empty text.
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                   " check_out, check_in_method, check_out_method, delay_minutes,"
                   " early_leave_minutes, work_minutes, overtime_minutes, note)"
                   " VALUES (?, ?, ?, ?, '16:30', 'manual', 'automatic', 15, 0, 495, 30, ?)",
                   {person, date, status, check_in, note});
}

// One line per row: every column, null as "null".
QStringList lines(const Rows& rows)
{
    QStringList result;
    for (const Row& row : rows) {
        result.append(field_texts(row, QStringLiteral("null")).join(u'|'));
    }
    return result;
}

}  // namespace

class DailyReportRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The base init has to come first, since add_people writes through folder.
        TestFixture::init();
        add_people(*folder);
    }

    void every_active_person_with_the_day_in_column_order()
    {
        add_record(*folder, 2, "2025-01-01", "present", "08:15", "note");
        add_record(*folder, 3, "2025-01-01", "absent");
        add_record(*folder, 4, "2025-01-01", "present", "08:00");  // inactive: never listed
        add_record(*folder, 1, "2025-01-02", "present", "08:00");  // another day

        const Rows rows = get_daily_attendance_report("2025-01-01");
        QCOMPARE(field_names(rows.first()),
                 QStringList({"personnel_code", "first_name", "last_name", "position_name",
                              "status", "check_in", "check_out", "delay_minutes",
                              "early_leave_minutes", "work_minutes", "overtime_minutes",
                              "check_in_method", "check_out_method", "note"}));
        // Ali's only record is on 2 January, so his ten attendance columns are null, yet he is
        // listed. Sara's missing position is null and does not drop her either.
        QCOMPARE(lines(rows),
                 QStringList(
                     {"100|Ali|Ahmadi|بنا|null|null|null|null|null|null|null|null|null|null",
                      "101|Reza|Bahrami|بنا|present|08:15|16:30|15|0|495|30|manual|automatic|note",
                      "102|Sara|Bahrami|null|absent|null|16:30|15|0|495|30|manual|automatic|"}));
    }

    void no_personnel_gives_no_rows()
    {
        folder->execute("DELETE FROM personnel");
        QVERIFY(get_daily_attendance_report("2025-01-01").isEmpty());
    }

    // A database made by other means may hold two records of one person for a day: the
    // person is then listed once per record.
    void two_records_of_a_day_list_the_person_twice()
    {
        // The new table has no unique rule on person and date, so both inserts for person 1 are
        // accepted. Its columns must keep the names that add_record fills.
        folder->execute("DROP TABLE attendance");
        folder->execute("CREATE TABLE attendance (id INTEGER PRIMARY KEY, personnel_id INTEGER,"
                        " attendance_date TEXT, status TEXT, check_in TEXT, check_out TEXT,"
                        " check_in_method TEXT, check_out_method TEXT, delay_minutes INTEGER,"
                        " early_leave_minutes INTEGER, work_minutes INTEGER,"
                        " overtime_minutes INTEGER, note TEXT)");
        add_record(*folder, 1, "2025-01-01", "present", "08:00");
        add_record(*folder, 1, "2025-01-01", "absent");
        const Rows rows = get_daily_attendance_report("2025-01-01");
        QStringList people;
        for (const Row& row : rows)
            people.append(row.value("personnel_code").toString() + u' ' +
                          row.value("status").toString());
        // Sorting makes the comparison independent of the order in which the two records come
        // back. A null status becomes an empty string, hence the trailing blank in "101 ".
        people.sort();
        QCOMPARE(people, QStringList({"100 absent", "100 present", "101 ", "102 "}));
    }
};

QTEST_GUILESS_MAIN(DailyReportRepositoryTest)
#include "test_daily_report_repository.moc"
