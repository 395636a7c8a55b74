#include "database/monthly_report_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

using monthly_report_repository::get_monthly_work_report;

class MonthlyReportRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void counts_and_sums_per_active_person_over_the_half_open_range()
    {
        folder->execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                        " job_position_id) VALUES ('100', 'Ali', 'Karimi', 1, 1),"
                        " ('101', 'Reza', 'Ahmadi', 1, NULL), ('102', 'Omid', 'Bahrami', 0, 1),"
                        " ('103', 'Sara', 'Ahmadi', 1, 1)");
        // Ali: two present days, an absent one, one without status, one with null minutes,
        // and records on the day before the range and on its end day, which do not count.
        const char* const records[] = {
            "(1, '2024-03-20', 'present', 10, 0, 480, 60)",
            "(1, '2024-04-01', 'present', 5, 20, 455, 0)",
            "(1, '2024-04-02', 'absent', 0, 0, 0, 0)",
            "(1, '2024-04-03', NULL, 0, 0, 0, 0)",
            "(1, '2024-04-04', 'leave', NULL, NULL, NULL, NULL)",
            "(1, '2024-04-19', 'present', 0, 0, 480, 0)",
            "(1, '2024-03-19', 'present', 1, 1, 1, 1)",
            "(1, '2024-04-20', 'present', 1, 1, 1, 1)",
            "(3, '2024-04-01', 'present', 0, 0, 480, 0)"};  // inactive
        for (const char* record : records)
            folder->execute(QStringLiteral("INSERT INTO attendance (personnel_id, attendance_date,"
                                           " status, delay_minutes, early_leave_minutes,"
                                           " work_minutes, overtime_minutes) VALUES ")
                            + QLatin1String(record));

        const Rows rows = get_monthly_work_report("2024-03-20", "2024-04-20");
        QCOMPARE(field_names(rows.first()), QStringList({"personnel_code", "first_name", "last_name", "position_name",
                                     "present_days", "absent_days", "recorded_days",
                                     "total_delay_minutes", "total_early_leave_minutes",
                                     "total_work_minutes", "total_overtime_minutes"}));
        QStringList lines;
        for (const Row& row : rows) {
            lines.append(field_texts(row, QStringLiteral("null")).join(u'|'));
        }
        // By family name, then first name; a person without records has zeros, not nulls.
        QCOMPARE(lines, QStringList({"101|Reza|Ahmadi|null|0|0|0|0|0|0|0",
                                     "103|Sara|Ahmadi|بنا|0|0|0|0|0|0|0",
                                     "100|Ali|Karimi|بنا|3|1|6|15|20|1415|60"}));
    }

    void no_active_personnel_gives_no_rows()
    {
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active)"
                        " VALUES ('1', 'a', 'b', 0)");
        QVERIFY(get_monthly_work_report("2024-03-20", "2024-04-20").isEmpty());
    }
};

QTEST_GUILESS_MAIN(MonthlyReportRepositoryTest)
#include "test_monthly_report_repository.moc"
