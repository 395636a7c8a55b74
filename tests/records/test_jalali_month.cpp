/*
 * Checks how Jalali years and months turn into the Gregorian dates used in storage, written as
 * year-month-day text. In that form the order of the texts is the order of the dates, so a range
 * can be compared as text. The year table gives a first day and the next year's first day; the
 * month table adds the included last day. Its rows cover months of 31, 30 and 29 days and both
 * lengths of Esfand.
 */
#include "records/jalali_month.h"

#include <QTest>

class JalaliMonthTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A Jalali year as a half-open range of stored dates; 1403 is a leap year (30 Esfand is
    // 2025-03-20), so 1404 begins a day later in March than 1403 did.
    void year_range_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        // The first day of each later row repeats the end of the row above. 1403 spans 366 days,
        // the two years after it 365 each.
        QTest::newRow("1403, leap") << 1403 << "2024-03-20"
                                    << "2025-03-21";
        QTest::newRow("1404") << 1404 << "2025-03-21"
                              << "2026-03-21";
        QTest::newRow("1405") << 1405 << "2026-03-21"
                              << "2027-03-21";
    }

    void year_range()
    {
        QFETCH(int, year);
        QFETCH(QString, first);
        QFETCH(QString, next);
        const StoredYear range = stored_year(year);
        // The end is no part of the year: 2025-03-20 still belongs to 1403, while 2025-03-21 is
        // already the first day of 1404.
        QCOMPARE(range.first_day, first);
        QCOMPARE(range.next_year_first_day, next);
    }

    // The stored dates of a month: its first day, its last day (included) and the next month's
    // first day (the end of the half-open range).
    void month_ranges_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("end");
        // Farvardin has 31 days: 2024-03-20 plus 31 days gives the end, 2024-04-20, and the last
        // day is one before it.
        QTest::newRow("Farvardin 1403") << 1403 << 1 << "2024-03-20"
                                        << "2024-04-19"
                                        << "2024-04-20";
        QTest::newRow("Farvardin 1404") << 1404 << 1 << "2025-03-21"
                                        << "2025-04-20"
                                        << "2025-04-21";
        QTest::newRow("Mehr 1403, 30 days") << 1403 << 7 << "2024-09-22"
                                            << "2024-10-21"
                                            << "2024-10-22";
        // After month 12 the end has to roll over into month 1 of the next year: 2024-03-20 is
        // also the first day of Farvardin 1403 above.
        QTest::newRow("Esfand 1402, 29 days") << 1402 << 12 << "2024-02-20"
                                              << "2024-03-19"
                                              << "2024-03-20";
        // The leap day moves the end: 30 days from 2025-02-19 reach 2025-03-21, where 29 would
        // stop at 2025-03-20.
        QTest::newRow("Esfand 1403, leap, 30 days") << 1403 << 12 << "2025-02-19"
                                                    << "2025-03-20"
                                                    << "2025-03-21";
        QTest::newRow("Esfand 1450") << 1450 << 12 << "2072-02-20"
                                     << "2072-03-19"
                                     << "2072-03-20";
    }
    void month_ranges()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, end);
        const JalaliMonth range{year, month};
        QCOMPARE(range.first_stored(), first);
        QCOMPARE(range.last_stored(), last);
        QCOMPARE(range.end_stored(), end);
    }
};

QTEST_GUILESS_MAIN(JalaliMonthTest)
#include "test_jalali_month.moc"
