#include "database/connection.h"

#include "database/database_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace connection {

namespace {

const QString kDatabaseFile = QStringLiteral("attendance.db");

QString g_program_folder;
QString g_resource_folder;

QString error_text(const QSqlError& error)
{
    const QString own = error.databaseText();
    return own.isEmpty() ? error.text() : own;
}

// A QString is always text in the database: a null QString would otherwise be bound as
// SQL null, and fields the program writes as "empty" (a note, a description) must stay text.
QVariant bindable(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

void copy_template(const QString& from, const QString& to)
{
    // Copy under a temporary name and rename at the end: a failed copy never leaves a
    // truncated attendance.db behind, and a file that appeared meanwhile is never replaced.
    const QString partial = to + QStringLiteral(".copying");
    QFile::remove(partial);
    QFile source(from);
    if (!source.copy(partial))
        throw DatabaseError(QStringLiteral("unable to copy the template database to %1: %2")
                                .arg(to, source.errorString()));

    const QDateTime modified = QFileInfo(from).fileTime(QFileDevice::FileModificationTime);
    QFile copy(partial);
    const bool stamped = copy.open(QIODevice::ReadOnly)
        && copy.setFileTime(modified, QFileDevice::FileModificationTime);
    const QString stamp_error = copy.errorString();
    copy.close();
    if (!stamped) {
        QFile::remove(partial);
        throw DatabaseError(QStringLiteral("unable to keep the template's modification time: %1")
                                .arg(stamp_error));
    }
    QFile moving(partial);
    if (!moving.rename(to)) {
        const QString rename_error = moving.errorString();
        QFile::remove(partial);
        if (!QFileInfo::exists(to))
            throw DatabaseError(QStringLiteral("unable to create %1: %2").arg(to, rename_error));
    }
}

} // namespace

void set_folders(const QString& program_folder, const QString& resource_folder)
{
    g_program_folder = program_folder;
    g_resource_folder = resource_folder;
}

void locate_folders(const QString& executable_folder, const QString& source_root)
{
    const QDir executable_dir(QFileInfo(executable_folder).canonicalFilePath());
    if (executable_dir.exists(QStringLiteral("resources")))
        set_folders(executable_dir.absolutePath(),
                    executable_dir.absoluteFilePath(QStringLiteral("resources")));
    else
        set_folders(QFileInfo(source_root).canonicalFilePath(), QString());
}

QString program_folder() { return g_program_folder; }
QString resource_folder() { return g_resource_folder; }
bool is_packaged() { return !g_resource_folder.isEmpty(); }

QString database_path() { return QDir(g_program_folder).filePath(kDatabaseFile); }

QString template_path()
{
    return is_packaged() ? QDir(g_resource_folder).filePath(kDatabaseFile) : QString();
}

void prepare_database()
{
    const QString database = database_path();
    if (QFileInfo::exists(database))
        return;
    if (!is_packaged())
        return;
    const QString source = template_path();
    if (!QFileInfo::exists(source))
        return;
    copy_template(source, database);
}

Connection get_connection() { return Connection(); }

Connection::Connection()
{
    static std::atomic<quint64> counter{0};
    name_ = QStringLiteral("store-%1").arg(++counter);

    prepare_database();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    try {
        db_.setDatabaseName(database_path());
        db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db_.open())
            throw DatabaseError(error_text(db_.lastError()));
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
}

Connection::~Connection()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(error_text(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(bindable(value));
    if (!query.exec())
        throw DatabaseError(error_text(query.lastError()));
    return query;
}

Rows Connection::select_all(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    Rows rows;
    while (query.next())
        rows.append(query.record());
    if (query.lastError().isValid())
        throw DatabaseError(error_text(query.lastError()));
    return rows;
}

OptionalRow Connection::select_one(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    if (query.next())
        return query.record();
    if (query.lastError().isValid())
        throw DatabaseError(error_text(query.lastError()));
    return std::nullopt;
}

qint64 Connection::insert(const QString& sql, const QVariantList& values)
{
    return exec(sql, values).lastInsertId().toLongLong();
}

void Connection::begin() { exec(QStringLiteral("BEGIN")); }

void Connection::commit() { exec(QStringLiteral("COMMIT")); }

void Connection::rollback() noexcept
{
    try {
        QSqlQuery query(db_);
        query.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
}

} // namespace connection
