#include "database/connection.h"
#include "database/database_error.h"
#include "database/schema_upgrade.h"
#include "database/store.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Runs SQL on a file with SQLite itself, as an older program or another tool would.
void run_raw(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}

QString read_text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A database as an earlier program wrote it: the schema of that version (version 1 from
// before versions were kept), in write-ahead logging, optionally with a little of everything
// that version 1 already had in it.
void make_version(const QString& path, int version, bool filled)
{
    QFile::remove(path);
    run_raw(
        path,
        read_text(
            QStringLiteral(WORKFORCE_SOURCE_ROOT "/tests/fixtures/schema_v%1.sql").arg(version)) +
            QStringLiteral("\nPRAGMA journal_mode=WAL;"));
    if (filled)
        run_raw(path,
                QStringLiteral(
                    "INSERT INTO job_positions (position_name) VALUES ('بنا');"
                    "INSERT INTO personnel (personnel_code, first_name, last_name, job_position_id)"
                    " VALUES ('100', 'علی', 'رضایی', 1), ('101', 'رضا', 'نوری', NULL);"
                    "INSERT INTO attendance (personnel_id, attendance_date, status)"
                    " VALUES (1, '2026-09-04', 'present');"
                    "INSERT INTO work_plans (plan_date) VALUES ('2026-09-04');"));
}

// The rows of a query, read with SQLite itself (the store would upgrade the file first): one
// line per row, its values joined by " | ", a null as "(null)".
QStringList raw_rows(const QString& path, const QString& sql)
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        rows.append(QStringLiteral("! ") + QString::fromUtf8(sqlite3_errmsg(db)));
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            fields.append(text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                               : QStringLiteral("(null)"));
        }
        rows.append(fields.join(QStringLiteral(" | ")));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Every table's columns (name, type, not null, default, key) and every index with its columns
// and whether it is unique: the shape of a schema, whatever the spacing of its statements.
QStringList shape_of(const QString& path)
{
    return raw_rows(path,
                    QStringLiteral(
                        "SELECT m.type, m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk"
                        " FROM sqlite_master m LEFT JOIN pragma_table_info(m.name) p"
                        " WHERE m.name NOT LIKE 'sqlite_%' ORDER BY m.type, m.name, p.cid")) +
           raw_rows(path, QStringLiteral(
                              "SELECT m.name, i.name, i.\"unique\", i.partial,"
                              " (SELECT group_concat(c.name, ',') FROM pragma_index_info(i.name) c)"
                              " FROM sqlite_master m JOIN pragma_index_list(m.name) i"
                              " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'"
                              " ORDER BY m.name, i.name"));
}

// The query that reads every column a table has in the file now, in the order of its rows.
QString all_columns_of(const QString& path, const QString& table)
{
    const QStringList columns =
        raw_rows(path, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY id")
        .arg(columns.join(QStringLiteral(", ")), table);
}

// The version of the program folder's database, read through a connection of the store.
int stored_version()
{
    return store::read([](Connection& c) { return schema_upgrade::stored_version(c); });
}

QStringList backups_of(const TestProgramFolder& folder)
{
    return QDir(schema_upgrade::backup_folder(folder.database_path()))
        .entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

}  // namespace

class SchemaUpgradeTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void the_template_is_at_the_current_version()
    {
        QCOMPARE(folder->scalar("PRAGMA user_version").toInt(), schema_upgrade::current_version);
        QCOMPARE(folder->scalar("SELECT count(*) FROM schema_upgrades").toInt(), 0);
        QVERIFY(backups_of(*folder).isEmpty());
    }

    // A file of an earlier version, empty or filled, is upgraded at its first connection:
    // copied to backups/ first, then brought to the template's schema with its data whole,
    // each step recorded once.
    void earlier_version_is_upgraded_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("filled");
        for (int version = 1; version < schema_upgrade::current_version; ++version) {
            QTest::addRow("version %d, empty", version) << version << false;
            QTest::addRow("version %d, filled", version) << version << true;
        }
    }

    void earlier_version_is_upgraded()
    {
        QFETCH(int, version);
        QFETCH(bool, filled);
        const QString database = folder->database_path();
        const QStringList template_shape = shape_of(folder->resource_folder() + "/attendance.db");
        make_version(database, version, filled);
        const QStringList earlier_shape = shape_of(database);
        QVERIFY(earlier_shape != template_shape);
        // The tables make_version fills, each as the earlier file holds it, by the columns it
        // has there.
        QList<std::pair<QString, QStringList>> earlier_data;
        for (const char* table : {"job_positions", "personnel", "attendance", "work_plans"}) {
            const QString select = all_columns_of(database, QString::fromLatin1(table));
            earlier_data.append({select, raw_rows(database, select)});
        }

        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), filled ? 2 : 0);
        QCOMPARE(stored_version(), schema_upgrade::current_version);
        QCOMPARE(shape_of(database), template_shape);
        const Rows upgrades = folder->query(
            "SELECT from_version, to_version, program_version FROM schema_upgrades ORDER BY id");
        QCOMPARE(upgrades.size(), schema_upgrade::current_version - version);
        for (int i = 0; i < upgrades.size(); ++i) {
            QCOMPARE(upgrades[i].value(0).toInt(), version + i);
            QCOMPARE(upgrades[i].value(1).toInt(), version + i + 1);
            QCOMPARE(upgrades[i].value(2).toString(), QStringLiteral(WORKFORCE_PROJECT_VERSION));
        }
        if (filled) {
            QCOMPARE(
                folder->scalar("SELECT group_concat(first_name, ',') FROM personnel").toString(),
                QStringLiteral("علی,رضا"));
            QCOMPARE(folder->scalar("SELECT count(*) FROM attendance").toInt(), 1);
            // A record of an earlier version has no hourly leave, and reads as before.
            QVERIFY(folder->scalar("SELECT leave_minutes FROM attendance").isNull());
            QCOMPARE(
                folder->scalar("SELECT status || ' ' || work_minutes FROM attendance").toString(),
                QStringLiteral("present 0"));
            // Persons of an earlier version have no number on a time clock.
            QCOMPARE(folder
                         ->scalar("SELECT group_concat(coalesce(device_number, 'null'), ',')"
                                  " FROM (SELECT device_number FROM personnel ORDER BY id)")
                         .toString(),
                     QStringLiteral("null,null"));
        }
        // Every column the earlier file had reads back as it was stored.
        for (const auto& [select, rows] : earlier_data)
            QCOMPARE(raw_rows(database, select), rows);

        // The copy taken before the upgrade is the earlier file, whole.
        const QStringList backups = backups_of(*folder);
        QCOMPARE(backups.size(), 1);
        QVERIFY2(
            backups[0].startsWith(QStringLiteral("attendance-v%1-before-upgrade-").arg(version)),
            qPrintable(backups[0]));
        const QString copy = schema_upgrade::backup_folder(database) + u'/' + backups[0];
        QCOMPARE(shape_of(copy), earlier_shape);

        // Later connections find nothing to do.
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('بلوک A')");
        QCOMPARE(folder->scalar("SELECT count(*) FROM schema_upgrades").toInt(), upgrades.size());
        QCOMPARE(backups_of(*folder).size(), 1);
    }

    // A file of a later version is refused with both versions named, and never written.
    void a_newer_file_is_refused_untouched()
    {
        const QString database = folder->database_path();
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('بلوک A')");
        run_raw(database,
                QStringLiteral("PRAGMA user_version = 9; PRAGMA wal_checkpoint(TRUNCATE);"));
        const QByteArray before = digest(database);

        const QString failure =
            database_failure([] { store::read([](Connection&) { return 0; }); });
        QVERIFY2(failure.contains(QStringLiteral("(9)")) &&
                     failure.contains(QStringLiteral("(%1)").arg(schema_upgrade::current_version)),
                 qPrintable(failure));
        QVERIFY(failure.contains(QStringLiteral("جدیدتر")));
        QCOMPARE(database_failure([] {
                     store::write(
                         [](Connection& c) { c.exec(QStringLiteral("DELETE FROM work_areas")); });
                 }),
                 failure);
        QCOMPARE(digest(database), before);
        QVERIFY(backups_of(*folder).isEmpty());
    }

    // Another program's SQLite file (no tables of ours, version 0) is neither upgraded nor
    // copied: the store fails on it as on any file without the program's tables.
    void another_programs_file_is_left_alone()
    {
        const QString database = folder->database_path();
        QFile::remove(database);
        run_raw(database,
                QStringLiteral("CREATE TABLE notes (text TEXT); PRAGMA journal_mode=WAL;"));
        QVERIFY(database_failure([this] {
                    folder->scalar("SELECT count(*) FROM personnel");
                }).contains(QStringLiteral("no such table")));
        QCOMPARE(stored_version(), 0);
        QVERIFY(backups_of(*folder).isEmpty());
    }

    // A program killed at any moment of an upgrade leaves the file whole, at the old version
    // or the new one; the next start upgrades what is left to upgrade.
    void an_upgrade_killed_half_way_leaves_a_whole_file()
    {
        const QString database = folder->database_path();
        for (const int delay_ms : {60, 200, 260, 320, 380, 450, 700, 1600}) {
            make_version(database, 1, true);
            run_raw(database,
                    QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        "20000)"
                        " INSERT INTO attendance (personnel_id, attendance_date, status, note)"
                        " SELECT 2, date('2020-01-01', '+' || i || ' days'), 'present',"
                        " printf('%.200c', 'x') FROM n;"));
            QProcess worker;
            worker.start(WORKFORCE_STORE_WORKER, {folder->path(), "first-call"});
            QVERIFY(worker.waitForStarted());
            QTest::qWait(delay_ms);
            worker.kill();  // or it ended on its own already
            worker.waitForFinished(10000);
            QCOMPARE(worker.state(), QProcess::NotRunning);
            connection::recheck_at_next_connection();  // as at the next start
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
            QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
            const int version = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
            sqlite3_close(db);
            qInfo("killed after %d ms at version %d", delay_ms, version);
            QVERIFY2(version == 0 || version == schema_upgrade::current_version,
                     qPrintable(QString::number(version)));
            QCOMPARE(folder->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(folder->scalar("SELECT count(*) FROM attendance").toInt(), 20001);
            QCOMPARE(stored_version(), schema_upgrade::current_version);
            QDir(schema_upgrade::backup_folder(database)).removeRecursively();
        }
    }

    // Programs that start together on a version-1 file: one upgrades, the others wait for its
    // write lock and then find the work done; none fails.
    void programs_starting_together_upgrade_once()
    {
        const QString database = folder->database_path();
        make_version(database, 1, true);
        std::atomic<int> failures{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> starts;
        for (int i = 0; i < 4; ++i)
            starts.emplace_back([&] {
                while (!go)
                    std::this_thread::yield();
                try {
                    store::read([](Connection& c) {
                        return c.select_one(QStringLiteral("SELECT count(*) FROM personnel"));
                    });
                } catch (const DatabaseError&) {
                    ++failures;
                }
            });
        go = true;
        for (std::thread& start : starts)
            start.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(folder->scalar("SELECT count(*) FROM schema_upgrades").toInt(),
                 schema_upgrade::current_version - 1);
        QCOMPARE(backups_of(*folder).size(), 1);
        QCOMPARE(stored_version(), schema_upgrade::current_version);
    }
};

QTEST_MAIN(SchemaUpgradeTest)
#include "test_schema_upgrade.moc"
