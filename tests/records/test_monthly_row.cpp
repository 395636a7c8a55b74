/*
 * Checks that MonthlyReport::of adds its rows up column by column into a total row that names no
 * person. The second row holds ten times the first, so column k has to come to 11 times k, and a
 * column that is skipped, doubled or swapped with another shows up as a wrong number.
 */
#include "records/monthly_row.h"
#include "support/monthly_rows.h"

#include <QTest>

#include <array>

class MonthlyRowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The total row the window and the workbook both show: every count and sum added up, the
    // person's fields empty.
    void total_row_sums_every_column()
    {
        const MonthlyRow total =
            MonthlyReport::of(
                {monthly_row(qlonglong(1), "a", "b", "c", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                 monthly_row(qlonglong(2), "d", "e", "f",
                             {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120})})
                .total;
        // The personnel code is tested for null and not just for empty text, so the total row
        // cannot pass for a person with a blank code.
        QVERIFY(total.personnel_code.isNull());
        QVERIFY(total.first_name.isEmpty() && total.last_name.isEmpty() &&
                total.position_name.isEmpty());
        // The order has to follow the twelve numbers given to monthly_row above: the third is
        // recorded_days, 3 + 30 = 33.
        const std::array<qint64, 12> sums{total.present_days,
                                          total.absent_days,
                                          total.recorded_days,
                                          total.total_delay_minutes,
                                          total.total_early_leave_minutes,
                                          total.total_work_minutes,
                                          total.total_overtime_minutes,
                                          total.leave_days,
                                          total.total_leave_minutes,
                                          total.mission_days,
                                          total.total_night_minutes,
                                          total.total_holiday_work_minutes};
        QCOMPARE(sums, (std::array<qint64, 12>{11, 22, 33, 44, 55, 66, 77, 88, 99, 110, 121, 132}));
        // A report without rows still has a total, and its sums are zero.
        QCOMPARE(MonthlyReport::of({}).total.total_leave_minutes, qint64(0));
    }
};

QTEST_GUILESS_MAIN(MonthlyRowTest)
#include "test_monthly_row.moc"
