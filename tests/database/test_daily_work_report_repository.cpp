/*
 * Tests saving, updating, reading and deleting a daily work report, which is one header row plus
 * one row per work group. The writer tests are table driven: a data row carries a function of type
 * Steps that calls the repository, and the test then compares a text dump of both tables with the
 * expected lines. Input records come from group, and group_line builds the dump line that such a
 * record must give, so the two have to change together. Further tests check the read side field by
 * field, difficult texts, and that a writer failing half way leaves both tables as they were.
 */
#include "database/daily_work_report_repository.h"
#include "database/database_error.h"
#include "records/stored_date.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

#include <functional>

using namespace daily_work_report_repository;

namespace {

const QString kDate = QStringLiteral("2026-09-04");

// Only the supervisor text depends on the group id, so group 30 gets "S30". The other label texts
// are fixed, and group_line repeats all of them literally.
GroupRecord group(qint64 work_group_id, const QString& status, int progress,
                  const QString& problems = QStringLiteral("p"),
                  const QString& description = QStringLiteral("d"))
{
    return GroupRecord{work_group_id,
                       QStringLiteral("سرپرست: S%1").arg(work_group_id),
                       QStringLiteral("اعضا: "),
                       QStringLiteral("ناحیههای فعالیت: A"),
                       QStringLiteral("شرح کار: W"),
                       status,
                       progress,
                       problems,
                       description};
}

// A save whose header then gets a fixed created_at, so that the dumps below can show it.
qint64 save(const TestProgramFolder& folder, qint64 plan_id, const QString& date,
            const QString& description, const QList<GroupRecord>& groups)
{
    // The id comes from the repository and is used at once to overwrite created_at, which would
    // otherwise differ from run to run and could not be compared.
    const qint64 id = save_full_daily_report(plan_id, date, description, groups);
    folder.execute("UPDATE daily_work_reports SET created_at = 'T0' WHERE id = ?", {id});
    return id;
}

// Every row of the two report tables, as SQL literals, so that null, '' and 0 differ.
QStringList report_tables(const TestProgramFolder& folder)
{
    // Headers come first as "R" lines, then group rows as "G" lines, both by id. Expected lists
    // must follow that order, and the ids in them show in which order the rows were inserted.
    QStringList lines;
    for (const Row& row : folder.query(
             "SELECT 'R', id, quote(work_plan_id), quote(report_date),"
             " quote(general_description), quote(created_at) FROM daily_work_reports ORDER BY id"))
        lines.append(field_texts(row).join(u'|'));
    for (const Row& row :
         folder.query("SELECT 'G', id, report_id, quote(work_group_id), quote(supervisor_name),"
                      " quote(members), quote(areas), quote(work_description), quote(status),"
                      " quote(progress_percent), quote(problems), quote(description)"
                      " FROM daily_work_report_groups ORDER BY id"))
        lines.append(field_texts(row).join(u'|'));
    return lines;
}

// Builds the "G" line for a record made by group. The status and the fixed texts get their SQL
// quotes from the pattern, but problems and description are put in as they are, so the caller
// passes them already quoted: "''" stands for an empty text. Progress has no quotes because
// quote() prints an integer bare, so a number stored as text would not match.
QString group_line(int id, int report_id, int work_group_id, const QString& status, int progress,
                   const QString& problems = QStringLiteral("'p'"),
                   const QString& description = QStringLiteral("'d'"))
{
    // The group id fills both places marked %3, its own column and the supervisor text. The last
    // two texts go in with one arg call, so a percent sign in problems is not taken for a
    // placeholder.
    return QStringLiteral(
               "G|%1|%2|%3|'سرپرست: S%3'|'اعضا: '|'ناحیههای فعالیت: A'|'شرح کار: W'|'%4'|%5|%6|%7")
        .arg(id)
        .arg(report_id)
        .arg(work_group_id)
        .arg(status)
        .arg(progress)
        .arg(problems, description);
}

const QString kDone = QStringLiteral("انجام شد");
const QString kGoing = QStringLiteral("در حال انجام");

using Steps = std::function<void(const TestProgramFolder&)>;

}  // namespace

// Qt Test keeps column values by their meta type, which is why Steps is declared here for
// addColumn and QFETCH. The macro has to stand outside any namespace, though the alias itself
// lives in the unnamed one.
Q_DECLARE_METATYPE(Steps)

class DailyWorkReportRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:

    // Each row runs on the tables as the fixture leaves them, so the expected ids count from 1.
    // Reports and group rows are numbered separately.
    void writers_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("save without groups stores the header only")
            << Steps([](const TestProgramFolder& f) { save(f, 7, kDate, "day", {}); })
            << QStringList{"R|1|7|'2026-09-04'|'day'|'T0'"};
        // The group ids 30, 10, 20 are deliberately unsorted: row ids 1, 2, 3 must follow the list
        // and not the group ids.
        QTest::newRow("group rows in list order, whatever their group ids")
            << Steps([](const TestProgramFolder& f) {
                   save(f, 7, kDate, "day",
                        {group(30, kDone, 100), group(10, kGoing, 40), group(20, kDone, 5)});
               })
            << QStringList{"R|1|7|'2026-09-04'|'day'|'T0'", group_line(1, 1, 30, kDone, 100),
                           group_line(2, 1, 10, kGoing, 40), group_line(3, 1, 20, kDone, 5)};
        QList<GroupRecord> many;
        QStringList many_lines{"R|1|7|'2026-09-04'|'day'|'T0'"};
        // Group ids fall from 999 to 880 while row ids rise from 1 to 120, so any reordering shows
        // up. The remainder keeps progress within 0 to 100: row 100 has 100, row 101 has 0 and row
        // 120 has 19.
        for (int i = 1; i <= 120; ++i) {
            many.append(group(1000 - i, kDone, i % 101));
            many_lines.append(group_line(i, 1, 1000 - i, kDone, i % 101));
        }
        // The list is captured by value because the function runs in writers(), after this local
        // variable is gone.
        QTest::newRow("more groups than one statement takes, in order")
            << Steps([many](const TestProgramFolder& f) { save(f, 7, kDate, "day", many); })
            << many_lines;
        // Plan id, group id and progress are all 0 and three of the texts are empty. The dump must
        // show 0 and '' here, where a value turned into null would print as NULL.
        QTest::newRow("zeros and empty texts stay zeros and empty texts")
            << Steps([](const TestProgramFolder& f) {
                   save(f, 0, kDate, "", {group(0, "", 0, "", "")});
               })
            << QStringList{"R|1|0|'2026-09-04'|''|'T0'", group_line(1, 1, 0, "", 0, "''", "''")};
        // Date, plan and created_at are not arguments of the update, so they must survive it. The
        // first two group rows had ids 1 and 2; the replacement is expected as 3, not as a reused
        // 1.
        QTest::newRow("update keeps the header and replaces the group rows")
            << Steps([](const TestProgramFolder& f) {
                   const qint64 id =
                       save(f, 7, kDate, "day", {group(10, kDone, 1), group(11, kDone, 2)});
                   update_full_daily_report(id, "new day", {group(12, kGoing, 60)});
               })
            << QStringList{"R|1|7|'2026-09-04'|'new day'|'T0'", group_line(3, 1, 12, kGoing, 60)};
        QTest::newRow("update with no groups removes them all")
            << Steps([](const TestProgramFolder& f) {
                   update_full_daily_report(save(f, 7, kDate, "day", {group(10, kDone, 1)}), "",
                                            {});
               })
            << QStringList{"R|1|7|'2026-09-04'|''|'T0'"};
        // Row 2 belonged to the second report and is replaced by row 3, while row 1 of the first
        // report stays.
        QTest::newRow("update touches only its own report")
            << Steps([](const TestProgramFolder& f) {
                   save(f, 7, kDate, "a", {group(10, kDone, 1)});
                   const qint64 other = save(f, 8, "2026-09-05", "b", {group(20, kDone, 2)});
                   update_full_daily_report(other, "b2", {group(21, kGoing, 3)});
               })
            << QStringList{"R|1|7|'2026-09-04'|'a'|'T0'", "R|2|8|'2026-09-05'|'b2'|'T0'",
                           group_line(1, 1, 10, kDone, 1), group_line(3, 2, 21, kGoing, 3)};
        // Id 99 does not exist. The call must neither fail nor remove the group rows of report 1,
        // even though its own list is empty.
        QTest::newRow("update of an unknown id changes nothing")
            << Steps([](const TestProgramFolder& f) {
                   save(f, 7, kDate, "day", {group(10, kDone, 1)});
                   update_full_daily_report(99, "x", {});
               })
            << QStringList{"R|1|7|'2026-09-04'|'day'|'T0'", group_line(1, 1, 10, kDone, 1)};
        // The second report's group row keeps id 3, because rows 1 and 2 went to the deleted
        // report.
        QTest::newRow("delete removes the report and its rows only")
            << Steps([](const TestProgramFolder& f) {
                   const qint64 id =
                       save(f, 7, kDate, "a", {group(10, kDone, 1), group(11, kDone, 2)});
                   save(f, 8, "2026-09-05", "b", {group(20, kDone, 2)});
                   delete_daily_report(id);
               })
            << QStringList{"R|2|8|'2026-09-05'|'b'|'T0'", group_line(3, 2, 20, kDone, 2)};
        QTest::newRow("delete of an unknown id changes nothing")
            << Steps([](const TestProgramFolder& f) {
                   save(f, 7, kDate, "a", {group(10, kDone, 1)});
                   delete_daily_report(99);
               })
            << QStringList{"R|1|7|'2026-09-04'|'a'|'T0'", group_line(1, 1, 10, kDone, 1)};
    }

    void writers()
    {
        QFETCH(Steps, steps);
        QFETCH(QStringList, expected);
        steps(*folder);
        QCOMPARE(report_tables(*folder), expected);
    }

    void reads_a_report_by_column_name()
    {
        // A date without a report gives an empty result, which is checked before the first save
        // and again at the end for another date.
        QVERIFY(!get_daily_report(kDate));
        const qint64 id = save(*folder, 7, kDate, "day", {});
        auto read = get_daily_report(kDate);
        QVERIFY(read);
        QCOMPARE(read->id, id);
        QCOMPARE(read->work_plan_id, 7);
        QCOMPARE(stored_date::text(read->report_date), kDate);
        QCOMPARE(read->general_description, QStringLiteral("day"));
        QCOMPARE(read->created_at, QStringLiteral("T0"));
        QVERIFY(read->groups.isEmpty());

        // Group 30 is listed before group 10, so the checks below show that groups are read in
        // stored order and not by group id. It also carries progress 0 and an empty problems text,
        // the two values most easily confused with null.
        update_full_daily_report(id, "day", {group(30, kGoing, 0, "", "x"), group(10, kDone, 100)});
        read = get_daily_report(kDate);
        QVERIFY(read);
        QCOMPARE(read->groups.size(), 2);
        const WorkReportEntry& first = read->groups.first();
        QCOMPARE(first.report_id, id);
        QCOMPARE(first.work_group_id, 30);
        QCOMPARE(first.supervisor_name, QStringLiteral("سرپرست: S30"));
        QCOMPARE(first.members, QStringLiteral("اعضا: "));
        QCOMPARE(first.areas, QStringLiteral("ناحیههای فعالیت: A"));
        QCOMPARE(first.work_description, QStringLiteral("شرح کار: W"));
        QCOMPARE(first.status, kGoing);
        QCOMPARE(first.progress_percent, 0);
        QCOMPARE(first.problems, QString(""));
        // An empty QString and a null QString compare equal, so the comparison above cannot tell
        // them apart and this check is needed.
        QVERIFY(!first.problems.isNull());
        // 0 and the empty text are stored as such, never as null.
        QCOMPARE(folder
                     ->scalar("SELECT typeof(progress_percent) || ' ' || typeof(problems)"
                              " FROM daily_work_report_groups WHERE id = ?",
                              {first.id})
                     .toString(),
                 QStringLiteral("integer text"));
        QCOMPARE(first.description, QStringLiteral("x"));
        QVERIFY(first.id < read->groups[1].id);
        QCOMPARE(read->groups[1].work_group_id, 10);
        QVERIFY(!get_daily_report("2026-09-05"));
    }

    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }

    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // The same text goes into all seven text fields of the group and, below, into the header's
        // description. Only the group id 5 and progress 50 are fixed.
        GroupRecord record{5, text, text, text, text, text, 50, text, text};
        const qint64 id = save_full_daily_report(1, kDate, text, {record});
        // The first pass reads what the save wrote and then updates with the same values; the
        // second pass reads what that update wrote. Both write paths are thus covered by one loop.
        for (int pass = 0; pass < 2; ++pass) {
            const auto read = get_daily_report(kDate);
            QVERIFY(read);
            QCOMPARE(read->general_description, text);
            const WorkReportEntry& group = read->groups.first();
            for (const QString& field :
                 {group.supervisor_name, group.members, group.areas, group.work_description,
                  group.status, group.problems, group.description})
                QCOMPARE(field, text);
            update_full_daily_report(id, text, {record});
        }
    }

    // A statement that fails half way leaves everything as it was before the call.
    void failed_writer_changes_nothing_data()
    {
        QTest::addColumn<Steps>("call");
        QTest::addColumn<QString>("failure");
        // Group 66 is the one refused by the trigger that the test creates. It comes last, so the
        // header and two acceptable groups precede it and must not remain either.
        QTest::newRow("save: third group row refused") << Steps([](const TestProgramFolder&) {
            save_full_daily_report(7, "2026-09-05", "x",
                                   {group(1, kDone, 1), group(2, kDone, 2), group(66, kDone, 3)});
        }) << QStringLiteral("row refused");
        // Report 1 is the one saved by the test before this call. Its old rows for groups 10 and
        // 11 and its description "day" must all be back after the refusal.
        QTest::newRow("update: a new row refused after the old ones were deleted")
            << Steps([](const TestProgramFolder&) {
                   update_full_daily_report(1, "changed",
                                            {group(3, kDone, 3), group(66, kDone, 4)});
               })
            << QStringLiteral("row refused");
        QTest::newRow("delete: header refused after its rows were deleted")
            << Steps([](const TestProgramFolder& f) {
                   // This trigger is made inside the step, so it exists for this data row only.
                   // Creating it touches neither table's rows, and the dump taken earlier stays a
                   // valid reference.
                   f.execute("CREATE TRIGGER keep_header BEFORE DELETE ON daily_work_reports"
                             " BEGIN SELECT RAISE(ABORT, 'header kept'); END");
                   delete_daily_report(1);
               })
            << QStringLiteral("header kept");
    }

    void failed_writer_changes_nothing()
    {
        QFETCH(Steps, call);
        QFETCH(QString, failure);
        save(*folder, 7, kDate, "day", {group(10, kDone, 1), group(11, kGoing, 2)});
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves earlier ones of
        // the same transaction in place. The writer itself therefore has to roll back for the
        // tables to match the dump.
        folder->execute(
            "CREATE TRIGGER refuse_66 BEFORE INSERT ON daily_work_report_groups"
            " WHEN NEW.work_group_id = 66 BEGIN SELECT RAISE(ABORT, 'row refused'); END");
        const QStringList before = report_tables(*folder);
        // Checks the text as well as the fact of the failure, so that a call failing for some
        // other reason does not pass as the expected refusal.
        QCOMPARE(database_failure([&] { call(*folder); }), failure);
        QCOMPARE(report_tables(*folder), before);
    }
};

QTEST_GUILESS_MAIN(DailyWorkReportRepositoryTest)
#include "test_daily_work_report_repository.moc"
