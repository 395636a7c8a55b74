#include "database/backup.h"
#include "database/connection.h"
#include "database/database_error.h"
#include "database/schema_upgrade.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include <sqlite3.h>

namespace {

// The number of persons in a database file, read with SQLite itself; -1 when unreadable.
int persons_in(const QString& path)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM personnel", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Garbage over the second half of a database file, as a failing disk would leave it; its
// write-ahead log is emptied into the file first. False when the file cannot be written.
bool damage_second_half(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    return file.seek(size / 2) &&
           file.write(QByteArray(int(size - size / 2), char(0x5A))) == size - size / 2;
}

QStringList daily_names(const QDate& first, int days)
{
    QStringList names;
    for (int i = 0; i < days; ++i)
        names.append(
            QStringLiteral("attendance-daily-%1.db").arg(first.addDays(i).toString(Qt::ISODate)));
    return names;
}

}  // namespace

class BackupTest : public TestFixture
{
    Q_OBJECT

    QStringList notices;
    QDate today{2026, 12, 15};

private Q_SLOTS:
    void cleanup()
    {
        backup::disable_daily_backups();
        notices.clear();
        TestFixture::cleanup();
    }

    // A copy holds what was committed, replaces an older file of that name, and a copy that
    // cannot be written fails without leaving anything behind.
    void writes_a_checked_copy()
    {
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name) VALUES"
                        " ('1', 'علی', 'رضایی'), ('2', 'رضا', 'نوری')");
        const QString target = folder->path() + QStringLiteral("/copy.db");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();

        backup::write_backup(target);
        QCOMPARE(persons_in(target), 2);

        const QString missing = folder->path() + QStringLiteral("/no such folder/copy.db");
        QVERIFY(database_failure([&] {
                    backup::write_backup(missing);
                }).startsWith(QStringLiteral("نسخه پشتیبان نوشته نشد")));
        const QStringList left =
            QDir(folder->path())
                .entryList({QStringLiteral(".workforce-backup-*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    // Files that cannot stand in for the database are refused, each with its own text, and
    // the database stays as it was.
    void restore_refuses_what_is_not_a_good_copy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("text file")
            << "text"
            << "فایل انتخاب‌شده پایگاه داده نیست.";
        QTest::newRow("zero bytes")
            << "empty"
            << "فایل انتخاب‌شده خالی است یا وجود ندارد.";
        QTest::newRow("missing")
            << "missing"
            << "فایل انتخاب‌شده خالی است یا وجود ندارد.";
        QTest::newRow("another program's database")
            << "foreign"
            << "فایل انتخاب‌شده پایگاه داده این برنامه نیست.";
        QTest::newRow("newer version") << "newer"
                                       << "(9)";
        QTest::newRow("truncated copy") << "truncated"
                                        << "فایل انتخاب‌شده";
    }

    void restore_refuses_what_is_not_a_good_copy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('1', 'a', 'b')");
        const QString source = folder->path() + QStringLiteral("/source.db");
        if (kind == "text" || kind == "empty") {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "text")
                file.write(QByteArray("not a database, just a few words\n").repeated(200));
        } else if (kind == "foreign") {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(source).constData(), &db);
            sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else if (kind == "newer" || kind == "truncated") {
            backup::write_backup(source);
            if (kind == "newer") {
                sqlite3* db = nullptr;
                sqlite3_open(QFile::encodeName(source).constData(), &db);
                sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            } else {
                QFile file(source);
                QVERIFY(file.resize(file.size() / 2));
            }
        }
        const QString failure = database_failure([&] { backup::restore_backup(source); });
        QVERIFY2(failure.contains(refusal), qPrintable(failure));
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 1);
        QVERIFY(!QDir(schema_upgrade::backup_folder(folder->database_path())).exists());
    }

    // A good copy replaces the database; what was there is kept in backups/ first. A copy of
    // an older version is upgraded at the next connection.
    void restore_puts_a_copy_in_place()
    {
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('1', 'a', 'b')");
        const QString copy = folder->path() + QStringLiteral("/copy.db");
        backup::write_backup(copy);
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('2', 'c', 'd')");

        const QString safety = backup::restore_backup(copy);
        QCOMPARE(folder->scalar("SELECT group_concat(personnel_code) FROM personnel").toString(),
                 QStringLiteral("1"));
        QCOMPARE(persons_in(safety), 2);
        QCOMPARE(backup::newest_backup(), safety);

        // A copy made by a version-1 program: restored, then upgraded.
        const QString old_copy = folder->path() + QStringLiteral("/version-one.db");
        QFile schema(QStringLiteral(WORKFORCE_SOURCE_ROOT "/tests/fixtures/schema_v1.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(old_copy).constData(), &db);
        QCOMPARE(sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_exec(
            db,
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('7', 'e', 'f')",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        backup::restore_backup(old_copy);
        QCOMPARE(folder->scalar("PRAGMA user_version").toInt(), schema_upgrade::current_version);
        QCOMPARE(folder->scalar("SELECT count(*) FROM schema_upgrades").toInt(),
                 schema_upgrade::current_version - 1);
        QCOMPARE(folder->scalar("SELECT group_concat(personnel_code) FROM personnel").toString(),
                 QStringLiteral("7"));
    }

    // A damaged database is found at the first connection of a run and never written; the
    // refusal names the newest copy.
    void a_damaged_database_is_refused()
    {
        for (int i = 0; i < 300; ++i)
            folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name) VALUES "
                            "(?, 'a', 'b')",
                            {QString::number(i)});
        const QString copy = schema_upgrade::backup_folder(folder->database_path()) +
                             "/attendance-daily-2026-12-14.db";
        QVERIFY(QDir().mkpath(schema_upgrade::backup_folder(folder->database_path())));
        backup::write_backup(copy);
        QVERIFY(damage_second_half(folder->database_path()));
        connection::recheck_at_next_connection();  // as at the next start

        const QString failure = database_failure([this] { folder->scalar("SELECT 1"); });
        QVERIFY2(failure.startsWith(QStringLiteral("پایگاه داده آسیب دیده است")),
                 qPrintable(failure));
        QVERIFY(failure.contains(QStringLiteral("attendance-daily-2026-12-14.db")));
        QCOMPARE(database_failure([this] { folder->execute("DELETE FROM personnel"); }), failure);

        backup::restore_backup(copy);
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 300);
    }

    // The first connection of a start can be made in the background: the day's copy is then
    // written without any store call of the program's own, and the store works afterwards.
    void the_first_connection_opens_in_the_background()
    {
        const QDir backups(schema_upgrade::backup_folder(folder->database_path()));
        folder->scalar("SELECT 1");  // the database is there, as at any start but the first
        backup::enable_daily_backups([this] { return today; },
                                     [this](const QString& text) { notices.append(text); });
        connection::recheck_at_next_connection();  // as at a start
        connection::open_first_in_background();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCOMPARE(backups.entryList(QDir::Files), QStringList({"attendance-daily-2026-12-15.db"}));
        QCOMPARE(connection::open_connection_count(), 0);
        QVERIFY(notices.isEmpty());

        // Asked for while the first connection is at work, a connection waits for it.
        connection::open_first_in_background();
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 0);
        QCOMPARE(connection::open_connection_count(), 0);
        connection::stop_background_opening();
        QCOMPARE(connection::open_connection_count(), 0);
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 0);
    }

    // A damaged file found by the background's first connection is not reported there (no
    // window would show it) but by the program's next connection, as at a start.
    void a_damage_found_in_the_background_is_reported_by_the_next_connection()
    {
        for (int i = 0; i < 300; ++i)
            folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name) VALUES "
                            "(?, 'a', 'b')",
                            {QString::number(i)});
        QVERIFY(damage_second_half(folder->database_path()));
        connection::recheck_at_next_connection();

        connection::open_first_in_background();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCOMPARE(connection::open_connection_count(), 0);
        const QString failure = database_failure([this] { folder->scalar("SELECT 1"); });
        QVERIFY2(failure.startsWith(QStringLiteral("پایگاه داده آسیب دیده است")),
                 qPrintable(failure));
    }

    // A program killed at any moment of a restore leaves the database whole: the old one or
    // the restored one, never a mixture.
    void a_restore_killed_half_way_leaves_a_whole_database()
    {
        const QString copy_a = folder->path() + QStringLiteral("/a.db");
        const QString copy_b = folder->path() + QStringLiteral("/b.db");
        for (int i = 0; i < 2000; ++i)
            folder->execute(
                "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES (?, ?, 'a')",
                {QString::number(i), QString(40, u'x')});
        backup::write_backup(copy_a);  // 2000 persons
        folder->execute("DELETE FROM personnel WHERE id > 1000");
        backup::write_backup(copy_b);  // 1000 persons
        for (const int delay_ms : {40, 90, 150, 230, 320}) {
            QProcess worker;
            worker.start(WORKFORCE_STORE_WORKER,
                         {folder->path(), "restore-copies", copy_a, copy_b, "1000"});
            QVERIFY(worker.waitForStarted());
            QTest::qWait(delay_ms);
            worker.kill();  // or it ended on its own already
            worker.waitForFinished(10000);
            QCOMPARE(worker.state(), QProcess::NotRunning);
            connection::recheck_at_next_connection();  // as at the next start
            QCOMPARE(folder->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            const int persons = folder->scalar("SELECT count(*) FROM personnel").toInt();
            qInfo("killed after %d ms with %d persons", delay_ms, persons);
            QVERIFY2(persons == 1000 || persons == 2000, qPrintable(QString::number(persons)));
        }
    }

    void daily_rotation_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("fourteen days keep all") << daily_names({2026, 12, 1}, 14) << QStringList();
        // 2026-11-10 .. 2026-12-09: the newest 14 are 11-26 .. 12-09, November's newest
        // (11-30) among them; 11-10 .. 11-25 go.
        QTest::newRow("thirty days")
            << daily_names({2026, 11, 10}, 30) << daily_names({2026, 11, 10}, 16);
        QTest::newRow("other files are never removed")
            << QStringList({"attendance-v1-before-upgrade-20260101-000000-000.db", "notes.db",
                            "attendance-daily-2020-13-40.db"})
            << QStringList();
    }

    void daily_rotation()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, removed);
        QStringList actual = backup::daily_copies_to_remove(names);
        actual.sort();
        removed.sort();
        QCOMPARE(actual, removed);
    }

    // Over 400 days, the newest 14 copies and the newest copy of each of the 12 newest months.
    void daily_rotation_over_a_year()
    {
        const QStringList names = daily_names({2025, 11, 1}, 400);  // to 2026-12-05
        QStringList kept = names;
        for (const QString& name : backup::daily_copies_to_remove(names))
            kept.removeOne(name);
        kept.sort();
        QStringList expected = daily_names({2026, 11, 22}, 14);
        // December and November 2026 have their newest copies among the 14; ten more months
        // keep their last day; December 2025 is the thirteenth month and goes.
        for (const QDate& month_end :
             {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30),
              QDate(2026, 5, 31), QDate(2026, 6, 30), QDate(2026, 7, 31), QDate(2026, 8, 31),
              QDate(2026, 9, 30), QDate(2026, 10, 31)})
            expected.append(daily_names(month_end, 1));
        expected.sort();
        QCOMPARE(kept, expected);
    }

    // Once a day, at the first store call: the copy is made, not again that day, again the
    // next day; a failure is told once and the store call still works.
    void daily_copy_at_the_first_call_of_the_day()
    {
        const QDir backups(schema_upgrade::backup_folder(folder->database_path()));
        folder->scalar("SELECT 1");
        QVERIFY(!backups.exists());  // off until enabled

        backup::enable_daily_backups([this] { return today; },
                                     [this](const QString& text) { notices.append(text); });
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('1', 'a', 'b')");
        QCOMPARE(backups.entryList(QDir::Files), QStringList({"attendance-daily-2026-12-15.db"}));
        QCOMPARE(persons_in(backups.filePath("attendance-daily-2026-12-15.db")),
                 0);  // before the insert
        QVERIFY(QFile::remove(backups.filePath("attendance-daily-2026-12-15.db")));
        folder->scalar("SELECT 1");
        QVERIFY2(backups.entryList(QDir::Files).isEmpty(),
                 qPrintable(backups.entryList(QDir::Files).join(u' ')));  // done for today

        today = today.addDays(1);
        folder->scalar("SELECT 1");
        QCOMPARE(backups.entryList(QDir::Files), QStringList({"attendance-daily-2026-12-16.db"}));
        QVERIFY(notices.isEmpty());

        // backups/ made impossible: told once, work goes on.
        QVERIFY(QDir(backups).removeRecursively());
        QFile blocker(backups.path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        today = today.addDays(1);
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 1);
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().startsWith(QStringLiteral(
            "پشتیبان‌گیری خودکار امروز انجام نشد.")));
    }
};

QTEST_MAIN(BackupTest)
#include "test_backup.moc"
