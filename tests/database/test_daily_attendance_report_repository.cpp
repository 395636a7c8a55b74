/*
 * Checks the daily attendance report against rows written straight into the database. Before each
 * test, init() adds the same persons; the test then stores or removes rows through the program
 * folder and calls the repository function for a date. The main test flattens the result into text
 * with one bar-separated line per report line, so a single comparison covers both the fields and
 * their order.
 */
#include "database/daily_attendance_report_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QTest>

using daily_attendance_report_repository::get_daily_attendance_report;

namespace {

// Three active persons (Ali Ahmadi, Reza Bahrami, Sara Bahrami without a position) and an
// inactive one (Omid Karimi), ids 1 to 4.
void add_people(const TestProgramFolder& folder)
{
    // Must be the first position in the table: the persons below refer to it as job_position_id 1.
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
    // Check-out, methods and minutes are the same for every record, even an absent one. A check_in
    // left out reads back as null, but a note left out reads back as empty text.
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                   " check_out, check_in_method, check_out_method, delay_minutes,"
                   " early_leave_minutes, work_minutes, overtime_minutes, note)"
                   " VALUES (?, ?, ?, ?, '16:30', 'manual', 'automatic', 15, 0, 495, 30, ?)",
                   {person, date, status, check_in, note});
}

// Spelling out null keeps it distinct from an empty text, which stays empty between the bars.
QString text_of(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("null"));
}

QString text_of(const std::optional<int>& count)
{
    return count ? QString::number(*count) : QStringLiteral("null");
}

// One line per report line: every field in the order of the report's columns, null as "null".
QStringList lines(const QList<DailyAttendanceLine>& report)
{
    QStringList result;
    for (const DailyAttendanceLine& line : report) {
        // The expected strings depend on this order, so a field added or moved here changes each
        // of them.
        result.append(
            QStringList({line.personnel_code, line.first_name, line.last_name,
                         text_of(line.position_name), text_of(line.status), text_of(line.check_in),
                         text_of(line.check_out), text_of(line.delay_minutes),
                         text_of(line.early_leave_minutes), text_of(line.work_minutes),
                         text_of(line.overtime_minutes), text_of(line.check_in_method),
                         text_of(line.check_out_method), text_of(line.note)})
                .join(u'|'));
    }
    return result;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before every one.
class DailyAttendanceReportRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Has to come first, since the next line already uses the folder.
        TestFixture::init();
        add_people(*folder);
    }

    void every_active_person_with_the_day_in_column_order()
    {
        // Records take the person's id, while the report shows the code: id 2 is Reza, code 101.
        add_record(*folder, 2, "2025-01-01", "present", "08:15", "note");
        add_record(*folder, 3, "2025-01-01", "absent");
        add_record(*folder, 4, "2025-01-01", "present", "08:00");  // inactive: never listed
        add_record(*folder, 1, "2025-01-02", "present", "08:00");  // another day

        const QList<DailyAttendanceLine> report = get_daily_attendance_report("2025-01-01");
        // Ali's only record is on another day, so he is still listed, with his position and ten
        // nulls.
        QCOMPARE(lines(report),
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
        // The replacement table has no unique constraint, so it accepts a second record for the
        // same person and day. It needs every column that add_record fills.
        folder->execute("DROP TABLE attendance");
        folder->execute("CREATE TABLE attendance (id INTEGER PRIMARY KEY, personnel_id INTEGER,"
                        " attendance_date TEXT, status TEXT, check_in TEXT, check_out TEXT,"
                        " check_in_method TEXT, check_out_method TEXT, delay_minutes INTEGER,"
                        " early_leave_minutes INTEGER, work_minutes INTEGER,"
                        " overtime_minutes INTEGER, note TEXT)");
        add_record(*folder, 1, "2025-01-01", "present", "08:00");
        add_record(*folder, 1, "2025-01-01", "absent");
        QStringList people;
        for (const DailyAttendanceLine& line : get_daily_attendance_report("2025-01-01"))
            people.append(line.personnel_code + u' ' + line.status.value_or(QString()));
        // Sorting makes the comparison independent of the order of the two records. Persons
        // without a record have an empty status, hence "101 " with its trailing space.
        people.sort();
        QCOMPARE(people, QStringList({"100 absent", "100 present", "101 ", "102 "}));
    }
};

QTEST_GUILESS_MAIN(DailyAttendanceReportRepositoryTest)
#include "test_daily_attendance_report_repository.moc"
