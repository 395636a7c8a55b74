#include "calculations/official_holidays.h"
#include "support/fixture.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <cstdlib>

using official_holidays::ProposedHoliday;

namespace {

// A holiday as "MM/DD name", the year left out so that one list serves every year.
QString day_and_name(const ProposedHoliday& holiday)
{
    return holiday.date.to_string().mid(5) + u' ' + holiday.name;
}

// The Gregorian days of each occurrence of the name, in order.
QList<QDate> days_of(const QList<ProposedHoliday>& holidays, const QString& name)
{
    QList<QDate> days;
    for (const ProposedHoliday& holiday : holidays)
        if (holiday.name == name)
            days.append(holiday.date.to_gregorian());
    return days;
}

// Every fixed holiday that a year can have, in date order.
const QStringList kAllFixed{
    "01/01 عید نوروز",
    "01/02 عید نوروز",
    "01/03 عید نوروز",
    "01/04 عید نوروز",
    "01/12 روز جمهوری اسلامی",
    "01/13 روز طبیعت",
    "02/11 روز جهانی کار و کارگر",
    "03/14 رحلت امام خمینی",
    "03/15 قیام ۱۵ خرداد",
    "11/22 پیروزی انقلاب اسلامی",
    "12/29 روز ملی شدن صنعت نفت ایران",
    "12/30 تعطیل پایان سال",
};

const QString kTasua = QStringLiteral("تاسوعای حسینی");
const QString kAshura = QStringLiteral("عاشورای حسینی");
const QString kSafar28 = QStringLiteral("رحلت رسول اکرم و شهادت امام حسن مجتبی");
const QString kSafarLast = QStringLiteral("شهادت امام رضا");
const QString kRabi8 = QStringLiteral("شهادت امام حسن عسکری");
const QString kRajab13 = QStringLiteral("ولادت امام علی");
const QString kRajab27 = QStringLiteral("مبعث رسول اکرم");
const QString kRamadan21 = QStringLiteral("شهادت حضرت علی");
const QString kFitr = QStringLiteral("عید سعید فطر");
const QString kFitr2 = QStringLiteral("تعطیل به مناسبت عید سعید فطر");
const QString kAdha = QStringLiteral("عید سعید قربان");
const QString kGhadir = QStringLiteral("عید سعید غدیر خم");

}  // namespace

class OfficialHolidaysTest : public TestFixture
{
    Q_OBJECT

public:
    OfficialHolidaysTest() : TestFixture(QDate(), Folder::None) {}

private Q_SLOTS:
    // 1403 is a leap year (30 Esfand is its last day), 1404 is not; labour day is there only
    // when asked for.
    void fixed_holidays_of_a_year_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("labour_day");
        QTest::addColumn<QStringList>("left_out");
        QTest::newRow("1403 leap, labour day") << 1403 << true << QStringList{};
        QTest::newRow("1403 leap, no labour day") << 1403 << false << QStringList{"02/11"};
        QTest::newRow("1404, labour day") << 1404 << true << QStringList{"12/30"};
        QTest::newRow("1404, no labour day") << 1404 << false << QStringList{"02/11", "12/30"};
    }
    void fixed_holidays_of_a_year()
    {
        QFETCH(int, year);
        QFETCH(bool, labour_day);
        QFETCH(QStringList, left_out);
        QStringList expected;
        for (const QString& holiday : kAllFixed)
            if (!left_out.contains(holiday.left(5)))
                expected.append(holiday);

        QStringList listed;
        for (const ProposedHoliday& holiday : official_holidays::fixed_holidays(year, labour_day)) {
            QCOMPARE(holiday.date.year(), year);
            QCOMPARE(holiday.kind, QStringLiteral("national"));
            QVERIFY(!holiday.estimated);
            listed.append(day_and_name(holiday));
        }
        QCOMPARE(listed, expected);
    }

    // The year's first and last Gregorian days, which are also the days of its first and last
    // fixed holiday (30 Esfand in the leap year, 29 Esfand in the other).
    void year_days_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("1403 leap") << 1403 << QDate(2024, 3, 20) << QDate(2025, 3, 20);
        QTest::newRow("1404") << 1404 << QDate(2025, 3, 21) << QDate(2026, 3, 20);
    }
    void year_days()
    {
        QFETCH(int, year);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const official_holidays::YearDays days = official_holidays::year_days(year);
        QCOMPARE(days.first, first);
        QCOMPARE(days.last, last);
        const QList<ProposedHoliday> fixed = official_holidays::fixed_holidays(year, true);
        QCOMPARE(fixed.first().date.to_gregorian(), first);
        QCOMPARE(fixed.last().date.to_gregorian(), last);
    }

    void a_year_out_of_range_has_none()
    {
        QVERIFY(official_holidays::fixed_holidays(0, true).isEmpty());
        QVERIFY(official_holidays::lunar_proposals(0).isEmpty());
        QVERIFY(official_holidays::lunar_proposals(10000).isEmpty());
    }

    // The official days of 1404; a proposal may miss one by a day, as a sighting can.
    void lunar_proposals_meet_the_official_days_of_1404_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("official");
        QTest::newRow("Eid al-Adha, 16 Khordad") << kAdha << QDate(2025, 6, 6);
        QTest::newRow("Ghadir, 24 Khordad") << kGhadir << QDate(2025, 6, 14);
        QTest::newRow("Tasua, 14 Tir") << kTasua << QDate(2025, 7, 5);
        QTest::newRow("Ashura, 15 Tir") << kAshura << QDate(2025, 7, 6);
        QTest::newRow("Fatima, 3 Azar")
            << QStringLiteral("شهادت حضرت فاطمه زهرا") << QDate(2025, 11, 24);
        QTest::newRow("13 Rajab, 13 Dey") << kRajab13 << QDate(2026, 1, 3);
        QTest::newRow("27 Rajab, 27 Dey") << kRajab27 << QDate(2026, 1, 17);
        QTest::newRow("15 Sha'ban, 15 Bahman")
            << QStringLiteral("ولادت حضرت قائم") << QDate(2026, 2, 4);
    }
    void lunar_proposals_meet_the_official_days_of_1404()
    {
        QFETCH(QString, name);
        QFETCH(QDate, official);
        const QList<QDate> days = days_of(official_holidays::lunar_proposals(1404), name);
        QCOMPARE(days.size(), 1);
        QVERIFY2(std::abs(days.first().daysTo(official)) <= 1,
                 qPrintable(days.first().toString(Qt::ISODate)));
    }

    // A lunar year is some eleven days shorter: in 1404, 21 Ramadan falls on Nowruz and again
    // in Esfand, a lunar year later. Every other occasion falls once, and all seventeen do.
    void an_occasion_near_nowruz_falls_twice_in_1404()
    {
        const QList<ProposedHoliday> proposals = official_holidays::lunar_proposals(1404);
        const QList<QDate> days = days_of(proposals, kRamadan21);
        QCOMPARE(days.size(), 2);
        QCOMPARE(days.first(), QDate(2025, 3, 21));
        QCOMPARE(JalaliDate::from_gregorian(days.last()).month(), 12);
        QSet<QString> names;
        for (const ProposedHoliday& holiday : proposals)
            names.insert(holiday.name);
        QCOMPARE(names.size(), 17);
    }

    // For every year the window offers: each proposal lies within the year, in date order,
    // estimated and religious; all seventeen occasions are there, one twice only a lunar year
    // apart; and occasions of one lunar year keep their distances (Ashura the day after Tasua,
    // Ghadir eight days after Eid al-Adha, the last of Safar one or two days after the 28th and
    // eight days before 8 Rabi' al-Awwal, so the day before its 1st whether Safar has 29 or 30).
    void lunar_proposals_of_every_year_data()
    {
        QTest::addColumn<int>("year");
        for (int year = 1400; year <= 1450; ++year)
            QTest::addRow("%d", year) << year;
    }
    void lunar_proposals_of_every_year()
    {
        QFETCH(int, year);
        const official_holidays::YearDays span = official_holidays::year_days(year);
        const QList<ProposedHoliday> proposals = official_holidays::lunar_proposals(year);
        QDate previous = span.first;
        QHash<QString, QList<QDate>> days_by_name;
        for (const ProposedHoliday& holiday : proposals) {
            const QDate day = holiday.date.to_gregorian();
            QVERIFY2(day >= previous && day <= span.last, qPrintable(holiday.date.to_string()));
            QVERIFY(holiday.estimated);
            QCOMPARE(holiday.kind, QStringLiteral("religious"));
            previous = day;
            days_by_name[holiday.name].append(day);
        }
        QCOMPARE(days_by_name.size(), 17);
        for (auto it = days_by_name.cbegin(); it != days_by_name.cend(); ++it) {
            QVERIFY2(it->size() <= 2, qPrintable(it.key()));
            if (it->size() == 2) {
                const qint64 apart = it->first().daysTo(it->last());
                QVERIFY2(apart >= 353 && apart <= 356, qPrintable(it.key()));
            }
        }

        // Each pair: the later occasion lies so many days after the earlier, when both fall
        // within the year.
        const struct
        {
            QString earlier;
            QString later;
            int least;
            int most;
        } distances[] = {{kTasua, kAshura, 1, 1},    {kSafar28, kSafarLast, 1, 2},
                         {kSafarLast, kRabi8, 8, 8}, {kRajab13, kRajab27, 14, 14},
                         {kFitr, kFitr2, 1, 1},      {kAdha, kGhadir, 8, 8},
                         {kRamadan21, kFitr, 9, 10}};
        for (const auto& pair : distances)
            for (const QDate& earlier : days_by_name.value(pair.earlier)) {
                if (earlier.addDays(pair.most) > span.last)
                    continue;
                bool found = false;
                for (const QDate& later : days_by_name.value(pair.later))
                    found = found || (earlier.daysTo(later) >= pair.least &&
                                      earlier.daysTo(later) <= pair.most);
                QVERIFY2(found, qPrintable(pair.earlier + u' ' + earlier.toString(Qt::ISODate)));
            }
    }
};

QTEST_GUILESS_MAIN(OfficialHolidaysTest)
#include "test_official_holidays.moc"
