/*
 * Checks that a closed month refuses changes to attendance, work plans and daily reports, and that
 * months can be closed, listed and reopened. One data table pairs each writer with the step that
 * arranges the day it needs, and two tests run through it: one closes the month beforehand, the
 * other lets a second SQLite connection commit the close while the writer waits. Both dump the
 * dated tables as text before and after a write, so a refusal counts only when the rows stayed as
 * they were. Rows are arranged before the month is closed.
 */
#include "database/attendance_repository.h"
#include "database/daily_work_report_repository.h"
#include "database/database_error.h"
#include "database/month_lock_repository.h"
#include "database/work_plan_repository.h"
#include "support/fixture.h"
#include "support/month_refusal.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

using month_lock_repository::Month;

namespace {

// Aban 1405: 23 October to 21 November 2026.
const Month kAban{1405, 8, QStringLiteral("آبان 1405"), QStringLiteral("2026-10-23"),
                  QStringLiteral("2026-11-21")};
// Begins the day after kAban ends, so kDayAfter lies in this month. writers() must leave it open,
// because it expects a write on that day to go through.
const Month kAzar{1405, 9, QStringLiteral("آذر 1405"), QStringLiteral("2026-11-22"),
                  QStringLiteral("2026-12-21")};

// Compared as a whole text, so the title in it has to stay the same as kAban's.
const QString kRefusal =
    QStringLiteral("ماه آبان 1405 بسته شده است. برای تغییر، ابتدا آن را باز کنید.");

// The days either side of Aban's edges: the first two lie in it, the last two do not.
const QString kFirstDay = QStringLiteral("2026-10-23");
const QString kLastDay = QStringLiteral("2026-11-21");
const QString kDayBefore = QStringLiteral("2026-10-22");
const QString kDayAfter = QStringLiteral("2026-11-22");
// writers() arranges all four days while no month is closed, then tries the writer on each side of
// the edges.
const QStringList kDays{kFirstDay, kLastDay, kDayBefore, kDayAfter};

// Every row of every dated table, so that any change a writer makes shows.
QStringList dated_tables(const TestProgramFolder& folder)
{
    // Each line is the table's name and the row's fields joined by '|', so equal rows of two
    // tables still differ. Ordering by id makes two dumps comparable line by line.
    QStringList lines;
    // month_locks is left out on purpose: one test closes the month between its two dumps, and
    // that row would make them differ. A new dated table has to be added here, or a change in it
    // goes unseen.
    for (const char* table : {"attendance", "work_plans", "work_groups", "work_group_members",
                              "work_group_areas", "daily_work_reports", "daily_work_report_groups"})
        for (const Row& row :
             folder.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table))))
            lines.append(QLatin1String(table) + u'|' + field_texts(row).join(u'|'));
    return lines;
}

// What a day holds before a writer acts on it: person 1's attendance, a plan of one group
// with a member and an area, and the day's report with one row for that group; the plan and
// the report only where asked (a writer that makes them needs a day without them).
void arrange_day(const TestProgramFolder& folder, const QString& date, bool plan = true,
                 bool report = true)
{
    // Written whatever the flags say, since every arranged day has person 1 present.
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                   " VALUES (1, ?, 'present')",
                   {date});
    // The report hangs on the plan, so without a plan there is no report either, even when report
    // is true.
    if (!plan)
        return;
    // The id is kept because the report's row below has to point at this very group.
    const qint64 group = folder.add_plan_group(date, 1, 1, "کار", {1}, {1});
    if (!report)
        return;
    // The plan's id is taken from its date, so this inserts nothing unless the plan is already
    // there.
    folder.execute("INSERT INTO daily_work_reports (work_plan_id, report_date, general_description)"
                   " SELECT id, plan_date, 'روز' FROM work_plans WHERE plan_date = ?",
                   {date});
    // The first placeholder is the group in the select list, the second the date in the condition;
    // the bound values follow that order.
    folder.execute("INSERT INTO daily_work_report_groups (report_id, work_group_id, status)"
                   " SELECT id, ?, 'انجام شد' FROM daily_work_reports WHERE report_date = ?",
                   {group, date});
}

// The query must have a single placeholder, which takes the date. The writers look ids up this way
// when they run, since the same writer acts on several days whose rows have different ids.
qint64 id_on(const TestProgramFolder& folder, const char* sql, const QString& date)
{
    return folder.scalar(QString::fromUtf8(sql), {date}).toLongLong();
}

qint64 attendance_on(const TestProgramFolder& f, const QString& date)
{
    return id_on(f, "SELECT id FROM attendance WHERE attendance_date = ?", date);
}
qint64 plan_on(const TestProgramFolder& f, const QString& date)
{
    return id_on(f, "SELECT id FROM work_plans WHERE plan_date = ?", date);
}
qint64 group_on(const TestProgramFolder& f, const QString& date)
{
    // A group has no date of its own and is found through its plan. An arranged day has one group,
    // so the answer is unambiguous.
    return id_on(f,
                 "SELECT g.id FROM work_groups g JOIN work_plans p ON p.id = g.work_plan_id"
                 " WHERE p.plan_date = ?",
                 date);
}
qint64 report_on(const TestProgramFolder& f, const QString& date)
{
    return id_on(f, "SELECT id FROM daily_work_reports WHERE report_date = ?", date);
}

// The status differs from the arranged 'present', so saving this record for person 1 shows in the
// dump.
attendance_repository::DayRecord day_record(qint64 person)
{
    attendance_repository::DayRecord record;
    record.personnel_id = person;
    record.status = QStringLiteral("absent");
    return record;
}

// Status and progress differ from the arranged row, so that an update with these rows cannot leave
// the dump unchanged.
QList<daily_work_report_repository::GroupRecord> report_rows(qint64 group)
{
    daily_work_report_repository::GroupRecord row;
    row.work_group_id = group;
    row.status = QStringLiteral("در حال انجام");
    row.progress_percent = 40;
    return {row};
}

// A step on a date: arranging its rows, or a writer of dated rows acting on them.
using DayStep = std::function<void(const TestProgramFolder&, const QString& date)>;

const DayStep kWholeDay = [](const TestProgramFolder& f, const QString& d) { arrange_day(f, d); };
// Leaves only the attendance record, for the writer that makes the plan itself.
const DayStep kNoPlan = [](const TestProgramFolder& f, const QString& d) {
    arrange_day(f, d, false, false);
};
// Leaves the plan and its group, which the report to be saved refers to.
const DayStep kNoReport = [](const TestProgramFolder& f, const QString& d) {
    arrange_day(f, d, true, false);
};

// Runs SQL on the file through a connection of its own, as another program would.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        // A statement that meets another connection's lock waits up to 10 seconds for it instead
        // of failing at once as busy.
        sqlite3_busy_timeout(db_, 10000);
    }
    // Closing rolls back a transaction still open, so a test that stops between BEGIN and COMMIT
    // leaves no lock on the file.
    ~OtherProgram() { sqlite3_close(db_); }
    // The object owns the connection; a copy would close the same handle a second time.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // False stands for any error, a wait for the lock that ran out included.
    bool run(const char* sql)
    {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

// Lets QTest carry the steps through its data table, where addColumn and QFETCH need a registered
// type. The macro has to stand outside any namespace, after the alias.
Q_DECLARE_METATYPE(DayStep)

class MonthLockRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void close_and_reopen()
    {
        using namespace month_lock_repository;
        QVERIFY(get_closed_months().isEmpty());
        // Closed in calendar order, so a list in order of insertion would fail the latest-first
        // check below.
        close_month(kAban);
        close_month(kAzar);
        QVERIFY(is_month_closed(1405, 8));
        QVERIFY(is_month_closed(1405, 9));
        // The month before in the same year and the same month a year earlier: both year and month
        // have to match.
        QVERIFY(!is_month_closed(1405, 7));
        QVERIFY(!is_month_closed(1404, 8));

        const QList<ClosedMonth> closed = get_closed_months();
        QCOMPARE(closed.size(), 2);
        QCOMPARE(closed[0].month.title, kAzar.title);  // latest first
        QCOMPARE(closed[1].month.year, 1405);
        QCOMPARE(closed[1].month.month, 8);
        QCOMPARE(closed[1].month.title, kAban.title);
        QCOMPARE(closed[1].month.first_day, kAban.first_day);
        QCOMPARE(closed[1].month.last_day, kAban.last_day);
        QVERIFY(!closed[1].closed_at.isEmpty());

        // Closing again keeps the first close and its time.
        folder->execute("UPDATE month_locks SET closed_at = 'T0'");
        // The marker 'T0' shows a rewrite even if both closes fall in the same instant, which
        // comparing real times could miss.
        close_month(kAban);
        QCOMPARE(folder->scalar("SELECT count(*) FROM month_locks").toInt(), 2);
        QCOMPARE(folder->scalar("SELECT closed_at FROM month_locks WHERE month = 8").toString(),
                 QStringLiteral("T0"));

        // Takes away this month's lock only; Azar has to stay closed.
        reopen_month(1405, 8);
        QVERIFY(!is_month_closed(1405, 8));
        QVERIFY(is_month_closed(1405, 9));
        reopen_month(1405, 8);  // not closed: nothing to do
        QCOMPARE(get_closed_months().size(), 1);
    }

    // Each row is run by both writer tests, so a new writer of dated rows needs only a row here.
    // It must change something on the arranged day, because writers() also checks that an allowed
    // write shows.
    void writers_data()
    {
        using namespace attendance_repository;
        using namespace work_plan_repository;
        using namespace daily_work_report_repository;
        QTest::addColumn<DayStep>("arrange");
        QTest::addColumn<DayStep>("writer");
        // Person 2, since the arranged day already holds a record of person 1.
        QTest::newRow("attendance: one record")
            << kWholeDay
            << DayStep([](const TestProgramFolder&, const QString& d) { save_attendance(2, d); });
        QTest::newRow("attendance: update of a record")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   update_attendance(attendance_on(f, d), "absent", "", "", "manual", "manual", 0,
                                     0, 0, 0, "");
               });
        // One record meets an existing row and the other is new, so the sheet both changes and
        // adds.
        QTest::newRow("attendance: the day's sheet")
            << kWholeDay << DayStep([](const TestProgramFolder&, const QString& d) {
                   save_attendance_day(d, {day_record(1), day_record(2)});
               });
        QTest::newRow("plan: plan row")
            << kNoPlan
            << DayStep([](const TestProgramFolder&, const QString& d) { save_work_plan(d); });
        QTest::newRow("plan: group")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   save_work_group(plan_on(f, d), 2, 1, "کار دوم");
               });
        QTest::newRow("plan: member")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   save_work_group_member(group_on(f, d), 2);
               });
        QTest::newRow("plan: area")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   save_work_group_area(group_on(f, d), 2);
               });
        QTest::newRow("plan: replace")
            << kWholeDay << DayStep([](const TestProgramFolder&, const QString& d) {
                   replace_work_plan(d, {{1, 2, "کار تازه", {2}, {1}}});
               });
        QTest::newRow("plan: delete")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   delete_work_plan(plan_on(f, d), {1});
               });
        QTest::newRow("report: save")
            << kNoReport << DayStep([](const TestProgramFolder& f, const QString& d) {
                   save_full_daily_report(plan_on(f, d), d, "روز تازه", report_rows(group_on(f, d)),
                                          plan_on(f, d));
               });
        QTest::newRow("report: update")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   update_full_daily_report(report_on(f, d), "روز تازه",
                                            report_rows(group_on(f, d)), plan_on(f, d));
               });
        QTest::newRow("report: delete")
            << kWholeDay << DayStep([](const TestProgramFolder& f, const QString& d) {
                   delete_daily_report(report_on(f, d));
               });
    }

    // While Aban is closed, the writer changes nothing on its first and last day and works on
    // the days either side; opened again, Aban takes the write too.
    void writers()
    {
        QFETCH(DayStep, arrange);
        QFETCH(DayStep, writer);
        for (const QString& day : kDays)
            arrange(*folder, day);
        // Only now, so that the four days are arranged as ordinary open days.
        month_lock_repository::close_month(kAban);

        for (const QString& day : {kFirstDay, kLastDay}) {
            const QStringList before = dated_tables(*folder);
            // Compares the full message, so a failure for some other reason does not pass as a
            // refusal.
            QCOMPARE(refusal_of([&] { writer(*folder, day); }), kRefusal);
            QCOMPARE(dated_tables(*folder), before);
        }
        for (const QString& day : {kDayBefore, kDayAfter}) {
            const QStringList before = dated_tables(*folder);
            QCOMPARE(refusal_of([&] { writer(*folder, day); }), QStringLiteral("(no failure)"));
            // A writer that quietly did nothing would also report no failure, so the rows must
            // differ as well.
            QVERIFY2(dated_tables(*folder) != before, qPrintable(day));
        }

        // The refused writes left the first day as arranged, so the writer finds the same start
        // here and only the lock has changed.
        month_lock_repository::reopen_month(1405, 8);
        const QStringList before = dated_tables(*folder);
        QCOMPARE(refusal_of([&] { writer(*folder, kFirstDay); }), QStringLiteral("(no failure)"));
        QVERIFY(dated_tables(*folder) != before);
    }

    // Qt looks up the data by the test's name with _data added, so the shared table needs this
    // second name.
    void writers_check_inside_their_transaction_data() { writers_data(); }

    // Another program closes Aban while holding the write lock; the writer, called before that
    // close is committed, waits for the lock and then meets the close: the check belongs to the
    // writer's own transaction, not to a look taken before it.
    void writers_check_inside_their_transaction()
    {
        QFETCH(DayStep, arrange);
        QFETCH(DayStep, writer);
        arrange(*folder, kFirstDay);
        const QStringList before = dated_tables(*folder);

        OtherProgram other(folder->database_path());
        // Takes the write lock at once; a plain BEGIN would take it only at the first write.
        QVERIFY(other.run("BEGIN IMMEDIATE"));
        // Until the commit this row is invisible to other connections, so a check made before the
        // lock is gained would find Aban open.
        QVERIFY(other.run("INSERT INTO month_locks (year, month, title, first_day, last_day)"
                          " VALUES (1405, 8, 'آبان 1405', '2026-10-23', '2026-11-21')"));
        // Written by the thread and read only after join(), so it needs no guard.
        QString refusal;
        std::thread write([&] { refusal = refusal_of([&] { writer(*folder, kFirstDay); }); });
        // Gives the writer time to reach the lock. If it starts later than this, it finds the
        // close already committed: the test still passes but no longer shows the wait. The pause
        // has to stay shorter than the writer's own wait for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Must come before join(): the writer can go on only once the lock is released.
        QVERIFY(other.run("COMMIT"));
        write.join();

        QCOMPARE(refusal, kRefusal);
        QCOMPARE(dated_tables(*folder), before);
    }

    // A row whose date lies in no closed month, or a writer given an unknown id, goes on as before.
    void unknown_ids_are_not_refused()
    {
        // With a month closed, a check that refused whenever it found no date for the id would
        // show here. No row has the id 99, as the tables are empty.
        month_lock_repository::close_month(kAban);
        QCOMPARE(refusal_of([] { daily_work_report_repository::delete_daily_report(99); }),
                 QStringLiteral("(no failure)"));
        QCOMPARE(refusal_of([] { work_plan_repository::delete_work_plan(99); }),
                 QStringLiteral("(no failure)"));
        QCOMPARE(refusal_of([] {
                     attendance_repository::update_attendance(99, "absent", "", "", "manual",
                                                              "manual", 0, 0, 0, 0, "");
                 }),
                 QStringLiteral("(no failure)"));
        // An update of an unknown id must not add a row in its place.
        QVERIFY(dated_tables(*folder).isEmpty());
    }
};

QTEST_MAIN(MonthLockRepositoryTest)
#include "test_month_lock_repository.moc"
