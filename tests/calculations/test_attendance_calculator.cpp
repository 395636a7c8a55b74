#include "calculations/attendance_calculator.h"

#include <QTest>

using namespace attendance_calculator;

class AttendanceCalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void time_to_minutes_parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");  // -1: no time
        QTest::newRow("HH:MM") << "08:30" << 510;
        QTest::newRow("H:MM") << "8:30" << 510;
        QTest::newRow("H:M") << "8:5" << 485;
        QTest::newRow("HH:M") << "08:5" << 485;
        QTest::newRow("last minute") << "23:59" << 1439;
        QTest::newRow("midnight") << "00:00" << 0;
        QTest::newRow("hour 24") << "24:00" << -1;
        QTest::newRow("minute 60") << "12:60" << -1;
        QTest::newRow("seconds") << "12:30:00" << -1;
        QTest::newRow("dot") << "12.30" << -1;
        QTest::newRow("no colon") << "0830" << -1;
        QTest::newRow("leading space") << " 08:30" << -1;
        QTest::newRow("trailing space") << "08:30 " << -1;
        QTest::newRow("sign") << "+8:30" << -1;
        QTest::newRow("three digit hour") << "008:30" << -1;
        QTest::newRow("persian digits") << "۰۸:۳۰" << -1;
        QTest::newRow("empty hour") << ":30" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("null") << QString() << -1;
    }

    void time_to_minutes_parses()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        const std::optional<int> parsed = time_to_minutes(text);
        QCOMPARE(parsed.value_or(-1), minutes);
    }

    void calculate_attendance_data()
    {
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("check_out");
        QTest::addColumn<QString>("work_start");
        QTest::addColumn<QString>("work_end");
        QTest::addColumn<QList<int>>("expected");  // delay, early leave, work, overtime
        QTest::newRow("late in, late out") << "08:15" << "17:30" << "08:00" << "16:00"
                                           << QList<int>{15, 0, 555, 90};
        QTest::newRow("early in, early out") << "7:45" << "15:20" << "08:00" << "16:00"
                                             << QList<int>{0, 40, 455, 0};
        QTest::newRow("on time") << "08:00" << "16:00" << "08:00" << "16:00"
                                 << QList<int>{0, 0, 480, 0};
        QTest::newRow("no check-in") << "" << "16:30" << "08:00" << "16:00"
                                     << QList<int>{0, 0, 0, 30};
        QTest::newRow("unreadable check-in") << "24:10" << "16:00" << "08:00" << "17:00"
                                             << QList<int>{0, 60, 0, 0};
        QTest::newRow("no working hours") << "08:10" << "16:20" << QString() << QString()
                                          << QList<int>{0, 0, 490, 0};
        QTest::newRow("out before in") << "18:00" << "09:00" << "08:00" << "16:00"
                                       << QList<int>{600, 420, 0, 0};
    }

    void calculate_attendance()
    {
        QFETCH(QString, check_in);
        QFETCH(QString, check_out);
        QFETCH(QString, work_start);
        QFETCH(QString, work_end);
        QFETCH(QList<int>, expected);
        const AttendanceResult result =
            attendance_calculator::calculate_attendance(check_in, check_out, work_start, work_end);
        QCOMPARE((QList<int>{result.delay_minutes, result.early_leave_minutes,
                             result.work_minutes, result.overtime_minutes}),
                 expected);
        // The record is made of the four single quantities.
        QCOMPARE(result.delay_minutes, calculate_delay(check_in, work_start));
        QCOMPARE(result.early_leave_minutes, calculate_early_leave(check_out, work_end));
        QCOMPARE(result.work_minutes, calculate_work_minutes(check_in, check_out));
        QCOMPARE(result.overtime_minutes, calculate_overtime(check_out, work_end));
    }

    // Approved hourly leave is taken off the delay first, then off the early leave; it never
    // makes either negative and never touches work or overtime.
    void hourly_leave_data()
    {
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("check_out");
        QTest::addColumn<int>("leave");
        QTest::addColumn<QList<int>>("expected");  // delay, early leave, work, overtime
        QTest::newRow("no leave") << "09:30" << "14:00" << 0 << QList<int>{90, 120, 270, 0};
        QTest::newRow("leave inside the delay") << "09:30" << "16:00" << 60
                                                << QList<int>{30, 0, 390, 0};
        QTest::newRow("leave equals the delay") << "09:30" << "16:00" << 90
                                                << QList<int>{0, 0, 390, 0};
        QTest::newRow("leave past the delay into early leave")
            << "09:30" << "14:00" << 150 << QList<int>{0, 60, 270, 0};
        QTest::newRow("leave covers both") << "09:30" << "14:00" << 210
                                           << QList<int>{0, 0, 270, 0};
        QTest::newRow("leave beyond both") << "09:30" << "14:00" << 300
                                           << QList<int>{0, 0, 270, 0};
        QTest::newRow("early leave only") << "08:00" << "14:30" << 60
                                          << QList<int>{0, 30, 390, 0};
        QTest::newRow("on time with leave") << "07:50" << "16:20" << 45
                                            << QList<int>{0, 0, 510, 20};
        QTest::newRow("negative leave counts as none") << "08:10" << "16:00" << -30
                                                       << QList<int>{10, 0, 470, 0};
    }

    void hourly_leave()
    {
        QFETCH(QString, check_in);
        QFETCH(QString, check_out);
        QFETCH(int, leave);
        QFETCH(QList<int>, expected);
        const AttendanceResult result = attendance_calculator::calculate_attendance(
            check_in, check_out, QStringLiteral("08:00"), QStringLiteral("16:00"), leave);
        QCOMPARE((QList<int>{result.delay_minutes, result.early_leave_minutes,
                             result.work_minutes, result.overtime_minutes}),
                 expected);
    }

    void working_day_minutes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::newRow("day") << "08:00" << "16:00" << 480;
        QTest::newRow("short") << "7:30" << "14:50" << 440;
        QTest::newRow("end before start") << "17:00" << "08:00" << 0;
        QTest::newRow("unreadable") << "8.00" << "16:00" << 0;
        QTest::newRow("none") << QString() << QString() << 0;
    }

    void working_day_minutes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        QCOMPARE(attendance_calculator::working_day_minutes(start, end), minutes);
    }
};

QTEST_APPLESS_MAIN(AttendanceCalculatorTest)
#include "test_attendance_calculator.moc"
