/*
 * Checks JalaliDate against QDate in both directions, over a long unbroken walk of days and then
 * at single known dates, at impossible days and at both ends of the supported years. Each slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name once for each row. The
 * sweep proves that the conversions agree with each other and leave no gaps, while the tables pin
 * which years are leap. The last test sets the program clock first and then asks for today.
 */
#include "calculations/app_clock.h"
#include "calculations/jalali_date.h"
#include "support/fixture.h"

#include <QTest>

namespace {

// Built from the three getters and not from to_string(), which is empty for an invalid date, so a
// failure message still shows which numbers the date holds.
QString fields(const JalaliDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// Saturday = 0 to Friday = 6, indexed by Qt's day of the week (Monday = 1 to Sunday = 7).
constexpr int weekday_from_saturday[8] = {-1, 2, 3, 4, 5, 6, 0, 1};

}  // namespace

namespace QTest {
// QCOMPARE picks up this specialization to print both dates when they differ. It releases the
// result with delete[], so the text has to be a qstrdup copy; the buffer behind qPrintable is gone
// once the statement ends.
template <>
char* toString(const JalaliDate& date)
{
    return qstrdup(qPrintable(date.is_valid() ? date.to_string() : "invalid " + fields(date)));
}
}  // namespace QTest

class JalaliDateTest : public TestFixture
{
    Q_OBJECT

public:
    JalaliDateTest() : TestFixture(QDate(), Folder::None) {}

private Q_SLOTS:
    // Every day from 1 Farvardin 1300 to the last of Esfand 1500, in order: the Gregorian days
    // follow one another without gap, each converts back to itself, the weekday matches the
    // Gregorian one, the day before is the previous day of the walk, and the months have the
    // lengths of the calendar's rule (no day past a month's end exists).
    void sweep_1300_to_1500()
    {
        // 1 Farvardin 1300. From here on the expected day moves by addDays(1) alone, so it never
        // depends on the conversion being tested.
        QDate expected(1921, 3, 21);
        // Starts out invalid, which makes the previous_day() check skip the first day of the walk.
        JalaliDate previous;
        for (int year = 1300; year <= 1500; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const int length = JalaliDate::days_in_month(year, month);
                // Either length is accepted for Esfand here; the right one for a given year is
                // pinned by esfand_lengths.
                const bool length_ok = month <= 6    ? length == 31
                                       : month <= 11 ? length == 30
                                                     : length == 29 || length == 30;
                // QFAIL returns from the slot, so the walk stops at the first wrong day and its
                // message names that day.
                if (!length_ok)
                    QFAIL(qPrintable(QStringLiteral("month %1/%2 has %3 days")
                                         .arg(year)
                                         .arg(month)
                                         .arg(length)));
                if (JalaliDate(year, month, length + 1).is_valid())
                    QFAIL(qPrintable(QStringLiteral("day %1 of %2/%3 exists")
                                         .arg(length + 1)
                                         .arg(year)
                                         .arg(month)));
                for (int day = 1; day <= length; ++day) {
                    const JalaliDate date(year, month, day);
                    const QString where = QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
                    if (!date.is_valid() || date.year() != year || date.month() != month ||
                        date.day() != day)
                        QFAIL(qPrintable(where + " is not kept as given: " + fields(date)));
                    const QDate gregorian = date.to_gregorian();
                    if (gregorian != expected)
                        QFAIL(qPrintable(where + " gives " + gregorian.toString(Qt::ISODate) +
                                         ", expected " + expected.toString(Qt::ISODate)));
                    const JalaliDate back = JalaliDate::from_gregorian(gregorian);
                    if (back != date)
                        QFAIL(qPrintable(where + " comes back as " + fields(back)));
                    // The walk starts on a Monday: dayOfWeek() gives 1, the table gives 2, and
                    // that is Monday counted from Saturday = 0.
                    if (date.weekday() != weekday_from_saturday[gregorian.dayOfWeek()])
                        QFAIL(
                            qPrintable(where + " has weekday " + QString::number(date.weekday())));
                    if (previous.is_valid() && date.previous_day() != previous)
                        QFAIL(qPrintable(where + ": the day before is " +
                                         fields(date.previous_day())));
                    previous = date;
                    expected = expected.addDays(1);
                }
            }
        }
        // After the loops, previous is the last day of Esfand 1500 and expected is the day after
        // it, so 1 Farvardin 1501 must join on to both.
        QCOMPARE(JalaliDate(1501, 1, 1).previous_day(), previous);
        QCOMPARE(JalaliDate(1501, 1, 1).to_gregorian(), expected);
    }

    // First days of years whose Nowruz is known; 1437 and 1470 start on the 21st, after an
    // equinox past noon Tehran time.
    void known_first_days_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("first_day");
        QTest::newRow("1300") << 1300 << QDate(1921, 3, 21);
        QTest::newRow("1399") << 1399 << QDate(2020, 3, 20);
        QTest::newRow("1400") << 1400 << QDate(2021, 3, 21);
        QTest::newRow("1402") << 1402 << QDate(2023, 3, 21);
        QTest::newRow("1403") << 1403 << QDate(2024, 3, 20);
        QTest::newRow("1404") << 1404 << QDate(2025, 3, 21);
        QTest::newRow("1436") << 1436 << QDate(2057, 3, 20);
        QTest::newRow("1437") << 1437 << QDate(2058, 3, 21);
        QTest::newRow("1470") << 1470 << QDate(2091, 3, 21);
    }
    void known_first_days()
    {
        QFETCH(int, year);
        QFETCH(QDate, first_day);
        QCOMPARE(JalaliDate(year, 1, 1).to_gregorian(), first_day);
        QCOMPARE(JalaliDate::from_gregorian(first_day), JalaliDate(year, 1, 1));
        // The day before Nowruz must be the last day of Esfand of the year before: for 1404, 20
        // March 2025 has to come back as 30 Esfand 1403.
        const JalaliDate eve = JalaliDate::from_gregorian(first_day.addDays(-1));
        QCOMPARE(eve.year(), year - 1);
        QCOMPARE(eve.month(), 12);
        QCOMPARE(eve.day(), JalaliDate::days_in_month(year - 1, 12));
    }

    void esfand_lengths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        // The lengths agree with the first days above: 1403 starts on 20 March 2024 and 1404 on 21
        // March 2025, which is 366 days later. The first eleven months take 6 × 31 + 5 × 30 = 336
        // of them, leaving 30 for Esfand.
        QTest::newRow("1399 leap") << 1399 << 30;
        QTest::newRow("1400") << 1400 << 29;
        QTest::newRow("1402") << 1402 << 29;
        QTest::newRow("1403 leap") << 1403 << 30;
        QTest::newRow("1436 leap") << 1436 << 30;
    }
    void esfand_lengths()
    {
        QFETCH(int, year);
        QFETCH(int, days);
        QCOMPARE(JalaliDate::days_in_month(year, 12), days);
        QVERIFY(JalaliDate(year, 12, days).is_valid());
        QVERIFY(!JalaliDate(year, 12, days + 1).is_valid());
    }

    void days_that_do_not_exist_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("day 0") << 1403 << 1 << 0;
        QTest::newRow("31 Mehr") << 1403 << 7 << 31;
        QTest::newRow("32 Farvardin") << 1403 << 1 << 32;
        QTest::newRow("month 0") << 1403 << 0 << 1;
        QTest::newRow("month 13") << 1403 << 13 << 1;
        // Years 0 and 10000 lie just outside the valid range of 1 to 9999, whose ends are tested
        // in range_ends.
        QTest::newRow("year 0") << 0 << 1 << 1;
        QTest::newRow("year 10000") << 10000 << 1 << 1;
    }
    void days_that_do_not_exist()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const JalaliDate date(year, month, day);
        QVERIFY(!date.is_valid());
        // An impossible day equals a default-constructed date, and the calls below answer with
        // their own empty value instead of moving the day to a real one.
        QCOMPARE(date, JalaliDate());
        QVERIFY(!date.to_gregorian().isValid());
        QCOMPARE(date.to_string(), QString());
        QCOMPARE(date.weekday(), -1);
        QVERIFY(!date.previous_day().is_valid());
    }

    void range_ends()
    {
        const JalaliDate first(1, 1, 1);
        QVERIFY(first.is_valid());
        // There is no year 0 to step back into, so the day before the first date is invalid, and
        // from_gregorian refuses the same day.
        QVERIFY(!first.previous_day().is_valid());
        QVERIFY(!JalaliDate::from_gregorian(first.to_gregorian().addDays(-1)).is_valid());
        QVERIFY(!JalaliDate::from_gregorian(QDate()).is_valid());
        // The last day is asked from days_in_month, so the test holds whether or not 9999 is a
        // leap year.
        const JalaliDate last(9999, 12, JalaliDate::days_in_month(9999, 12));
        QVERIFY(last.is_valid());
        QCOMPARE(JalaliDate::from_gregorian(last.to_gregorian()), last);
        QVERIFY(!JalaliDate::from_gregorian(last.to_gregorian().addDays(1)).is_valid());
    }

    void text_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded month and day") << 1403 << 1 << 9 << "1403/01/09";
        QTest::newRow("leap Esfand") << 1403 << 12 << 30 << "1403/12/30";
        QTest::newRow("padded year") << 7 << 10 << 11 << "0007/10/11";
    }
    void text()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, text);
        QCOMPARE(JalaliDate(year, month, day).to_string(), text);
    }

    void today_follows_the_program_clock_data()
    {
        QTest::addColumn<QDate>("clock");
        QTest::addColumn<QString>("today");
        QTest::newRow("Nowruz 1403") << QDate(2024, 3, 20) << "1403/01/01";
        // 20 March opens 1403 in 2024 but closes it in 2025, because the leap year pushes the next
        // Nowruz to the 21st.
        QTest::newRow("leap Esfand 30") << QDate(2025, 3, 20) << "1403/12/30";
    }
    void today_follows_the_program_clock()
    {
        QFETCH(QDate, clock);
        QFETCH(QString, today);
        // Must come before today() is called; with the day fixed, the result doesn't depend on
        // when the test runs.
        app_clock::set_fixed_today(clock);
        QCOMPARE(JalaliDate::today().to_string(), today);
    }
};

QTEST_GUILESS_MAIN(JalaliDateTest)
#include "test_jalali_date.moc"
