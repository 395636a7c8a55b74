/*
 * Copies the live database to a given file, replaces it from a copy, and keeps a rotating set of
 * daily copies. A restore checks its source, sets a safety copy aside and only then overwrites the
 * database. The daily copy depends on one process-wide state: enabling fills it, and each new
 * connection consults it, so merely opening a connection may write a copy and delete old ones.
 */
#include "database/backup.h"

#include "database/connection.h"
#include "database/database_error.h"
#include "database/schema_upgrade.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace backup {

namespace {

constexpr int kDailyCopiesKept = 14;
constexpr int kMonthlyCopiesKept = 12;

struct DailyState
{
    // Empty while daily copies are off; this alone is the switch.
    std::function<QDate()> today;
    std::function<void(const QString&)> notify;
    QDate done;  // the day whose copy was made (or tried and reported)
};

DailyState& daily_state()
{
    static DailyState state;
    return state;
}

// Anchored at both ends, so safety copies made before a restore never match and the rotation
// leaves them alone.
const QRegularExpression& daily_name()
{
    static const QRegularExpression pattern(
        QStringLiteral("^attendance-daily-(\\d{4}-\\d{2}-\\d{2})\\.db$"));
    return pattern;
}

// Copies the database file and its write-ahead log, if any, byte for byte.
void keep_files_as_they_are(const QString& database, const QString& target)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        // The log may hold committed pages not yet in the main file, so it has to travel with it.
        if (!QFileInfo::exists(database + suffix))
            continue;
        // QFile::copy refuses to overwrite an existing file.
        QFile::remove(target + suffix);
        if (!QFile::copy(database + suffix, target + suffix))
            throw DatabaseError(QStringLiteral("نسخه پشتیبان نوشته نشد: %1")
                                    .arg(QDir::toNativeSeparators(target + suffix)));
    }
}

}  // namespace

void write_backup(const QString& target)
{
    connection::Connection c = connection::get_connection();
    c.backup_to(target);
}

QString restore_backup(const QString& source)
{
    connection::check_backup_source(source);
    QString safety;
    // The size is 0 for a missing file too; the returned path then stays empty.
    if (QFileInfo(connection::database_path()).size() > 0) {
        const QDir folder(backup_folder());
        if (!QDir().mkpath(folder.path()))
            throw DatabaseError(QStringLiteral("پوشه پشتیبان ساخته نشد: %1")
                                    .arg(QDir::toNativeSeparators(folder.path())));
        safety = folder.filePath(
            QStringLiteral("attendance-before-restore-%1.db")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
        try {
            // Works on the path, not through a Connection, whose constructor would refuse a
            // damaged database before it could be kept.
            connection::copy_database(connection::database_path(), safety);
        } catch (const DatabaseError&) {
            // A damaged database cannot be copied page by page: it is kept as its files are.
            keep_files_as_they_are(connection::database_path(), safety);
        }
    }
    // Reached only once the safety copy exists, since a failure of both ways of copying throws.
    connection::restore_database(source);
    return safety;
}

QString backup_folder()
{
    return schema_upgrade::backup_folder(connection::database_path());
}

QString newest_backup()
{
    const QDir folder(backup_folder());
    // Sorted by modification time, newest first, not by the date in the name.
    const QFileInfoList copies =
        folder.entryInfoList({QStringLiteral("attendance-*.db")}, QDir::Files, QDir::Time);
    return copies.isEmpty() ? QString() : copies.first().filePath();
}

void enable_daily_backups(std::function<QDate()> today, std::function<void(const QString&)> notify)
{
    daily_state() = {std::move(today), std::move(notify), QDate()};
}

void disable_daily_backups()
{
    daily_state() = {};
}

QStringList daily_copies_to_remove(const QStringList& names)
{
    // By day, newest first.
    std::map<QDate, QString, std::greater<QDate>> by_day;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = daily_name().match(name);
        const QDate day =
            match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
        // A name such as attendance-daily-2024-13-40.db fits the pattern but is no date, so it is
        // never listed for removal.
        if (day.isValid())
            by_day.emplace(day, name);
    }
    QStringList removed;
    QList<QPair<int, int>> months_kept;
    int index = 0;
    // With a copy for every day from 2024-02-01 to 2024-03-20, 03-20 to 03-07 stay as the newest
    // 14, 03-06 to 03-01 go, 02-29 stays as February's newest, and the rest of February goes.
    for (const auto& [day, name] : by_day) {
        const QPair<int, int> month{day.year(), day.month()};
        const bool newest_of_month = !months_kept.contains(month);
        if (newest_of_month && months_kept.size() < kMonthlyCopiesKept)
            months_kept.append(month);
        // Once 12 months are kept, an older month is never added, so all its copies look like its
        // newest; the second test rules them out.
        const bool kept =
            index < kDailyCopiesKept || (newest_of_month && months_kept.contains(month));
        if (!kept)
            removed.append(name);
        ++index;
    }
    return removed;
}

void run_daily_backup_if_due(connection::Connection& c)
{
    DailyState& state = daily_state();
    if (!state.today)
        return;
    const QDate today = state.today();
    if (!today.isValid() || today == state.done)
        return;
    state.done = today;  // tried once a day: a failure is reported once, not at every call
    try {
        const QDir folder(backup_folder());
        if (!QDir().mkpath(folder.path()))
            throw DatabaseError(QStringLiteral("پوشه پشتیبان ساخته نشد: %1")
                                    .arg(QDir::toNativeSeparators(folder.path())));
        const QString name =
            QStringLiteral("attendance-daily-%1.db").arg(today.toString(Qt::ISODate));
        // A copy left by an earlier run on the same day is kept, but the rotation still takes
        // place.
        if (!folder.exists(name))
            c.backup_to(folder.filePath(name));
        const QStringList copies =
            folder.entryList({QStringLiteral("attendance-daily-*.db")}, QDir::Files);
        // Comes after the copy, so a day whose copy fails deletes nothing.
        for (const QString& old : daily_copies_to_remove(copies))
            QFile::remove(folder.filePath(old));
    } catch (const DatabaseError& error) {
        if (state.notify)
            state.notify(
                QStringLiteral(
                    "پشتیبان‌گیری خودکار امروز انجام نشد. کار "
                    "با "
                    "برنامه "
                    "ادامه "
                    "دارد؛ از منوی «پروژه» نسخه پشتیبان بگیرید.\n\n") +
                error.text());
    }
}

}  // namespace backup
