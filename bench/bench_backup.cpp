// Copies of the large project: a backup through the menu's function while a second program
// saves attendance days (the backup's time and the writer's slowest call), and the upgrade of
// that project from version 1 at its first connection (copy to backups/ included). The second
// program is the tests' store_worker.
#include "database/backup.h"
#include "database/connection.h"
#include "database/store.h"
#include "program/program_folder.h"
#include "support/bench_timing.h"
#include "support/project_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A program folder holding a copy of the large project.
class Folder
{
public:
    Folder()
    {
        QDir(dir_.path()).mkdir(QStringLiteral("resources"));
        QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                    QDir(dir_.path()).filePath(QStringLiteral("resources/attendance.db")));
        QFile::copy(cached_project_database(), database());
        QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        program_folder::set_folders(dir_.path(),
                                    QDir(dir_.path()).filePath(QStringLiteral("resources")));
        connection::recheck_at_next_connection();
    }
    ~Folder() { program_folder::set_folders(QString(), QString()); }
    QString path() const { return dir_.path(); }
    QString database() const { return QDir(dir_.path()).filePath(QStringLiteral("attendance.db")); }

private:
    QTemporaryDir dir_;
};

void run_raw(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::printf("making the earlier version failed: %s\n", error ? error : "?");
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kRounds = 3;
    std::vector<double> backup_ms, writer_slowest_ms, upgrade_ms;
    for (int round = 0; round < kRounds; ++round) {
        Folder folder;
        store::read([](Connection& c) { return c.select_one(QStringLiteral("SELECT 1")); });

        // A second program saving days of 50 persons, back to back, the whole time.
        QProcess writer;
        writer.start(QStringLiteral(WORKFORCE_STORE_WORKER),
                     {folder.path(), QStringLiteral("save-days"), QStringLiteral("2026-09-05"),
                      QStringLiteral("400"), QStringLiteral("50")});
        writer.waitForStarted();
        QElapsedTimer timer;
        timer.start();
        backup::write_backup(QDir(folder.path()).filePath(QStringLiteral("copy.db")));
        backup_ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        writer.waitForFinished(-1);
        const QString output = QString::fromUtf8(writer.readAllStandardOutput());
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("slowest_ms ")))
                writer_slowest_ms.push_back(line.section(QLatin1Char(' '), 1).toDouble());
        if (!output.contains(QStringLiteral("failures 0")))
            std::printf("writer: %s\n", output.toUtf8().constData());

        // The same project as a version-1 program left it, upgraded at its first connection.
        run_raw(folder.database(),
                "DROP TABLE schema_upgrades; DROP TABLE attendance_history;"
                " DROP TABLE month_locks; DROP TABLE program_settings;"
                " DROP TABLE work_week; DROP TABLE official_holidays;"
                " ALTER TABLE attendance DROP COLUMN night_minutes;"
                " ALTER TABLE attendance DROP COLUMN holiday_work_minutes;"
                " ALTER TABLE attendance DROP COLUMN night_shift;"
                " DROP INDEX idx_personnel_device_number;"
                " ALTER TABLE personnel DROP COLUMN device_number;"
                " ALTER TABLE attendance DROP COLUMN leave_minutes;"
                // SQLite cannot drop a column after a comment in its table's text: the
                // table is made again without the leave columns.
                " CREATE TABLE earlier_settings AS SELECT id, work_start, work_end,"
                " break_enabled, break_start, break_end, calculate_delay,"
                " calculate_early_leave FROM work_settings;"
                " DROP TABLE work_settings;"
                " ALTER TABLE earlier_settings RENAME TO work_settings;"
                " PRAGMA user_version = 0;");
        connection::recheck_at_next_connection();
        timer.restart();
        store::read([](Connection& c) { return c.select_one(QStringLiteral("SELECT 1")); });
        upgrade_ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("backup of the large project beside a writer   median %8.1f ms\n",
                median(backup_ms));
    std::printf("the writer's slowest day save meanwhile        median %8.1f ms\n",
                writer_slowest_ms.empty() ? -1.0 : median(writer_slowest_ms));
    std::printf("upgrade from version 1 (copy to backups/ incl.) median %8.1f ms\n",
                median(upgrade_ms));
    return 0;
}
