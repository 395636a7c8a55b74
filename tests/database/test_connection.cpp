#include "database/connection.h"
#include "database/database_error.h"
#include "database/store.h"
#include "support/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

int table_count()
{
    return store::read([](Connection& c) {
        return c.select_one(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
            ->value(0)
            .toInt();
    });
}

// Holds the database's write lock from another connection, as another program would.
class LockHolder
{
public:
    LockHolder(const QString& path, std::chrono::milliseconds hold)
    {
        thread_ = std::thread([this, path, hold] {
            sqlite3* db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE;"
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
    ~LockHolder() { thread_.join(); }

private:
    std::atomic<bool> locked_{false};
    std::thread thread_;
};

void add_area(const QString& name)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("INSERT INTO work_areas (area_name) VALUES (?)"), {name});
    });
}

} // namespace

class ConnectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QCOMPARE(connection::open_connection_count(), 0); }

    void first_call_copies_template_with_time_and_permissions()
    {
        TestProgramFolder folder;
        const QString template_db = QDir(folder.resource_folder()).filePath("attendance.db");
        const QDateTime stamp = QDateTime::fromString("2020-05-17T09:30:00", Qt::ISODate);
        {
            QFile file(template_db);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(template_db, permissions));
        const QByteArray template_bytes = read_file(template_db);

        QVERIFY(!QFileInfo::exists(folder.database_path()));
        connection::prepare_database();

        const QFileInfo copy(folder.database_path());
        QVERIFY(copy.exists());
        QCOMPARE(copy.lastModified(), stamp);
        // Owner, group and other bits; the "user" bits describe whoever runs the test.
        const int mode_bits = 0x7077;
        QCOMPARE(int(copy.permissions()) & mode_bits, int(permissions) & mode_bits);
        QCOMPARE(read_file(folder.database_path()), template_bytes);
        QCOMPARE(table_count(), 11);
    }

    void existing_file_is_never_replaced()
    {
        TestProgramFolder folder;
        write_file(folder.database_path(), QByteArray());

        connection::prepare_database();
        QCOMPARE(QFileInfo(folder.database_path()).size(), 0);
        // A zero-byte file is an empty database to SQLite: no tables, nothing copied in.
        QCOMPARE(table_count(), 0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, add_area("x"));
    }

    void deleted_database_is_copied_again_when_packaged()
    {
        TestProgramFolder folder;
        add_area("before");
        QVERIFY(QFile::remove(folder.database_path()));
        QFile::remove(folder.database_path() + "-wal");
        QFile::remove(folder.database_path() + "-shm");

        add_area("after");
        QCOMPARE(folder.scalar("SELECT group_concat(area_name) FROM work_areas").toString(),
                 QStringLiteral("after"));
    }

    void from_source_creates_an_empty_database()
    {
        TestProgramFolder folder(TestProgramFolder::Mode::FromSource);
        QVERIFY(!connection::is_packaged());
        QCOMPARE(table_count(), 0);
        QVERIFY(QFileInfo::exists(folder.database_path()));
        try {
            add_area("x");
            QFAIL("insert into a missing table succeeded");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("no such table"), qPrintable(error.text()));
        }
    }

    void locate_folders_tells_packaged_from_source()
    {
        QTemporaryDir executable_dir;
        QTemporaryDir source_root;
        connection::locate_folders(executable_dir.path(), source_root.path());
        QVERIFY(!connection::is_packaged());
        QCOMPARE(connection::program_folder(), QFileInfo(source_root.path()).canonicalFilePath());

        QVERIFY(QDir(executable_dir.path()).mkdir("resources"));
        connection::locate_folders(executable_dir.path(), source_root.path());
        QVERIFY(connection::is_packaged());
        const QString program = QFileInfo(executable_dir.path()).canonicalFilePath();
        QCOMPARE(connection::program_folder(), program);
        QCOMPARE(connection::resource_folder(), program + "/resources");
        QCOMPARE(connection::database_path(), program + "/attendance.db");
        connection::set_folders(QString(), QString());
    }

    void connection_uses_wal_and_leaves_foreign_keys_off()
    {
        TestProgramFolder folder;
        const QStringList values = store::read([](Connection& c) {
            QStringList found;
            for (const char* pragma : {"journal_mode", "foreign_keys", "busy_timeout"})
                found.append(c.select_one(QStringLiteral("PRAGMA ") + pragma)->value(0).toString());
            return found;
        });
        QCOMPARE(values, QStringList({"wal", "0", "10000"}));
    }

    void row_values_by_name_and_position_agree()
    {
        TestProgramFolder folder;
        folder.execute("INSERT INTO work_areas (area_name, description) VALUES ('A', NULL)");
        const Rows rows = store::read([](Connection& c) {
            return c.select_all("SELECT id AS area_id, area_name, description, is_active FROM work_areas");
        });
        QCOMPARE(rows.size(), 1);
        const Row& row = rows.first();
        const QStringList names{"area_id", "area_name", "description", "is_active"};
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
        const Row row = *store::read([](Connection& c) {
            return c.select_one("SELECT 7 AS whole, 2.5 AS fraction, 'متن' AS text, x'00ff' AS blob,"
                                " NULL AS missing_value, '' AS empty");
        });
        QCOMPARE(row.value("whole").typeId(), QMetaType::LongLong);
        QCOMPARE(row.value("whole").toLongLong(), 7);
        QCOMPARE(row.value("fraction").typeId(), QMetaType::Double);
        QCOMPARE(row.value("text").toString(), QStringLiteral("متن"));
        QCOMPARE(row.value("blob").toByteArray(), QByteArray("\x00\xff", 2));
        QVERIFY(!row.value("missing_value").isValid());
        QVERIFY(row.isNull("missing_value") && !row.isNull("empty"));
        QCOMPARE(row.value("empty").typeId(), QMetaType::QString);
        QVERIFY(!row.value("empty").toString().isNull());
        QCOMPARE(row.value("WHOLE"), row.value("whole"));  // names as in SQL: without case
        QVERIFY(!row.value("missing").isValid());
        QVERIFY(!row.value(6).isValid());
        QCOMPARE(row.count(), 6);
    }

    void values_are_bound_in_order_and_must_match_the_placeholders()
    {
        TestProgramFolder folder;
        store::write([](Connection& c) {
            c.exec("INSERT INTO work_areas (area_name) VALUES (?); UPDATE work_areas SET description = ?",
                   {QStringLiteral("a"), QStringLiteral("b")});
        });
        QCOMPARE(folder.scalar("SELECT area_name || description FROM work_areas").toString(),
                 QStringLiteral("ab"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store::write([](Connection& c) {
            c.exec("INSERT INTO work_areas (area_name) VALUES (?)");
        }));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, store::write([](Connection& c) {
            c.exec("INSERT INTO work_areas (area_name) VALUES ('x')", {1});
        }));
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 1);
    }

    void strings_are_bound_as_text_and_null_only_on_request()
    {
        TestProgramFolder folder;
        store::write([](Connection& c) {
            c.exec("INSERT INTO work_areas (area_name, description) VALUES (?, ?)",
                   {QStringLiteral("a"), QString()});
            c.exec("INSERT INTO work_areas (area_name, description) VALUES (?, ?)",
                   {QStringLiteral("b"), QVariant()});
        });
        QCOMPARE(folder.scalar("SELECT typeof(description) FROM work_areas WHERE area_name = 'a'").toString(),
                 QStringLiteral("text"));
        QCOMPARE(folder.scalar("SELECT typeof(description) FROM work_areas WHERE area_name = 'b'").toString(),
                 QStringLiteral("null"));
    }

    void failing_writer_leaves_nothing_behind()
    {
        TestProgramFolder folder;
        folder.execute("INSERT INTO job_positions (position_name) VALUES ('taken')");
        try {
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
            store::read([](Connection& c) { return c.select_all("SELECT nope FROM work_areas"); });
            QFAIL("bad query succeeded");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.text(), QStringLiteral("no such column: nope"));
        }
        // cleanup() checks that no connection is left open.
    }

    void writer_waits_for_a_short_lock()
    {
        TestProgramFolder folder;
        connection::prepare_database();
        QElapsedTimer timer;
        {
            LockHolder lock(folder.database_path(), std::chrono::seconds(2));
            timer.start();
            add_area("waited");
        }
        QVERIFY(timer.elapsed() >= 1500);
        QCOMPARE(folder.scalar("SELECT COUNT(*) FROM work_areas").toInt(), 2);
    }

    void writer_fails_busy_after_ten_seconds()
    {
        TestProgramFolder folder;
        connection::prepare_database();
        LockHolder lock(folder.database_path(), std::chrono::milliseconds(11500));
        QElapsedTimer timer;
        timer.start();
        try {
            add_area("late");
            QFAIL("writer succeeded while the database was locked");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("database is locked"), qPrintable(error.text()));
        }
        QVERIFY(timer.elapsed() >= 9500);
    }

    void file_that_is_not_sqlite_fails_and_stays()
    {
        TestProgramFolder folder;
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

    void unwritable_program_folder_fails_with_the_systems_text()
    {
        TestProgramFolder folder;
        // A program folder below a plain file cannot be written, not even by root.
        const QString blocker = QDir(folder.path()).filePath("plain-file");
        write_file(blocker, "x");
        connection::set_folders(QDir(blocker).filePath("program"), folder.resource_folder());
        try {
            add_area("x");
            QFAIL("a store call without a writable program folder succeeded");
        } catch (const DatabaseError& error) {
            QVERIFY(!error.text().isEmpty());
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
        QVERIFY_THROWS_EXCEPTION(DatabaseError, add_area("refused"));
        QCOMPARE(read_file(folder.database_path()), before);
    }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "test_connection.moc"
