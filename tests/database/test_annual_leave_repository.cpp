/*
 * Checks the yearly leave sums that annual_leave_repository reads out of the database. Each test
 * writes personnel, attendance and sometimes settings rows as plain SQL through the fixture's
 * folder, then calls the repository with a first day and the first day after the year. Small field
 * functions turn the returned rows into text lists, so that one comparison covers a field over the
 * whole report. The attendance rows name persons by number, so they rely on the personnel rows
 * having been inserted first, into an empty table.
 */
#include "calculations/annual_leave.h"
#include "database/annual_leave_repository.h"
#include "records/jalali_month.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QTest>

#include <functional>

using namespace annual_leave_repository;

namespace {

// One field over all rows, each as its text.
QStringList column_of(const QList<AnnualLeaveRow>& rows,
                      const std::function<QString(const AnnualLeaveRow&)>& field)
{
    // Keeps the order of the rows, so comparing the result checks their number and sorting as well
    // as the values.
    QStringList texts;
    for (const AnnualLeaveRow& row : rows)
        texts.append(field(row));
    return texts;
}

QString last_name(const AnnualLeaveRow& row)
{
    return row.last_name;
}

QString leave_days(const AnnualLeaveRow& row)
{
    return QString::number(row.leave_days);
}

QString leave_minutes(const AnnualLeaveRow& row)
{
    return QString::number(row.leave_minutes);
}

}  // namespace

class AnnualLeaveRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    // The leave of a Jalali year: days of status leave and minutes of hourly leave dated from
    // 1 Farvardin up to the next year's, so the leap year's 30 Esfand counts in its own year
    // and 1 Farvardin in the next. Inactive persons are left out of the report but not of a
    // person's own sum.
    void leave_of_a_year_with_leap_esfand()
    {
        // The ids 1 to 3 used below follow from the order of these rows. Ahmadi goes in after
        // Bahrami, yet the report is expected to list Ahmadi first.
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active)"
                        " VALUES ('1', 'Ali', 'Bahrami', 1), ('2', 'Reza', 'Ahmadi', 1),"
                        " ('3', 'Omid', 'Karimi', 0)");
        folder->execute(
            "INSERT INTO attendance (personnel_id, attendance_date, status, leave_minutes) VALUES"
            " (1, '2024-03-19', 'leave', NULL),"  // 29 Esfand 1402
            " (1, '2024-03-20', 'leave', NULL),"  // 1 Farvardin 1403
            " (1, '2024-09-01', 'present', 90),"
            " (1, '2024-09-02', 'present', NULL),"
            " (1, '2024-09-03', 'absent', NULL),"
            " (1, '2024-09-04', 'mission', NULL),"
            " (1, '2025-03-20', 'leave', NULL),"  // 30 Esfand 1403, a leap year
            " (1, '2025-03-21', 'leave', NULL),"  // 1 Farvardin 1404
            " (2, '2024-10-01', 'present', 45),"
            " (3, '2024-10-01', 'leave', 30)");

        const StoredYear y1403 = stored_year(1403);
        const QList<AnnualLeaveRow> year =
            get_annual_leave(y1403.first_day, y1403.next_year_first_day);
        QCOMPARE(column_of(year, last_name), QStringList({"Ahmadi", "Bahrami"}));
        // Bahrami has four leave days stored, and only 2024-03-20 and 2025-03-20 fall inside 1403.
        // The absent and mission days add nothing, and Ahmadi's hourly leave does not become a
        // day.
        QCOMPARE(column_of(year, leave_days), QStringList({"0", "2"}));
        QCOMPARE(column_of(year, leave_minutes), QStringList({"45", "90"}));

        const LeaveTaken ali = get_person_leave(1, y1403.first_day, y1403.next_year_first_day);
        QCOMPARE(ali.leave_days, 2);
        QCOMPARE(ali.leave_minutes, 90);
        // Karimi is inactive, and his one record has both status leave and 30 minutes, so it
        // counts once in each sum.
        const LeaveTaken omid = get_person_leave(3, y1403.first_day, y1403.next_year_first_day);
        QCOMPARE(omid.leave_days, 1);
        QCOMPARE(omid.leave_minutes, 30);
        const StoredYear y1404 = stored_year(1404);
        // The upper bound is exclusive: 2025-03-21 was left out of 1403 and is the one leave day
        // here, so no day is counted in two years.
        QCOMPARE(get_person_leave(1, y1404.first_day, y1404.next_year_first_day).leave_days, 1);
        // With the default entitlement, 26 * 440 = 11440 minutes, less 2 * 440 and 90, leaves
        // 10470. That is 23 days of 440 (10120) and 350 minutes over, shown as 5:50.
        QCOMPARE(annual_leave::days_and_hours(
                     annual_leave::balance_minutes({}, ali.leave_days, ali.leave_minutes), 440),
                 QStringLiteral("23 روز و 5:50"));
    }

    void a_year_without_records_has_zeros()
    {
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name)"
                        " VALUES ('1', 'Ali', 'Bahrami')");
        // The person must still get a row, with zeros in place of the missing sums. The insert
        // above gives no is_active, so being listed also depends on that column's default.
        const QList<AnnualLeaveRow> year = get_annual_leave("2024-03-20", "2025-03-21");
        QCOMPARE(year.size(), 1);
        QCOMPARE(year[0].leave_days, 0);
        QCOMPARE(year[0].leave_minutes, 0);
        const LeaveTaken none = get_person_leave(1, "2024-03-20", "2025-03-21");
        QCOMPARE(none.leave_days, 0);
        QCOMPARE(none.leave_minutes, 0);
    }

    // The report reads the entitlement in force beside the rows: the settings row with the
    // highest id, 26 days of 440 minutes while none is stored, a null value as its default.
    void report_carries_the_entitlement_data()
    {
        // Qt Test runs this function first and then the test once per row. The column names must
        // match those in the QFETCH calls.
        QTest::addColumn<QStringList>("settings");  // "days minutes" per row; "-" for null
        QTest::addColumn<int>("days_per_year");
        QTest::addColumn<int>("day_minutes");
        QTest::newRow("no settings") << QStringList() << 26 << 440;
        QTest::newRow("one row") << QStringList({"30 480"}) << 30 << 480;
        QTest::newRow("the last row") << QStringList({"30 480", "18 420"}) << 18 << 420;
        QTest::newRow("null values") << QStringList({"- -"}) << 26 << 440;
        QTest::newRow("no leave at all") << QStringList({"0 440"}) << 0 << 440;
    }
    void report_carries_the_entitlement()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, days_per_year);
        QFETCH(int, day_minutes);
        // An invalid QVariant is bound as SQL NULL, which differs from the number 0: "- -" falls
        // back to 26 and 440, while "0 440" keeps 0 days.
        const auto value = [](const QString& text) {
            return text == "-" ? QVariant() : QVariant(text.toInt());
        };
        // Rows go in one at a time in list order, so the last one gets the highest id and is the
        // one expected to be in force.
        for (const QString& line : settings) {
            const QStringList f = line.split(u' ');
            folder->execute("INSERT INTO work_settings (work_start, work_end, annual_leave_days,"
                            " leave_day_minutes) VALUES ('07:00', '16:00', ?, ?)",
                            {value(f[0]), value(f[1])});
        }
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name)"
                        " VALUES ('1', 'Ali', 'Bahrami')");
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (1, '2024-05-01', 'leave')");

        const AnnualLeaveReport report = get_annual_leave_report("2024-03-20", "2025-03-21");
        QCOMPARE(report.entitlement.days_per_year, days_per_year);
        QCOMPARE(report.entitlement.day_minutes, day_minutes);
        QCOMPARE(column_of(report.rows, last_name), QStringList({"Bahrami"}));
        // The count of days taken does not depend on the entitlement: it stays 1 even in the case
        // that grants 0 days.
        QCOMPARE(column_of(report.rows, leave_days), QStringList({"1"}));
    }
};

// Supplies a main() that needs no GUI. The moc file has to be included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(AnnualLeaveRepositoryTest)
#include "test_annual_leave_repository.moc"
