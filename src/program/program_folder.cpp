#include "program/program_folder.h"

#include "program/file_move.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace program_folder {

namespace {

const QString kDatabaseFile = QStringLiteral("attendance.db");

QString g_folder;
QString g_resource_folder;
QString g_data_folder;
QString g_unused_database;

[[noreturn]] void fail(const QString& target, const QString& reason)
{
    throw FolderError(QStringLiteral("ساختن پایگاه داده «%1» ممکن نشد: %2").arg(target, reason));
}

bool holds_data(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && (!file.isFile() || file.size() > 0);
}

QString lock_error_text(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("برنامهٔ دیگری قفل آن را رها نکرد");
    case QLockFile::PermissionError:
        return QStringLiteral("در پوشهٔ آن نمی‌توان نوشت");
    default:
        return QStringLiteral("قفل آن گرفته نشد");
    }
}

// Writes the copy to a new file of its own in the target's folder and returns its name.
QString write_partial_copy(const QString& source, const QString& target)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        fail(target, from.errorString());
    QTemporaryFile partial(target + QStringLiteral(".XXXXXX.copying"));
    partial.setAutoRemove(false);
    if (!partial.open())
        fail(target, partial.errorString());
    const QString name = partial.fileName();
    const QByteArray content = from.readAll();
    const bool written =
        from.error() == QFileDevice::NoError && partial.write(content) == content.size() &&
        partial.flush() && partial.setPermissions(from.permissions()) &&
        partial.setFileTime(QFileInfo(source).fileTime(QFileDevice::FileModificationTime),
                            QFileDevice::FileModificationTime);
    QString reason =
        from.error() != QFileDevice::NoError ? from.errorString() : partial.errorString();
    // A full disk is the likely cause, and the system's own text for it does not always reach
    // the file's error (it may read "Unknown error"): say it in words the user can act on.
    if (!written &&
        QStorageInfo(QFileInfo(target).absolutePath()).bytesAvailable() < content.size())
        reason = QStringLiteral("جای خالی دیسک کافی نیست");
    partial.close();
    if (!written) {
        QFile::remove(name);
        fail(target, reason);
    }
    return name;
}

// Whether this user may make a file in the folder: a file is made there and removed again.
bool can_write_in(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".workforce-write-test-XXXXXX")));
    return probe.open();
}

}  // namespace

void set_folders(const QString& program_folder, const QString& resource_folder)
{
    g_folder = program_folder;
    g_resource_folder = resource_folder;
    g_data_folder = program_folder;
    g_unused_database.clear();
}

DataChoice choose_data_folder(const QString& program_folder, const QString& user_data_folder)
{
    const QString beside = QDir(program_folder).filePath(kDatabaseFile);
    if (user_data_folder.isEmpty())
        return {program_folder, QString()};
    const QString in_user_folder = QDir(user_data_folder).filePath(kDatabaseFile);
    // A database beside the executable always wins: what was stored there stays in use.
    if (holds_data(beside))
        return {program_folder, holds_data(in_user_folder) ? in_user_folder : QString()};
    if (holds_data(in_user_folder))
        return {user_data_folder, QString()};
    return {can_write_in(program_folder) ? program_folder : user_data_folder, QString()};
}

void locate(const QString& executable_folder, const QString& user_data_folder)
{
    const QDir folder(QFileInfo(executable_folder).canonicalFilePath());
    set_folders(folder.absolutePath(), folder.absoluteFilePath(QStringLiteral("resources")));
    const DataChoice choice = choose_data_folder(g_folder, user_data_folder);
    g_data_folder = choice.folder;
    g_unused_database = choice.unused_database;
}

QString standard_user_data_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString folder()
{
    return g_folder;
}
QString resource_folder()
{
    return g_resource_folder;
}
QString data_folder()
{
    return g_data_folder;
}
bool is_packaged()
{
    return !g_resource_folder.isEmpty();
}
QString unused_database()
{
    return g_unused_database;
}

QString unused_database_text()
{
    return QStringLiteral(
               "دو پایگاه داده پیدا شد. برنامه با پایگاه دادهٔ کنار فایل برنامه کار "
               "می‌کند:\n%1\n"
               "پایگاه دادهٔ پوشهٔ کاربر به کار نمی‌رود و "
               "دست‌نخورده "
               "می‌ماند:\n%2")
        .arg(QDir::toNativeSeparators(database_path()),
             QDir::toNativeSeparators(g_unused_database));
}

void make_data_folder()
{
    if (g_data_folder == g_folder || QFileInfo(g_data_folder).isDir())
        return;
    if (!QDir().mkpath(g_data_folder))
        throw FolderError(
            QStringLiteral("پوشهٔ داده‌های برنامه ساخته نشد: %1")
                .arg(QDir::toNativeSeparators(g_data_folder)));
}

QString file_path(const QString& name)
{
    return QDir(g_folder).filePath(name);
}

QString resource_path(const QString& name)
{
    return is_packaged() ? QDir(g_resource_folder).filePath(name) : QString();
}

QString data_path(const QString& name)
{
    return QDir(g_data_folder).filePath(name);
}

QString database_path()
{
    return data_path(kDatabaseFile);
}

QString template_path()
{
    return resource_path(kDatabaseFile);
}

void install_copy(const QString& source, const QString& target)
{
    // One program at a time decides and copies; the others wait and then find the file there.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.tryLock(20000))
        fail(target, lock_error_text(lock.error()));
    if (holds_data(target))
        return;

    const QString partial = write_partial_copy(source, target);
    // A file of zero bytes holds nothing: it makes way for the copy. The lock keeps any other
    // copy of this program from opening it meanwhile.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    // Never replaces a file that appeared meanwhile (from a program that ignores the lock).
    const QString reason = file_move::move_without_replacing(partial, target);
    if (!reason.isEmpty()) {
        QFile::remove(partial);
        if (!holds_data(target))
            fail(target, reason);
    }
}

}  // namespace program_folder
