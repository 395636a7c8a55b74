/*
 * Checks the database layer from the first copy of a template file up to two programs writing at
 * once. Nearly every test builds its own program folder, calls the store or the connection
 * functions, and then looks at the result through the folder's own queries or the bytes on disk.
 * Store calls open their connection themselves, so the tests share no handle; the link between
 * them is the program-wide folder setting, and a check after each test that no connection stayed
 * open. Contention comes from a thread holding a raw SQLite lock or from worker processes started
 * on the same folder.
 */
#include "database/connection.h"
#include "database/database_error.h"
#include "database/store.h"
#include "database/work_plan_repository.h"
#include "database/work_settings_repository.h"
#include "program/program_folder.h"
#include "support/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// A file that cannot be opened reads as empty bytes, the same as a zero-byte file, so a test that
// must tell the two apart checks for existence as well.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content; an empty array leaves a file of zero bytes. A failing QVERIFY marks
// the test as failed but returns only from this helper, not from the test that called it.
void write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Goes through a store read, so it opens the database as the program would. SQLite's internal
// tables are left out by name, and COUNT(*) gives a row even when nothing matches, so the result
// can be dereferenced without a check.
int table_count()
{
    return store::read([](Connection& c) {
        return c
            .select_one(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite_%'"))
            ->value(0)
            .toInt();
    });
}

// Holds the database's write lock from another connection, as another program would.
class LockHolder
{
public:
    // Returns only after the thread has run its BEGIN IMMEDIATE and insert, so a writer started on
    // the next line comes after them. The hold is counted from that moment, not from the start of
    // the constructor.
    LockHolder(const QString& path, std::chrono::milliseconds hold)
    {
        thread_ = std::thread([this, path, hold] {
            sqlite3* db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            // BEGIN IMMEDIATE asks for the write lock at once instead of at the first write. In
            // WAL mode readers carry on meanwhile. The row 'lock' is committed later and stays in
            // work_areas, so tests that count areas afterwards must filter by name.
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE;"
                         "INSERT INTO work_areas (area_name) VALUES ('lock');",
                         nullptr, nullptr, nullptr);
            locked_ = true;
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (!locked_)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Blocks until the hold is over and the thread has committed and closed its connection.
    // Without the join, destroying a running std::thread would end the process.
    ~LockHolder() { thread_.join(); }

private:
    // Written by the thread and read by the constructor's waiting loop, hence atomic.
    std::atomic<bool> locked_{false};
    std::thread thread_;
};

// The shortest write through the store. Tests use it both to add a row and as the call that is
// expected to fail.
void add_area(const QString& name)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("INSERT INTO work_areas (area_name) VALUES (?)"), {name});
    });
}

// Codes and last names run from 1 to count. In a new folder the ids do too, which the plans rely
// on: run_writer() names persons 1 to 3, so it needs at least three of them.
void add_persons(const TestProgramFolder& folder, int count)
{
    for (int i = 1; i <= count; ++i)
        folder.execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES (?, 'P', ?)",
            {QString::number(i), QString::number(i)});
}

// 0: a plain insert; 1: a plan replace; 2: a settings save (both look up before they write).
void run_writer(int writer)
{
    switch (writer) {
    case 0:
        add_area("waited");
        break;
    case 1: {
        work_plan_repository::GroupRecord group;
        group.group_number = 1;
        group.supervisor_id = 1;
        group.member_ids = {2, 3};
        work_plan_repository::replace_work_plan(QStringLiteral("2026-09-04"), {group});
        break;
    }
    // Writer 2 ends up here, as would any other number.
    default:
        work_settings_repository::save_work_settings({"08:00", "16:00", false, "", "", true, true});
    }
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. A TestProgramFolder is local to its test, so no rows carry over from one
// test or data row to the next.
class ConnectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, when the test's local objects are already
    // gone. A store call that leaves its connection open, even one that ended in an exception,
    // makes the test fail here.
    void cleanup() { QCOMPARE(connection::open_connection_count(), 0); }

    void first_call_copies_template_with_time_and_permissions()
    {
        TestProgramFolder folder;
        const QString template_db = QDir(folder.resource_folder()).filePath("attendance.db");
        // A time far in the past, so that a copy stamped with the time of the test run could not
        // pass for one that kept the template's time.
        const QDateTime stamp = QDateTime::fromString("2020-05-17T09:30:00", Qt::ISODate);
        {
            QFile file(template_db);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // Group may read and others may not, a combination chosen per file rather than left to the
        // defaults, so the copy has to take it from the template.
        const auto permissions =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(template_db, permissions));
        const QByteArray template_bytes = read_file(template_db);

        QVERIFY(!QFileInfo::exists(folder.database_path()));
        connection::prepare_database();

        const QFileInfo copy(folder.database_path());
        QVERIFY(copy.exists());
        QCOMPARE(copy.lastModified(), stamp);
        // Owner, group and other bits; the "user" bits describe whoever runs the test.
        const int mode_bits = 0x7077;
        // Qt keeps owner, user, group and other in one hex digit each. The template's 0x6040 may
        // come back as 0x6640 when the owner runs the test; the mask 0x7077 clears the second
        // digit and both become 0x6040.
        QCOMPARE(int(copy.permissions()) & mode_bits, int(permissions) & mode_bits);
        // Compared before table_count() opens the database, because working with the file, such as
        // switching it to WAL, may change its bytes.
        QCOMPARE(read_file(folder.database_path()), template_bytes);
        QCOMPARE(table_count(), 17);
    }

    // A file of zero bytes holds no data: the template takes its place.
    void zero_byte_database_is_replaced_by_the_template()
    {
        TestProgramFolder folder;
        write_file(folder.database_path(), QByteArray());

        connection::prepare_database();
        // The comparison has to come before add_area(), which changes the copy. The insert then
        // shows that the copy is a working database and not just equal bytes.
        QCOMPARE(read_file(folder.database_path()), read_file(connection::template_path()));
        add_area("x");
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 1);
    }

    // Missing template, missing resources/, or no resource folder at all: a clear failure and
    // no file written anywhere in the program folder.
    void missing_template_or_resources_write_nothing_data()
    {
        QTest::addColumn<QString>("remove");   // what of the program folder is taken away
        QTest::addColumn<QString>("failure");  // the start of the failure's text
        QTest::newRow("template missing") << "resources/attendance.db"
                                          << "پایگاه داده الگو پیدا نشد: ";
        QTest::newRow("resources missing") << "resources"
                                           << "پوشه منابع برنامه پیدا نشد: ";
    }

    void missing_template_or_resources_write_nothing()
    {
        QFETCH(QString, remove);
        QFETCH(QString, failure);
        TestProgramFolder folder;
        const QString removed = QDir(folder.path()).filePath(remove);
        // QFile::remove() does not delete folders, so the row that takes away resources/ needs the
        // recursive removal.
        QVERIFY(QFileInfo(removed).isDir() ? QDir(removed).removeRecursively()
                                           : QFile::remove(removed));

        const QString text = database_failure([] { add_area("x"); });
        // The text has to end with the full path of what is missing, so the user can see where it
        // was looked for.
        QVERIFY2(text.startsWith(failure) && text.endsWith(removed), qPrintable(text));
        // Hidden entries are listed too, so a lock file or half-made copy with a leading dot would
        // also be noticed.
        const QStringList left =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // With only the template gone, resources/ itself still stands; with resources/ gone, the
        // program folder must be empty.
        QCOMPARE(left,
                 remove == QLatin1String("resources") ? QStringList() : QStringList{"resources"});
    }
    void deleted_database_is_copied_again_when_packaged()
    {
        TestProgramFolder folder;
        add_area("before");
        QVERIFY(QFile::remove(folder.database_path()));
        // A log left from the deleted database must not lie beside the new copy. The results are
        // not checked, since SQLite normally removes both files itself when the last connection
        // closes.
        QFile::remove(folder.database_path() + "-wal");
        QFile::remove(folder.database_path() + "-shm");

        add_area("after");
        // Just 'after' is left: the area 'before' went away with the deleted file, and the new
        // copy started from the template.
        QCOMPARE(folder.scalar("SELECT group_concat(area_name) FROM work_areas").toString(),
                 QStringLiteral("after"));
    }

    // When run from source, the template is not copied into place. The missing file reaches
    // SQLite, whose own message comes back, and opening must not create an empty database as a
    // side effect.
    void from_source_never_creates_a_database()
    {
        TestProgramFolder folder(TestProgramFolder::Mode::FromSource);
        QVERIFY(!program_folder::is_packaged());
        const QString text = database_failure([] { add_area("x"); });
        QVERIFY2(text.contains("unable to open database file"), qPrintable(text));
        QVERIFY(!QFileInfo::exists(folder.database_path()));
    }

    // The program folder is the executable's, with resources/ inside it even when missing:
    // never another folder of the machine.
    void locate_takes_the_executables_folder()
    {
        QTemporaryDir executable_dir;
        // The temporary folder may be reached through a symbolic link, so the expected paths are
        // built from its resolved form.
        const QString program = QFileInfo(executable_dir.path()).canonicalFilePath();
        program_folder::locate(executable_dir.path(), QString());
        QVERIFY(program_folder::is_packaged());
        QCOMPARE(program_folder::folder(), program);
        QCOMPARE(program_folder::resource_folder(), program + "/resources");
        QCOMPARE(connection::database_path(), program + "/attendance.db");
        QCOMPARE(connection::template_path(), program + "/resources/attendance.db");
        // The folders are program-wide state; they are cleared so that nothing keeps pointing into
        // the temporary folder, which is deleted when this test ends.
        program_folder::set_folders(QString(), QString());
    }

    // Two programs starting at once on a folder without a database (or with a zero-byte one):
    // both first calls succeed and one sound database is left, with no temporary file.
    void simultaneous_first_starts_data()
    {
        QTest::addColumn<bool>("zero_bytes");
        QTest::newRow("missing") << false;
        QTest::newRow("zero bytes") << true;
    }

    void simultaneous_first_starts()
    {
        QFETCH(bool, zero_bytes);
        TestProgramFolder folder;
        // Whether the two programs really collide depends on timing, so the start is repeated
        // fifteen times, each time from a folder without a usable database or side files.
        for (int pair = 0; pair < 15; ++pair) {
            QFile::remove(folder.database_path());
            QFile::remove(folder.database_path() + "-wal");
            QFile::remove(folder.database_path() + "-shm");
            if (zero_bytes)
                write_file(folder.database_path(), QByteArray());
            QProcess first;
            QProcess second;
            // start() does not wait for the program to do its work, so both workers run side by
            // side and are only waited for afterwards.
            first.start(WORKFORCE_STORE_WORKER, {folder.path(), "first-call"});
            second.start(WORKFORCE_STORE_WORKER, {folder.path(), "first-call"});
            for (QProcess* process : {&first, &second}) {
                QVERIFY(process->waitForFinished(30000));
                QVERIFY2(process->exitCode() == 0,
                         process->readAllStandardOutput().replace("\n", " ").constData());
            }
            QCOMPARE(folder.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(table_count(), 17);
        }
        // Looked at once after all rounds, so anything left by any of the fifteen pairs would show
        // up here, hidden files included.
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.filter(QRegularExpression("copying|lock")), QStringList());
    }

    void connection_uses_wal_and_leaves_foreign_keys_off()
    {
        TestProgramFolder folder;
        // Asked through a store connection because foreign_keys is a setting of each connection:
        // one opened separately would only report its own value.
        const QStringList values = store::read([](Connection& c) {
            QStringList found;
            for (const char* pragma : {"journal_mode", "foreign_keys"})
                found.append(c.select_one(QStringLiteral("PRAGMA ") + pragma)->value(0).toString());
            return found;
        });
        QCOMPARE(values, QStringList({"wal", "0"}));
    }

    void row_values_by_name_and_position_agree()
    {
        TestProgramFolder folder;
        folder.execute("INSERT INTO work_areas (area_name, description) VALUES ('A', NULL)");
        const Rows rows = store::read([](Connection& c) {
            return c.select_all(
                "SELECT id AS area_id, area_name, description, is_active FROM work_areas");
        });
        QCOMPARE(rows.size(), 1);
        const Row& row = rows.first();
        const QStringList names{"area_id", "area_name", "description", "is_active"};
        // The names stand in the order of the SELECT, so i is the position of names[i] as well.
        // The first is the alias area_id, not the table's column name id.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(row.value(names[i]), row.value(i));
        QCOMPARE(row.value("area_id").toLongLong(), 1);
        QCOMPARE(row.value("area_name").toString(), QStringLiteral("A"));
        QVERIFY(row.value("description").isNull());
        QCOMPARE(row.value("is_active").toLongLong(), 1);  // the table's default
    }

    void values_keep_their_storage_class()
    {
        TestProgramFolder folder;
        // The row is used after the read has ended, so its values and column names must not depend
        // on an open connection.
        const Row row = *store::read([](Connection& c) {
            return c.select_one(
                "SELECT 7 AS whole, 2.5 AS fraction, 'متن' AS text, x'00ff' AS blob,"
                " NULL AS missing_value, '' AS empty");
        });
        QCOMPARE(row.value("whole").typeId(), QMetaType::LongLong);
        QCOMPARE(row.value("whole").toLongLong(), 7);
        QCOMPARE(row.value("fraction").typeId(), QMetaType::Double);
        QCOMPARE(row.value("text").toString(), QStringLiteral("متن"));
        // The length is given because the first byte is zero, which would otherwise end the
        // literal at once.
        QCOMPARE(row.value("blob").toByteArray(), QByteArray("\x00\xff", 2));
        // NULL arrives as an invalid QVariant. An unknown name or a position past the end gives
        // the same, as checked below, so value() alone cannot tell them apart; index_of() can,
        // with -1 for an unknown name.
        QVERIFY(!row.value("missing_value").isValid());
        QVERIFY(row.is_null("missing_value") && !row.is_null("empty"));
        QCOMPARE(row.value("empty").typeId(), QMetaType::QString);
        // An empty text must stay distinct from NULL: a QString that is empty but not null.
        QVERIFY(!row.value("empty").toString().isNull());
        QCOMPARE(row.value("WHOLE"), row.value("whole"));  // names as in SQL: without case
        QVERIFY(!row.value("missing").isValid());
        // A name given as a QString finds the same column as a literal.
        QCOMPARE(row.value(QStringLiteral("Fraction")), row.value("fraction"));
        QVERIFY(row.is_null(QStringLiteral("MISSING_VALUE")) &&
                !row.is_null(QStringLiteral("empty")));
        QVERIFY(!row.value(QStringLiteral("missing")).isValid());
        QCOMPARE(row.index_of(QStringLiteral("blob")), 3);
        QCOMPARE(row.index_of(QStringLiteral("missing")), -1);
        // Six columns have the positions 0 to 5, so 6 is the first one outside the row.
        QVERIFY(!row.value(6).isValid());
        QCOMPARE(row.count(), 6);
    }

    void values_are_bound_in_order_and_must_match_the_placeholders()
    {
        TestProgramFolder folder;
        store::write([](Connection& c) {
            // One call may hold several statements, and the values are shared out across them in
            // order: 'a' goes to the insert's placeholder and 'b' to the update's.
            c.exec("INSERT INTO work_areas (area_name) VALUES (?); UPDATE work_areas SET "
                   "description = ?",
                   {QStringLiteral("a"), QStringLiteral("b")});
        });
        QCOMPARE(folder.scalar("SELECT area_name || description FROM work_areas").toString(),
                 QStringLiteral("ab"));
        QCOMPARE(database_failure([] {
                     store::write([](Connection& c) {
                         c.exec("INSERT INTO work_areas (area_name) VALUES (?)");
                     });
                 }),
                 QStringLiteral("مقدار یکی از پارامترهای دستور داده نشده است."));
        QCOMPARE(database_failure([] {
                     store::write([](Connection& c) {
                         c.exec("INSERT INTO work_areas (area_name) VALUES ('x')", {1});
                     });
                 }),
                 QStringLiteral(
                     "مقدارهای داده‌شده از پارامترهای دستور "
                     "بیشترند."));
        // Still the one row from the first write. The insert of 'x' has no placeholder and could
        // run by itself, so the surplus value must leave nothing behind either.
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 1);
    }

    void strings_are_bound_as_text_and_null_only_on_request()
    {
        TestProgramFolder folder;
        store::write([](Connection& c) {
            // A null QString is still a string and is stored as text; only an invalid QVariant, as
            // in the second insert, becomes NULL. Code that wants NULL has to pass QVariant().
            c.exec("INSERT INTO work_areas (area_name, description) VALUES (?, ?)",
                   {QStringLiteral("a"), QString()});
            c.exec("INSERT INTO work_areas (area_name, description) VALUES (?, ?)",
                   {QStringLiteral("b"), QVariant()});
        });
        QCOMPARE(folder.scalar("SELECT typeof(description) FROM work_areas WHERE area_name = 'a'")
                     .toString(),
                 QStringLiteral("text"));
        QCOMPARE(folder.scalar("SELECT typeof(description) FROM work_areas WHERE area_name = 'b'")
                     .toString(),
                 QStringLiteral("null"));
    }

    void failing_writer_leaves_nothing_behind()
    {
        TestProgramFolder folder;
        folder.execute("INSERT INTO job_positions (position_name) VALUES ('taken')");
        try {
            // The first two statements succeed and the third breaks the UNIQUE rule on 'taken'.
            // All three share one transaction, so the exception leaving the callback must undo the
            // first two: no area is left, and job_positions keeps only the row committed before.
            store::write([](Connection& c) {
                c.exec("INSERT INTO work_areas (area_name) VALUES ('first')");
                c.insert("INSERT INTO job_positions (position_name) VALUES ('new')");
                c.exec("INSERT INTO job_positions (position_name) VALUES ('taken')");
            });
            QFAIL("duplicate insert succeeded");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().toUpper().contains("UNIQUE"), qPrintable(error.text()));
        }
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 0);
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM job_positions").toInt(), 1);
    }

    void writer_returns_inserted_id()
    {
        TestProgramFolder folder;
        const qint64 first = store::write([](Connection& c) {
            return c.insert("INSERT INTO work_areas (area_name) VALUES ('a')");
        });
        // A separate store call, so the id continues from what the first one committed: 1, then 2.
        const qint64 second = store::write([](Connection& c) {
            return c.insert("INSERT INTO work_areas (area_name) VALUES ('b')");
        });
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
    }

    void reader_failure_closes_connection_and_keeps_text()
    {
        TestProgramFolder folder;
        try {
            // The failure comes from inside the callback and passes through store::read() to the
            // test, with SQLite's text unchanged and nothing put before it.
            store::read([](Connection& c) { return c.select_all("SELECT nope FROM work_areas"); });
            QFAIL("bad query succeeded");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.text(), QStringLiteral("no such column: nope"));
        }
        // cleanup() checks that no connection is left open.
    }

    // Every kind of writer waits while another program holds the write lock, those whose
    // transaction starts with a look-up too, and then succeeds.
    void writers_wait_for_a_short_lock_data()
    {
        QTest::addColumn<int>("writer");
        QTest::newRow("plain insert") << 0;
        QTest::newRow("plan replace (looks up first)") << 1;
        QTest::newRow("settings save (looks up first)") << 2;
    }

    void writers_wait_for_a_short_lock()
    {
        QFETCH(int, writer);
        TestProgramFolder folder;
        add_persons(folder, 4);
        // Done before the lock is taken, so that making the database ready is not mixed with the
        // wait for the lock.
        connection::prepare_database();
        QElapsedTimer timer;
        {
            LockHolder lock(folder.database_path(), std::chrono::seconds(2));
            timer.start();
            run_writer(writer);
        }
        QVERIFY(timer.elapsed() >= 1500);
        // Each writer fills one of the three counts: the insert gives 1 + 0 + 0, the plan 0 + 1 +
        // 0, the settings 0 + 0 + 1. The name filter keeps out the area 'lock', which LockHolder
        // commits.
        QCOMPARE(
            folder
                .scalar(
                    "SELECT (SELECT COUNT(*) FROM work_areas WHERE area_name = 'waited')"
                    " + (SELECT COUNT(*) FROM work_plans) + (SELECT COUNT(*) FROM work_settings)")
                .toInt(),
            1);
    }

    // Held longer than the busy timeout: the writer fails after about ten seconds with the
    // database's text, and nothing of it is written.
    void writer_fails_busy_after_ten_seconds()
    {
        TestProgramFolder folder;
        add_persons(folder, 4);
        connection::prepare_database();
        // 11.5 seconds outlast the ten-second timeout by a margin, so the writer gives up while
        // the lock is still held. Declared after the folder, the holder is destroyed first and its
        // thread has ended before the folder goes.
        LockHolder lock(folder.database_path(), std::chrono::milliseconds(11500));
        QElapsedTimer timer;
        timer.start();
        const QString text = database_failure([] { run_writer(1); });
        QVERIFY2(text.contains("database is locked"), qPrintable(text));
        // Taken while the holder is still in scope, so its join is not part of the time. The bound
        // is a little below ten seconds to allow for inexact timing.
        QVERIFY(timer.elapsed() >= 9500);
        // This read need not wait for the lock to end, since a writer in WAL mode does not block
        // readers.
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_plans").toInt(), 0);
    }

    // A second program replaces the plan while this one reads it: every read sees the plan
    // whole (all groups, all members) or not at all. Then plan replaces and day saves side by
    // side: no call fails.
    void two_programs_never_tear_or_fail()
    {
        TestProgramFolder folder;
        // Enough for a plan of ten groups with five members each, 10 * 5 = 50.
        add_persons(folder, 50);
        const QString date = QStringLiteral("2026-09-04");
        QProcess writer;
        writer.start(WORKFORCE_STORE_WORKER,
                     {folder.path(), "replace-plans", date, "150", "10", "5"});
        QVERIFY(writer.waitForStarted());
        int reads = 0;
        int torn = 0;
        // Reads for as long as the other program runs, and at least once even if it has already
        // ended.
        while (writer.state() != QProcess::NotRunning || reads == 0) {
            // No plan at all is a valid answer, as before the first replace is committed. Only a
            // plan that is there but lacks groups or members counts as torn.
            if (const auto plan = work_plan_repository::get_full_work_plan(date)) {
                bool whole = plan->groups.size() == 10;
                for (const auto& group : plan->groups)
                    whole = whole && group.members.size() == 5;
                torn += whole ? 0 : 1;
            }
            ++reads;
            // No event loop runs here, so QProcess learns of the worker's end only through this
            // call; a timeout of 0 checks without holding up the reads.
            writer.waitForFinished(0);
        }
        QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(60000));
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardOutput().constData());
        QCOMPARE(torn, 0);
        // With only a few reads, finding no torn plan would say little about reading during a
        // replace.
        QVERIFY(reads > 10);

        QProcess planner;
        QProcess recorder;
        planner.start(WORKFORCE_STORE_WORKER,
                      {folder.path(), "replace-plans", date, "100", "10", "5"});
        recorder.start(WORKFORCE_STORE_WORKER, {folder.path(), "save-days", date, "100", "50"});
        for (QProcess* process : {&planner, &recorder}) {
            QVERIFY(process->waitForFinished(120000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardOutput().constData());
        }
        // The rows of repeated saves must not add up: one attendance row for each of the 50
        // persons and the ten groups of a single plan are left.
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM attendance").toInt(), 50);
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_groups").toInt(), 10);
    }

    void file_that_is_not_sqlite_fails_and_stays()
    {
        TestProgramFolder folder;
        // 23 bytes 200 times make 4600 bytes. A file with content is never replaced by the
        // template, unlike one of zero bytes, so SQLite gets to see it and refuses it.
        const QByteArray garbage = QByteArray("this is not a database\n").repeated(200);
        write_file(folder.database_path(), garbage);
        try {
            add_area("x");
            QFAIL("a store call on a non-database file succeeded");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("not a database"), qPrintable(error.text()));
        }
        QCOMPARE(read_file(folder.database_path()), garbage);
    }

    void unwritable_program_folder_fails_with_a_persian_text()
    {
        TestProgramFolder folder;
        // A program folder below a plain file cannot be written, not even by root.
        const QString blocker = QDir(folder.path()).filePath("plain-file");
        write_file(blocker, "x");
        // The resource folder stays valid, so the failure comes from the place of the database and
        // not from a missing template.
        program_folder::set_folders(QDir(blocker).filePath("program"), folder.resource_folder());
        try {
            add_area("x");
            QFAIL("a store call without a writable program folder succeeded");
        } catch (const DatabaseError& error) {
            // The lock file beside the database cannot be made under a plain file.
            QCOMPARE(error.text(),
                     QStringLiteral("ساختن پایگاه داده «%1» ممکن نشد: قفل آن گرفته نشد")
                         .arg(QDir(blocker).filePath("program/attendance.db")));
        }
        QCOMPARE(read_file(blocker), QByteArray("x"));
        QVERIFY(QFileInfo::exists(QDir(folder.resource_folder()).filePath("attendance.db")));
    }

    void read_only_database_refuses_writes_and_stays()
    {
        if (geteuid() == 0)
            QSKIP("file permissions do not bind root");
        TestProgramFolder folder;
        add_area("kept");
        const QByteArray before = read_file(folder.database_path());
        QVERIFY(QFile::setPermissions(folder.database_path(), QFileDevice::ReadOwner));
        // Reading must still work without write permission; only the write that follows is
        // refused.
        QCOMPARE(table_count(), 17);
        const QString text = database_failure([] { add_area("refused"); });
        QVERIFY2(text.contains("readonly"), qPrintable(text));
        QCOMPARE(read_file(folder.database_path()), before);

        QVERIFY(QFile::setPermissions(folder.database_path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        add_area("after");
        // The two rows are 'kept' and 'after'; the refused area was not stored and did not turn up
        // later.
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 2);
    }

    // -wal and -shm files left read-only by a connection to a read-only database get the
    // database's permissions back once it is writable again.
    void side_files_take_the_databases_permissions_again()
    {
        TestProgramFolder folder;
        add_area("first");
        const auto read_only =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const char* suffix : {"-wal", "-shm"}) {
            // Empty side files without write permission stand in for those of an earlier read-only
            // connection. The next write has to get past them.
            write_file(folder.database_path() + suffix, QByteArray());
            QVERIFY(QFile::setPermissions(folder.database_path() + suffix, read_only));
        }
        add_area("second");
        for (const char* suffix : {"-wal", "-shm"}) {
            const QFileInfo side(folder.database_path() + suffix);
            // SQLite usually deletes both files when the last connection closes, so the permission
            // is checked only for a file that is still there.
            if (side.exists())
                QVERIFY(side.permissions() & QFileDevice::WriteOwner);
        }
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 2);
    }
};

// Runs the tests with a QCoreApplication, which is enough for QProcess and needs no display.
QTEST_GUILESS_MAIN(ConnectionTest)
#include "test_connection.moc"
