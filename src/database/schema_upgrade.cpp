#include "database/schema_upgrade.h"

#include "database/connection.h"
#include "database/database_error.h"
#include "program/program_version.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace schema_upgrade {

namespace {

// One upgrade step: the statements that turn a file of version to - 1 into version to.
struct Step
{
    int to;
    const char* sql;
};

// In order, one per version after 1. Each step's result must equal what schema.sql makes for
// that version (a test compares the two).
const Step kSteps[] = {
    {2, "CREATE TABLE schema_upgrades ("
        "    id              INTEGER PRIMARY KEY AUTOINCREMENT,"
        "    from_version    INTEGER NOT NULL,"
        "    to_version      INTEGER NOT NULL,"
        "    program_version TEXT NOT NULL,"
        "    upgraded_at     TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"
        ");"},
    {3, "CREATE TABLE attendance_history ("
        "    id              INTEGER PRIMARY KEY AUTOINCREMENT,"
        "    attendance_id   INTEGER NOT NULL,"
        "    personnel_id    INTEGER NOT NULL,"
        "    attendance_date TEXT NOT NULL,"
        "    revision        INTEGER NOT NULL,"
        "    changed_at      TEXT NOT NULL,"
        "    field           TEXT NOT NULL,"
        "    old_value       TEXT,"
        "    new_value       TEXT"
        ");"
        "CREATE INDEX idx_attendance_history_day"
        "    ON attendance_history (attendance_date, personnel_id, revision);"},
    {4, "CREATE TABLE month_locks ("
        "    id         INTEGER PRIMARY KEY AUTOINCREMENT,"
        "    year       INTEGER NOT NULL,"
        "    month      INTEGER NOT NULL,"
        "    title      TEXT NOT NULL,"
        "    first_day  TEXT NOT NULL,"
        "    last_day   TEXT NOT NULL,"
        "    closed_at  TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
        "    UNIQUE (year, month)"
        ");"},
    {5, "ALTER TABLE attendance ADD COLUMN leave_minutes INTEGER;"
        "ALTER TABLE work_settings ADD COLUMN annual_leave_days INTEGER DEFAULT 26;"
        "ALTER TABLE work_settings ADD COLUMN leave_day_minutes INTEGER DEFAULT 440;"},
    {6, "ALTER TABLE personnel ADD COLUMN device_number TEXT;"
        "CREATE UNIQUE INDEX idx_personnel_device_number ON personnel (device_number);"
        "CREATE TABLE program_settings ("
        "    key   TEXT PRIMARY KEY,"
        "    value TEXT NOT NULL"
        ");"},
    {7, "ALTER TABLE attendance ADD COLUMN night_shift INTEGER;"
        "ALTER TABLE attendance ADD COLUMN holiday_work_minutes INTEGER;"
        "ALTER TABLE attendance ADD COLUMN night_minutes INTEGER;"
        "CREATE TABLE work_week ("
        "    weekday       INTEGER PRIMARY KEY,"
        "    is_working    INTEGER NOT NULL DEFAULT 1,"
        "    work_start    TEXT,"
        "    work_end      TEXT,"
        "    night_shift   INTEGER NOT NULL DEFAULT 0,"
        "    break_enabled INTEGER NOT NULL DEFAULT 0,"
        "    break_start   TEXT,"
        "    break_end     TEXT"
        ");"
        "CREATE TABLE official_holidays ("
        "    id           INTEGER PRIMARY KEY AUTOINCREMENT,"
        "    holiday_date TEXT NOT NULL,"
        "    name         TEXT NOT NULL,"
        "    kind         TEXT NOT NULL,"
        "    estimated    INTEGER NOT NULL DEFAULT 0"
        ");"
        "CREATE INDEX idx_official_holidays_date ON official_holidays (holiday_date);"},
};

bool has_program_tables(connection::Connection& c)
{
    return c
        .select_one(QStringLiteral(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'personnel'"))
        .has_value();
}

// The version the file's schema is at: a program file from before versions were kept is at 1.
int effective_version(connection::Connection& c)
{
    const int version = stored_version(c);
    return version == 0 && has_program_tables(c) ? 1 : version;
}

}  // namespace

QString newer_text(int version)
{
    return QStringLiteral(
               "نسخه پایگاه داده (%1) از نسخه‌ای که این برنامه "
               "می‌شناسد "
               "(%2) "
               "جدیدتر "
               "است. "
               "برای کار با این فایل، نسخه جدیدتر برنامه را به کار ببرید.")
        .arg(version)
        .arg(current_version);
}

namespace {

void back_up(connection::Connection& c, const QString& database_path, int version)
{
    const QString folder = backup_folder(database_path);
    if (!QDir().mkpath(folder))
        throw DatabaseError(
            QStringLiteral("پوشه پشتیبان ساخته نشد: %1").arg(QDir::toNativeSeparators(folder)));
    const QString name =
        QStringLiteral("%1-v%2-before-upgrade-%3.db")
            .arg(QFileInfo(database_path).completeBaseName())
            .arg(version)
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    c.backup_to(QDir(folder).filePath(name));
}

}  // namespace

int stored_version(connection::Connection& c)
{
    return c.select_one(QStringLiteral("PRAGMA user_version"))->value(0).toInt();
}

QString backup_folder(const QString& database_path)
{
    return QFileInfo(database_path).dir().filePath(QStringLiteral("backups"));
}

void check(connection::Connection& c, const QString& database_path)
{
    const int version = stored_version(c);
    if (version == current_version)
        return;
    if (version > current_version)
        throw DatabaseError(newer_text(version));
    if (version == 0 && !has_program_tables(c))
        return;

    // Under the write lock, the version read again: a second program that started at the same
    // time may have done the work while this one waited. All steps run in this one write
    // transaction, each with its own version bump and record: the other program waits for the
    // whole upgrade, and a program killed half way leaves the file whole at its old version.
    c.begin();
    try {
        int at = effective_version(c);
        if (at > current_version)
            throw DatabaseError(newer_text(at));
        if (at == current_version) {
            c.rollback();  // nothing to write
            return;
        }
        back_up(c, database_path, at);
        for (const Step& step : kSteps) {
            if (step.to <= at)
                continue;
            c.exec(QString::fromUtf8(step.sql));
            c.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.to));
            c.exec(QStringLiteral("INSERT INTO schema_upgrades (from_version, to_version,"
                                  " program_version) VALUES (?, ?, ?)"),
                   {at, step.to, program_version::text()});
            at = step.to;
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

}  // namespace schema_upgrade
