/*
 * Checks how format_minutes turns a QVariant holding a number of minutes into hours and minutes.
 * The rows cover a null value, numbers held as int, 64-bit integer or text, negative values and
 * both ends of the 64-bit range.
 */
#include "calculations/minutes_text.h"

#include <QTest>

#include <limits>

class MinutesTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_minutes_data()
    {
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant() << "00:00";
        QTest::newRow("zero") << QVariant(0) << "00:00";
        QTest::newRow("59") << QVariant(59) << "00:59";
        QTest::newRow("60") << QVariant(60) << "01:00";
        QTest::newRow("75") << QVariant(75) << "01:15";
        // Hours run on past 24 and past two digits: 6000 / 60 = 100.
        QTest::newRow("hundred hours") << QVariant(6000) << "100:00";
        QTest::newRow("stored as 64-bit") << QVariant(qlonglong(9600)) << "160:00";
        QTest::newRow("stored as text") << QVariant(QStringLiteral("125")) << "02:05";
        // Below zero the hours are floored, so the minutes part stays between 0 and 59.
        QTest::newRow("minus one") << QVariant(-1) << "-1:59";
        // -61 / 60 floors to -2 hours, and -61 + 120 leaves 59 minutes.
        QTest::newRow("minus an hour and one") << QVariant(-61) << "-2:59";
        QTest::newRow("minus ten hours") << QVariant(-600) << "-10:00";
        QTest::newRow("ten thousand hours") << QVariant(qlonglong(600000) + 5) << "10000:05";
        QTest::newRow("largest") << QVariant(std::numeric_limits<qlonglong>::max())
                                 << "153722867280912930:07";
        // The smallest value has no positive counterpart in 64 bits, so a result made by negating
        // first would overflow here.
        QTest::newRow("smallest") << QVariant(std::numeric_limits<qlonglong>::min())
                                  << "-153722867280912931:52";
    }

    void format_minutes()
    {
        QFETCH(QVariant, minutes);
        QFETCH(QString, text);
        QCOMPARE(minutes_text::format_minutes(minutes), text);
    }
};

QTEST_GUILESS_MAIN(MinutesTextTest)
#include "test_minutes_text.moc"
