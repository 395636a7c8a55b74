/*
 * Checks the attendance arithmetic from the parsing of one clock time up to a whole day judged by
 * the working calendar. Most tests are table-driven: a _data slot supplies the rows and the slot
 * of the same name runs once for each. Results are compared as lists of minutes in a fixed order,
 * so a new quantity has to be added at the same position in the rows and in the comparison. The
 * last test ties the two calculations together by requiring the calendar one to agree with the
 * plain one on ordinary days.
 */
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
        // A single minute digit counts as units: 8:5 is 8 x 60 + 5 = 485, not 8:50.
        QTest::newRow("H:M") << "8:5" << 485;
        QTest::newRow("HH:M") << "08:5" << 485;
        QTest::newRow("last minute") << "23:59" << 1439;
        QTest::newRow("midnight") << "00:00" << 0;
        // Hours end at 23 and minutes at 59, so 24:00 is no time at all rather than 1440 or a
        // second midnight.
        QTest::newRow("hour 24") << "24:00" << -1;
        QTest::newRow("minute 60") << "12:60" << -1;
        QTest::newRow("seconds") << "12:30:00" << -1;
        QTest::newRow("dot") << "12.30" << -1;
        QTest::newRow("no colon") << "0830" << -1;
        // Surrounding spaces are not trimmed. These rows and the sign and three-digit rows below
        // matter because QString::toInt alone would accept such parts.
        QTest::newRow("leading space") << " 08:30" << -1;
        QTest::newRow("trailing space") << "08:30 " << -1;
        QTest::newRow("sign") << "+8:30" << -1;
        QTest::newRow("three digit hour") << "008:30" << -1;
        // Digits other than 0 to 9 are refused, even though they form a readable time for a
        // Persian reader.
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
        // -1 can stand for an empty result because valid times run from 0 to 1439.
        QCOMPARE(parsed.value_or(-1), minutes);
    }

    void calculate_attendance_data()
    {
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("check_out");
        QTest::addColumn<QString>("work_start");
        QTest::addColumn<QString>("work_end");
        QTest::addColumn<QList<int>>("expected");  // delay, early leave, work, overtime
        // 08:15 to 17:30 is 555 minutes; the delay is counted from 08:00 and the overtime from
        // 16:00. Work is the whole stay, so it already includes the 90 minutes of overtime.
        QTest::newRow("late in, late out") << "08:15"
                                           << "17:30"
                                           << "08:00"
                                           << "16:00" << QList<int>{15, 0, 555, 90};
        // Coming 15 minutes early lengthens the work but gives no overtime and does not reduce the
        // early leave: 7:45 to 15:20 is 455 minutes, and leaving 40 minutes before 16:00 still
        // counts as 40.
        QTest::newRow("early in, early out") << "7:45"
                                             << "15:20"
                                             << "08:00"
                                             << "16:00" << QList<int>{0, 40, 455, 0};
        QTest::newRow("on time") << "08:00"
                                 << "16:00"
                                 << "08:00"
                                 << "16:00" << QList<int>{0, 0, 480, 0};
        // Overtime depends on the check-out and the end of work alone, so it is 30 here although
        // the work is 0 without a check-in.
        QTest::newRow("no check-in") << ""
                                     << "16:30"
                                     << "08:00"
                                     << "16:00" << QList<int>{0, 0, 0, 30};
        // An unreadable check-in behaves like a missing one: no delay and no work, while the early
        // leave of 60 is still taken from the check-out.
        QTest::newRow("unreadable check-in") << "24:10"
                                             << "16:00"
                                             << "08:00"
                                             << "17:00" << QList<int>{0, 60, 0, 0};
        // With no hours to compare with, delay, early leave and overtime are 0, but the stay from
        // 08:10 to 16:20 still counts as 490.
        QTest::newRow("no working hours")
            << "08:10"
            << "16:20" << QString() << QString() << QList<int>{0, 0, 490, 0};
        // The plain calculation does not cross midnight. Work stops at 0 instead of going to -540,
        // while the delay (18:00 against 08:00) and the early leave (09:00 against 16:00) are
        // still measured separately.
        QTest::newRow("out before in") << "18:00"
                                       << "09:00"
                                       << "08:00"
                                       << "16:00" << QList<int>{600, 420, 0, 0};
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
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        QCOMPARE((QList<int>{result.delay_minutes, result.early_leave_minutes, result.work_minutes,
                             result.overtime_minutes}),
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
        // The reference for the rows below, with hours of 08:00 to 16:00: 90 minutes late and 120
        // early.
        QTest::newRow("no leave") << "09:30"
                                  << "14:00" << 0 << QList<int>{90, 120, 270, 0};
        QTest::newRow("leave inside the delay") << "09:30"
                                                << "16:00" << 60 << QList<int>{30, 0, 390, 0};
        QTest::newRow("leave equals the delay") << "09:30"
                                                << "16:00" << 90 << QList<int>{0, 0, 390, 0};
        // Of the 150 minutes, 90 clear the delay and the remaining 60 bring the early leave from
        // 120 to 60.
        QTest::newRow("leave past the delay into early leave")
            << "09:30"
            << "14:00" << 150 << QList<int>{0, 60, 270, 0};
        QTest::newRow("leave covers both") << "09:30"
                                           << "14:00" << 210 << QList<int>{0, 0, 270, 0};
        // The delay and early leave use up 210 of the 300 minutes; the other 90 are dropped and do
        // not turn into work or overtime.
        QTest::newRow("leave beyond both") << "09:30"
                                           << "14:00" << 300 << QList<int>{0, 0, 270, 0};
        QTest::newRow("early leave only") << "08:00"
                                          << "14:30" << 60 << QList<int>{0, 30, 390, 0};
        QTest::newRow("on time with leave") << "07:50"
                                            << "16:20" << 45 << QList<int>{0, 0, 510, 20};
        // Subtracting -30 as it stands would raise the delay from 10 to 40, so a negative leave
        // has to count as 0.
        QTest::newRow("negative leave counts as none")
            << "08:10"
            << "16:00" << -30 << QList<int>{10, 0, 470, 0};
    }

    void hourly_leave()
    {
        QFETCH(QString, check_in);
        QFETCH(QString, check_out);
        QFETCH(int, leave);
        QFETCH(QList<int>, expected);
        // The hours are fixed at 08:00 to 16:00 for all rows, so the expected values in the table
        // are to be read against them.
        const AttendanceResult result = attendance_calculator::calculate_attendance(
            check_in, check_out, QStringLiteral("08:00"), QStringLiteral("16:00"), leave);
        QCOMPARE((QList<int>{result.delay_minutes, result.early_leave_minutes, result.work_minutes,
                             result.overtime_minutes}),
                 expected);
    }

    void working_day_minutes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::newRow("day") << "08:00"
                             << "16:00" << 480;
        QTest::newRow("short") << "7:30"
                               << "14:50" << 440;
        // Unlike calculate_day, this length does not wrap past midnight: an end before the start
        // gives 0, the same as an unreadable or missing time.
        QTest::newRow("end before start") << "17:00"
                                          << "08:00" << 0;
        QTest::newRow("unreadable") << "8.00"
                                    << "16:00" << 0;
        QTest::newRow("none") << QString() << QString() << 0;
    }

    void working_day_minutes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        QCOMPARE(attendance_calculator::working_day_minutes(start, end), minutes);
    }

    // A day by the working calendar. Hours are "start-end", with a break "bs-be" when given;
    // kind w (working), r (weekly rest) or h (holiday); night: the row's night-shift tick.
    void calculate_day_data()
    {
        QTest::addColumn<QString>("check_in");
        QTest::addColumn<QString>("check_out");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("break_hours");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("night");
        // delay, early leave, work, overtime, holiday work, night
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("ordinary day as before") << "08:15"
                                                << "17:30"
                                                << "08:00-16:00"
                                                << ""
                                                << "w" << false << QList<int>{15, 0, 555, 90, 0, 0};
        // The daytime break is left inside the work: 480 minutes, not 450. The break rows further
        // down show where it does count, in the night minutes.
        QTest::newRow("day break not taken off work")
            << "08:00"
            << "16:00"
            << "08:00-16:00"
            << "12:00-12:30"
            << "w" << false << QList<int>{0, 0, 480, 0, 0, 0};
        QTest::newRow("thursday morning hours") << "08:00"
                                                << "12:00"
                                                << "08:00-12:00"
                                                << ""
                                                << "w" << false << QList<int>{0, 0, 240, 0, 0, 0};
        // Overtime starts at the end of that day's own hours: 13:00 is 60 minutes past 12:00, and
        // 08:10 to 13:00 is 290 minutes of work.
        QTest::newRow("thursday stayed late") << "08:10"
                                              << "13:00"
                                              << "08:00-12:00"
                                              << ""
                                              << "w" << false << QList<int>{10, 0, 290, 60, 0, 0};
        // On a rest day the whole stay of 630 minutes goes to holiday work, and leaving at 18:00
        // gives no overtime. A holiday is treated alike: in the next row, arriving at 09:00 and
        // leaving at 13:00 give neither delay nor early leave.
        QTest::newRow("rest day worked") << "07:30"
                                         << "18:00"
                                         << "08:00-16:00"
                                         << ""
                                         << "r" << false << QList<int>{0, 0, 630, 0, 630, 0};
        QTest::newRow("holiday worked") << "09:00"
                                        << "13:00"
                                        << "08:00-16:00"
                                        << ""
                                        << "h" << false << QList<int>{0, 0, 240, 0, 240, 0};
        // With day hours and no night tick, 04:00 is read as the same morning. Work is therefore
        // 0, the delay is 20:00 against 08:00, and the early leave is 16:00 against 04:00, 720
        // minutes each.
        QTest::newRow("without night tick no midnight")
            << "20:00"
            << "04:00"
            << "08:00-16:00"
            << ""
            << "w" << false << QList<int>{720, 720, 0, 0, 0, 0};
        // The same times with the tick run into the next morning and give 480 minutes of work. The
        // day hours no longer apply, so there is no delay or early leave. The night minutes are
        // those from 22:00 to 04:00, 360.
        QTest::newRow("night pour on day hours") << "20:00"
                                                 << "04:00"
                                                 << "08:00-16:00"
                                                 << ""
                                                 << "w" << true << QList<int>{0, 0, 480, 0, 0, 360};
        // Hours whose end is before their start make the day a night shift by themselves, so no
        // tick is needed and the stay is measured against them.
        QTest::newRow("night hours 20-04 kept") << "20:00"
                                                << "04:00"
                                                << "20:00-04:00"
                                                << ""
                                                << "w" << false << QList<int>{0, 0, 480, 0, 0, 360};
        // The check-out and the end of work are both placed on the next morning: 03:00 is 60
        // minutes before 04:00, and the night part from 22:00 to 03:00 is 300.
        QTest::newRow("night hours late and early out")
            << "20:30"
            << "03:00"
            << "20:00-04:00"
            << ""
            << "w" << false << QList<int>{30, 60, 390, 0, 0, 300};
        QTest::newRow("night hours overtime") << "20:00"
                                              << "05:30"
                                              << "20:00-04:00"
                                              << ""
                                              << "w" << false << QList<int>{0, 0, 570, 90, 0, 450};
        // Night minutes are counted from 22:00 to 06:00. The hours from 21:00 to 22:00 and from
        // 06:00 to 07:00 fall outside, which leaves 480 of the 600.
        QTest::newRow("22-06 split at both ends")
            << "21:00"
            << "07:00"
            << "21:00-07:00"
            << ""
            << "w" << false << QList<int>{0, 0, 600, 0, 0, 480};
        QTest::newRow("inside the night only") << "23:00"
                                               << "05:00"
                                               << "08:00-16:00"
                                               << ""
                                               << "w" << true << QList<int>{0, 0, 360, 0, 0, 360};
        // The early morning belongs to the night as well, even without a night shift: 05:00 to
        // 06:00 gives 60.
        QTest::newRow("early morning on a day")
            << "05:00"
            << "14:00"
            << "08:00-16:00"
            << ""
            << "w" << false << QList<int>{0, 120, 540, 0, 0, 60};
        // Overtime and night minutes may cover the same time: the 90 minutes after 22:00 are also
        // part of the 450 after 16:00.
        QTest::newRow("evening on a day") << "08:00"
                                          << "23:30"
                                          << "08:00-16:00"
                                          << ""
                                          << "w" << false << QList<int>{0, 0, 930, 450, 0, 90};
        // The break lies after midnight, so it must be moved to the next day along with the shift
        // before it is matched with the night. It lowers the night minutes from 360 to 330 and
        // leaves the work at 480.
        QTest::newRow("break inside a night shift")
            << "20:00"
            << "04:00"
            << "20:00-04:00"
            << "00:00-00:30"
            << "w" << false << QList<int>{0, 0, 480, 0, 0, 330};
        // Just the part of the break inside the night is taken off: 22:00 to 22:15 reduces the 60
        // night minutes to 45.
        QTest::newRow("break across 22:00") << "18:00"
                                            << "23:00"
                                            << "18:00-23:00"
                                            << "21:45-22:15"
                                            << "w" << false << QList<int>{0, 0, 300, 0, 0, 45};
        QTest::newRow("break before 22:00 no effect")
            << "20:00"
            << "04:00"
            << "20:00-04:00"
            << "21:00-21:30"
            << "w" << false << QList<int>{0, 0, 480, 0, 0, 360};
        // Night minutes are kept on a holiday beside the holiday work: the stay is 360 minutes, of
        // which 22:00 to 02:00 makes 240.
        QTest::newRow("night on a holiday") << "20:00"
                                            << "02:00"
                                            << "08:00-16:00"
                                            << ""
                                            << "h" << true << QList<int>{0, 0, 360, 0, 360, 240};
        QTest::newRow("check-out missing on night hours")
            << "20:00"
            << ""
            << "20:00-04:00"
            << ""
            << "w" << false << QList<int>{0, 0, 0, 0, 0, 0};
        // Without a check-in the check-out is still placed on the next morning, so 03:00 counts as
        // 60 minutes before 04:00 and not as hours before the 20:00 start.
        QTest::newRow("check-in missing on night hours")
            << ""
            << "03:00"
            << "20:00-04:00"
            << ""
            << "w" << false << QList<int>{0, 60, 0, 0, 0, 0};
        // Equal times are a stay of zero, not of 24 hours. The delay from 20:00 and the early
        // leave until 04:00 are still counted, 120 and 360.
        QTest::newRow("equal times") << "22:00"
                                     << "22:00"
                                     << "20:00-04:00"
                                     << ""
                                     << "w" << false << QList<int>{120, 360, 0, 0, 0, 0};
    }

    void calculate_day()
    {
        QFETCH(QString, check_in);
        QFETCH(QString, check_out);
        QFETCH(QString, hours);
        QFETCH(QString, break_hours);
        QFETCH(QString, kind);
        QFETCH(bool, night);
        QFETCH(QList<int>, expected);
        work_calendar::WorkDay day;
        day.work_start = hours.section(u'-', 0, 0);
        day.work_end = hours.section(u'-', 1, 1);
        // A row without break hours switches the break off; the two sections below are then empty
        // texts.
        day.break_enabled = !break_hours.isEmpty();
        day.break_start = break_hours.section(u'-', 0, 0);
        day.break_end = break_hours.section(u'-', 1, 1);
        // Any kind other than r or h is taken as a working day, so a mistyped letter in a row
        // would not be reported.
        const work_calendar::DayKind day_kind =
            kind == QLatin1String("r")   ? work_calendar::DayKind::weekly_rest
            : kind == QLatin1String("h") ? work_calendar::DayKind::holiday
                                         : work_calendar::DayKind::working;
        const AttendanceResult result =
            attendance_calculator::calculate_day(check_in, check_out, day, day_kind, night);
        QCOMPARE((QList<int>{result.delay_minutes, result.early_leave_minutes, result.work_minutes,
                             result.overtime_minutes, result.holiday_work_minutes,
                             result.night_minutes}),
                 expected);
    }

    // On a working day without a night shift the calendar's day is the plain calculation.
    void calculate_day_agrees_with_the_plain_calculation()
    {
        // All 64 pairs are tried, which brings in missing and unreadable times, equal times and a
        // check-out before the check-in.
        const QStringList times{"", "7:45", "08:00", "08:15", "12:00", "16:00", "17:30", "24:10"};
        work_calendar::WorkDay day;
        day.work_start = QStringLiteral("08:00");
        day.work_end = QStringLiteral("16:00");
        for (const QString& in : times)
            for (const QString& out : times) {
                AttendanceResult plain = attendance_calculator::calculate_attendance(
                    in, out, day.work_start, day.work_end);
                AttendanceResult calendar = attendance_calculator::calculate_day(
                    in, out, day, work_calendar::DayKind::working, false);
                calendar.night_minutes = 0;  // no night minutes in the plain calculation
                // Compares the whole records, so fields that the plain calculation leaves at their
                // defaults must match too; the message names the pair that failed.
                QVERIFY2(plain == calendar, qPrintable(in + QStringLiteral(" / ") + out));
            }
    }
};

// No application object is created, which is enough for tests of plain calculations. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(AttendanceCalculatorTest)
#include "test_attendance_calculator.moc"
