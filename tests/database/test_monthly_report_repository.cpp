#include "database/monthly_report_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QTest>

using monthly_report_repository::get_monthly_work_report;

namespace {

// A row's fields in the report's order, joined by '|'; a null position as "null".
QString line_of(const MonthlyRow& row)
{
    QStringList texts{row.personnel_code.isNull() ? QStringLiteral("null")
                                                  : row.personnel_code.toString(),
                      row.first_name, row.last_name,
                      row.position_name.isNull() ? QStringLiteral("null") : row.position_name};
    for (qint64 value :
         {row.present_days, row.absent_days, row.recorded_days, row.total_delay_minutes,
          row.total_early_leave_minutes, row.total_work_minutes, row.total_overtime_minutes,
          row.leave_days, row.total_leave_minutes, row.mission_days, row.total_holiday_work_minutes,
          row.total_night_minutes})
        texts.append(QString::number(value));
    return texts.join(u'|');
}

}  // namespace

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
        const char* const records[] = {"(1, '2024-03-20', 'present', 10, 0, 480, 60)",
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
                                           " work_minutes, overtime_minutes) VALUES ") +
                            QLatin1String(record));

        const QList<MonthlyRow> rows = get_monthly_work_report("2024-03-20", "2024-04-20");
        QStringList lines;
        for (const MonthlyRow& row : rows) {
            lines.append(line_of(row));
        }
        // By family name, then first name; a person without records has zeros, not nulls.
        // Ali's leave day counts among the leave days; no record has hourly leave (all null).
        QCOMPARE(lines, QStringList({"101|Reza|Ahmadi|null|0|0|0|0|0|0|0|0|0|0|0|0",
                                     "103|Sara|Ahmadi|بنا|0|0|0|0|0|0|0|0|0|0|0|0",
                                     "100|Ali|Karimi|بنا|3|1|6|15|20|1415|60|1|0|0|0|0"}));
    }

    // Days of leave and of mission are counted by their status; hourly leave is summed over the
    // records that have it, a record without (null) counting nothing; only the range counts.
    void counts_leave_and_missions()
    {
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active)"
                        " VALUES ('100', 'Ali', 'Karimi', 1), ('101', 'Reza', 'Ahmadi', 1)");
        const char* const records[] = {
            "(1, '2024-03-20', 'present', 0, 0, 390, 0, 90)",
            "(1, '2024-03-21', 'present', 0, 0, 480, 0, NULL)",
            "(1, '2024-03-23', 'present', 0, 0, 420, 0, 45)",
            "(1, '2024-03-24', 'absent', 0, 0, 0, 0, NULL)",
            "(1, '2024-03-25', 'leave', 0, 0, 0, 0, NULL)",
            "(1, '2024-03-26', 'leave', 0, 0, 0, 0, NULL)",
            "(1, '2024-03-27', 'mission', 0, 0, 480, 0, NULL)",
            "(1, '2024-04-20', 'mission', 0, 0, 480, 0, NULL)",  // next month
            "(1, '2024-03-19', 'present', 0, 0, 480, 0, 60)",    // month before
            "(2, '2024-04-01', 'mission', 0, 0, 480, 0, NULL)",
            "(2, '2024-04-02', 'mission', 0, 0, 480, 0, NULL)",
            "(2, '2024-04-03', 'present', 0, 0, 480, 0, 0)"};
        for (const char* record : records)
            folder->execute(
                QStringLiteral("INSERT INTO attendance (personnel_id, attendance_date,"
                               " status, delay_minutes, early_leave_minutes,"
                               " work_minutes, overtime_minutes, leave_minutes) VALUES ") +
                QLatin1String(record));

        QStringList lines;
        for (const MonthlyRow& row : get_monthly_work_report("2024-03-20", "2024-04-20"))
            lines.append(line_of(row));
        QCOMPARE(lines, QStringList({"101|Reza|Ahmadi|null|1|0|3|0|0|1440|0|0|0|2|0|0",
                                     "100|Ali|Karimi|null|3|1|7|0|0|1770|0|2|135|1|0|0"}));
    }

    // Nobody is absent on a day off: absences stored on the week's rest days (Friday by the
    // general hours, Thursday by its own row) and on an official holiday are not counted; the
    // night minutes and the minutes worked on the days off are summed.
    void days_off_are_no_absences_and_calendar_minutes_are_summed()
    {
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active)"
                        " VALUES ('100', 'Ali', 'Karimi', 1)");
        folder->execute(
            "INSERT INTO work_settings (work_start, work_end) VALUES ('08:00', '16:00')");
        folder->execute("INSERT INTO work_week (weekday, is_working, work_start, work_end)"
                        " VALUES (5, 0, '08:00', '12:00')");
        folder->execute("INSERT INTO official_holidays (holiday_date, name, kind)"
                        " VALUES ('2024-04-01', 'روز جمهوری اسلامی', 'national')");
        const char* const records[] = {
            "(1, '2024-03-21', 'absent', NULL, NULL)",  // Thursday: rest by its row
            "(1, '2024-03-22', 'absent', NULL, NULL)",  // Friday
            "(1, '2024-04-01', 'absent', NULL, NULL)",  // holiday
            "(1, '2024-03-24', 'absent', NULL, NULL)",  // Sunday: an absence
            "(1, '2024-03-29', 'present', 300, 60)",    // Friday worked
            "(1, '2024-03-30', 'present', NULL, 120)",  // a night on a Saturday
            // Work on a day off stored on a day that is no longer one: not work on a day off.
            "(1, '2024-03-31', 'present', 60, NULL)"};
        for (const char* record : records)
            folder->execute(
                QStringLiteral("INSERT INTO attendance (personnel_id, attendance_date,"
                               " status, holiday_work_minutes, night_minutes) VALUES ") +
                QLatin1String(record));
        const QList<MonthlyRow> rows = get_monthly_work_report("2024-03-20", "2024-04-20");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].absent_days, 1);
        QCOMPARE(rows[0].recorded_days, 7);
        QCOMPARE(rows[0].total_holiday_work_minutes, 300);
        QCOMPARE(rows[0].total_night_minutes, 180);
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
