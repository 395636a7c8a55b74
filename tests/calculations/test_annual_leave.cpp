/*
 * Checks the annual leave balance in minutes and its text form. The balance is the entitlement in
 * days times the day length, less the leave days and minutes taken, and may go below zero.
 */
#include "calculations/annual_leave.h"

#include <QTest>

using namespace annual_leave;

class AnnualLeaveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balance_data()
    {
        QTest::addColumn<int>("entitlement");
        QTest::addColumn<int>("day_minutes");
        QTest::addColumn<int>("leave_days");
        QTest::addColumn<int>("leave_minutes");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("text");
        QTest::newRow("untouched") << 26 << 440 << 0 << 0 << qint64(11440) << "26 روز و 0:00";
        QTest::newRow("days only") << 26 << 440 << 13 << 0 << qint64(5720) << "13 روز و 0:00";
        // 26 x 440 is 11440; less 13 x 440 and 240 leaves 5480, which is 12 days of 440 and 200
        // minutes, or 3:20.
        QTest::newRow("days and hours")
            << 26 << 440 << 13 << 240 << qint64(5480) << "12 روز و 3:20";
        QTest::newRow("hours across days")
            << 26 << 440 << 0 << 1000 << qint64(10440) << "23 روز و 5:20";
        QTest::newRow("exactly spent") << 26 << 440 << 25 << 440 << qint64(0) << "0 روز و 0:00";
        // The minus sign stands before the day count even when that is 0, so a small overdraft
        // stays visible.
        QTest::newRow("half an hour over")
            << 26 << 440 << 26 << 30 << qint64(-30) << "-0 روز و 0:30";
        QTest::newRow("a day and more over")
            << 26 << 440 << 27 << 30 << qint64(-470) << "-1 روز و 0:30";
        // The text must use the same day length as the balance: 13350 is 27 x 480 plus 390
        // minutes.
        QTest::newRow("8-hour days") << 30 << 480 << 2 << 90 << qint64(13350) << "27 روز و 6:30";
    }

    void balance()
    {
        QFETCH(int, entitlement);
        QFETCH(int, day_minutes);
        QFETCH(int, leave_days);
        QFETCH(int, leave_minutes);
        QFETCH(qint64, balance);
        QFETCH(QString, text);
        const qint64 minutes =
            balance_minutes({entitlement, day_minutes}, leave_days, leave_minutes);
        QCOMPARE(minutes, balance);
        QCOMPARE(days_and_hours(minutes, day_minutes), text);
    }

    void hours_text_pads_minutes_only()
    {
        QCOMPARE(hours_text(0), QStringLiteral("0:00"));
        QCOMPARE(hours_text(90), QStringLiteral("1:30"));
        QCOMPARE(hours_text(605), QStringLiteral("10:05"));
    }
};

QTEST_APPLESS_MAIN(AnnualLeaveTest)
#include "test_annual_leave.moc"
