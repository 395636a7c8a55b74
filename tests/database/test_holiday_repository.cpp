/*
 * Tests the official holidays store: reading a date range, adding one or several, updating,
 * deleting, and shifting estimated holidays by days. Results are compared as text lines, either
 * without ids from a range read or with ids straight from the table. The last test closes a month
 * and runs each writer against dates in it and right beside it, expecting either one fixed refusal
 * with the table unchanged or no failure and a changed table.
 */
#include "database/database_error.h"
#include "database/holiday_repository.h"
#include "database/month_lock_repository.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/month_refusal.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

#include <functional>

using holiday_repository::Holiday;

namespace {

// Aban 1405, 23 October to 21 November 2026, closed in the refusal tests.
const month_lock_repository::Month kAban{1405, 8, QStringLiteral("آبان 1405"),
                                         QStringLiteral("2026-10-23"),
                                         QStringLiteral("2026-11-21")};
// Contains the same month label as kAban, so the two texts have to be changed together.
const QString kRefusal =
    QStringLiteral("ماه آبان 1405 بسته شده است. برای تغییر، ابتدا آن را باز کنید.");
const QString kInAban = QStringLiteral("2026-11-01");
// These three dates sit on the edges of the closed month: its last day, the day after it and the
// day before it. An edge wrong by one day makes a refusal case fail.
const QString kLastOfAban = QStringLiteral("2026-11-21");
const QString kFirstOfAzar = QStringLiteral("2026-11-22");
const QString kLastOfMehr = QStringLiteral("2026-10-22");

Holiday holiday(const QString& date, const QString& name, bool estimated = false,
                const QString& kind = QStringLiteral("religious"))
{
    // The id is 0 because a new holiday has none yet; add_holiday returns the stored one.
    return Holiday{0, date, name, kind, estimated};
}

// Each holiday as "date|name|kind|estimated", in the order given.
QStringList texts(const QList<Holiday>& holidays)
{
    // Ids are left out so that expected lists need not know them. All four values go in with one
    // arg call, so a name holding something like "%1" is not filled in a second time.
    QStringList lines;
    for (const Holiday& h : holidays)
        lines.append(QStringLiteral("%1|%2|%3|%4")
                         .arg(h.holiday_date, h.name, h.kind, QString::number(h.estimated)));
    return lines;
}

// Every stored holiday as "id|date|name|kind|estimated", by id.
QStringList stored(const TestProgramFolder& folder)
{
    QStringList lines;
    // The line depends on the table's own column order, so a column added or moved in
    // official_holidays changes what the tests must expect.
    for (const Row& row : folder.query("SELECT * FROM official_holidays ORDER BY id"))
        lines.append(field_texts(row).join(u'|'));
    return lines;
}

}  // namespace

class HolidayRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    // A range reads its two end days and what lies between, by date and, on one date, in the
    // order added: two holidays on one day are both kept.
    void a_range_reads_by_date_then_as_added()
    {
        // The holidays are added out of date order, so the sorted result cannot come from
        // insertion order. 20 and 31 March lie one day outside the range and must be missing,
        // while 21 and 30 March are its ends and must be read.
        for (const Holiday& h :
             {holiday("2025-04-02", "سیزده", false, "national"),
              holiday("2025-03-31", "after the range"), holiday("2025-03-21", "first", true),
              holiday("2025-03-30", "last"),
              holiday("2025-03-21", "second on one day", false, "declared"),
              holiday("2025-03-20", "before the range")})
            QVERIFY(holiday_repository::add_holiday(h) > 0);
        const QList<Holiday> read =
            holiday_repository::get_holidays_between("2025-03-21", "2025-03-30");
        QCOMPARE(texts(read), QStringList({"2025-03-21|first|religious|1",
                                           "2025-03-21|second on one day|declared|0",
                                           "2025-03-30|last|religious|0"}));
        QVERIFY(read[0].id < read[1].id);
        QVERIFY(holiday_repository::get_holidays_between("2025-05-01", "2025-05-31").isEmpty());
    }

    void a_name_reads_back_as_stored_data() { add_hostile_text_rows(); }
    void a_name_reads_back_as_stored()
    {
        QFETCH(QString, text);
        const qint64 id = holiday_repository::add_holiday(holiday("2025-06-06", text));
        // Using one date as both ends reads exactly that day.
        const QList<Holiday> read =
            holiday_repository::get_holidays_between("2025-06-06", "2025-06-06");
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].id, id);
        QCOMPARE(read[0].name, text);
    }

    // A holiday whose date already holds one of the same name is left out, also one repeated
    // within the same call; the same name on another day, or another name on the same day,
    // is added.
    void adding_several_skips_a_date_and_name_already_there()
    {
        // This row is estimated and religious. The call below offers the same date and name as
        // national and confirmed, and the expected "religious|1" shows that the existing row is
        // kept, not overwritten.
        holiday_repository::add_holiday(holiday("2025-06-06", "قربان", true));
        // Of the four, the first is already stored and the last repeats the third, so two are
        // added and the result is 2.
        const int added = holiday_repository::add_holidays(
            {holiday("2025-06-06", "قربان", false, "national"), holiday("2025-06-06", "other"),
             holiday("2025-06-07", "قربان"), holiday("2025-06-07", "قربان")});
        QCOMPARE(added, 2);
        QCOMPARE(texts(holiday_repository::get_holidays_between("2025-06-01", "2025-06-30")),
                 QStringList({"2025-06-06|قربان|religious|1", "2025-06-06|other|religious|0",
                              "2025-06-07|قربان|religious|0"}));
        QCOMPARE(holiday_repository::add_holidays({}), 0);
    }

    // An update overwrites the four fields of that holiday only; a delete removes that one
    // only; an unknown id changes nothing either way.
    void update_and_delete_touch_that_holiday_only()
    {
        const qint64 first = holiday_repository::add_holiday(holiday("2025-06-06", "a", true));
        const qint64 second = holiday_repository::add_holiday(holiday("2025-06-06", "b", true));
        holiday_repository::update_holiday({first, "2025-06-07", "c", "declared", false});
        // Only two holidays exist, so second + 100 is an id that no row has. The same id is used
        // for the delete below.
        holiday_repository::update_holiday({second + 100, "2025-06-08", "d", "national", false});
        QCOMPARE(stored(*folder),
                 QStringList({QString::number(first) + "|2025-06-07|c|declared|0",
                              QString::number(second) + "|2025-06-06|b|religious|1"}));

        holiday_repository::delete_holiday(second + 100);
        holiday_repository::delete_holiday(first);
        QCOMPARE(stored(*folder),
                 QStringList({QString::number(second) + "|2025-06-06|b|religious|1"}));
    }

    // Estimated holidays within the range move by the day, across the end of a month; confirmed
    // ones and those outside the range stay.
    void a_shift_moves_estimated_holidays_of_the_range_only_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("expected");
        // One day back takes 31 March to 30 March and 30 April to 29 April. "before" and "after"
        // are estimated too, but lie one day outside the range and stay.
        QTest::newRow("a day earlier")
            << -1
            << QStringList{"2025-03-20|before|religious|1", "2025-03-30|estimated|religious|1",
                           "2025-04-01|confirmed|religious|0", "2025-04-29|last day|religious|1",
                           "2025-05-01|after|religious|1"};
        // One day on crosses the month end both times: 31 March becomes 1 April and 30 April
        // becomes 1 May. Each then shares its date with a holiday that stayed and is listed ahead
        // of it, having been added earlier.
        QTest::newRow("a day later")
            << 1
            << QStringList{"2025-03-20|before|religious|1", "2025-04-01|estimated|religious|1",
                           "2025-04-01|confirmed|religious|0", "2025-05-01|last day|religious|1",
                           "2025-05-01|after|religious|1"};
    }
    void a_shift_moves_estimated_holidays_of_the_range_only()
    {
        QFETCH(int, days);
        QFETCH(QStringList, expected);
        holiday_repository::add_holidays(
            {holiday("2025-03-20", "before", true), holiday("2025-03-31", "estimated", true),
             holiday("2025-04-01", "confirmed", false), holiday("2025-04-30", "last day", true),
             holiday("2025-05-01", "after", true)});
        // The return value counts the holidays moved: "estimated" and "last day". The range's last
        // day, 30 April, is included, and a holiday may be moved beyond it.
        QCOMPARE(holiday_repository::shift_estimated_holidays("2025-03-21", "2025-04-30", days), 2);
        QCOMPARE(texts(holiday_repository::get_holidays_between("2025-01-01", "2025-12-31")),
                 expected);
    }

    // Every writer refuses a date in a closed month, an old or a new one, and leaves every
    // holiday as it was; a day either side of the month is not refused.
    void writers_refuse_a_closed_month_data()
    {
        // The text in this column is the key under which the test finds the call to make, so it
        // must match a key of the writers table exactly.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("add in it") << "add in" << true;
        QTest::newRow("add the day after it") << "add after" << false;
        QTest::newRow("add several, one in it") << "add several" << true;
        QTest::newRow("edit one in it") << "edit from" << true;
        QTest::newRow("edit one into it") << "edit into" << true;
        QTest::newRow("delete one in it") << "delete" << true;
        QTest::newRow("shift one in it") << "shift in" << true;
        QTest::newRow("shift one into it") << "shift into" << true;
        QTest::newRow("shift one out of the day before it") << "shift before" << false;
    }
    void writers_refuse_a_closed_month()
    {
        QFETCH(QString, writer);
        QFETCH(bool, refused);
        // The three holidays have to be stored before the month is closed, because adding the one
        // inside it would be refused afterwards. They are estimated so that the shift cases have
        // something to move.
        const qint64 in_aban = holiday_repository::add_holiday(holiday(kInAban, "in", true));
        const qint64 after = holiday_repository::add_holiday(holiday(kFirstOfAzar, "after", true));
        holiday_repository::add_holiday(holiday(kLastOfMehr, "before", true));
        month_lock_repository::close_month(kAban);
        const QStringList before = stored(*folder);

        // The lambdas only describe the calls; a single one of them runs per data row. Those that
        // need an id capture it from the holidays added above.
        const QHash<QString, std::function<void()>> writers{
            {"add in", [] { holiday_repository::add_holiday(holiday(kLastOfAban, "new")); }},
            {"add after", [] { holiday_repository::add_holiday(holiday(kFirstOfAzar, "new")); }},
            {"add several",
             [] {
                 // The first holiday is on an open day and the second in the closed month. The
                 // unchanged table shows that the first is not kept when the second is refused.
                 holiday_repository::add_holidays(
                     {holiday(kFirstOfAzar, "new"), holiday(kLastOfAban, "new")});
             }},
            {"edit from",
             [&] {
                 // The new date, 22 November, is open, so the refusal has to come from the
                 // holiday's old date. The next case is the reverse: an open old date and a closed
                 // new one.
                 holiday_repository::update_holiday(
                     {in_aban, kFirstOfAzar, "x", "national", false});
             }},
            {"edit into",
             [&] {
                 holiday_repository::update_holiday({after, kLastOfAban, "x", "national", false});
             }},
            {"delete", [&] { holiday_repository::delete_holiday(in_aban); }},
            {"shift in", [] { holiday_repository::shift_estimated_holidays(kInAban, kInAban, 1); }},
            {"shift into",
             [] { holiday_repository::shift_estimated_holidays(kFirstOfAzar, kFirstOfAzar, -1); }},
            {"shift before",
             [] { holiday_repository::shift_estimated_holidays(kLastOfMehr, kLastOfMehr, -1); }},
        };
        // A mistyped key would make value() return an empty function, so the lookup is checked
        // first.
        QVERIFY(writers.contains(writer));
        const QString failure = refusal_of(writers.value(writer));
        if (refused) {
            QCOMPARE(failure, kRefusal);
            QCOMPARE(stored(*folder), before);
        } else {
            QCOMPARE(failure, QStringLiteral("(no failure)"));
            // An allowed writer must also have had an effect; a call that silently did nothing
            // would otherwise pass.
            QVERIFY(stored(*folder) != before);
        }
    }
};

QTEST_GUILESS_MAIN(HolidayRepositoryTest)
#include "test_holiday_repository.moc"
