#include "program/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#endif

namespace program_folder {

namespace {

QString g_folder;
QString g_resource_folder;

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
    const bool written = from.error() == QFileDevice::NoError
        && partial.write(content) == content.size() && partial.flush()
        && partial.setPermissions(from.permissions())
        && partial.setFileTime(QFileInfo(source).fileTime(QFileDevice::FileModificationTime),
                               QFileDevice::FileModificationTime);
    const QString reason = from.error() != QFileDevice::NoError ? from.errorString() : partial.errorString();
    partial.close();
    if (!written) {
        QFile::remove(name);
        fail(target, reason);
    }
    return name;
}

// Moves the file to its new name unless a file of that name exists; atomic, so a file that
// appears at the same moment is never replaced. An empty text on success, else the reason.
QString move_without_replacing(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), 0))
        return QString();
    return qt_error_string(static_cast<int>(GetLastError()));
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return QString();
    }
    const int error = errno;
    // File systems without hard links: a plain rename, which the lock keeps safe.
    if ((error == EPERM || error == ENOTSUP) && std::rename(source.constData(), target.constData()) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(error));
#endif
}

} // namespace

void set_folders(const QString& program_folder, const QString& resource_folder)
{
    g_folder = program_folder;
    g_resource_folder = resource_folder;
}

void locate(const QString& executable_folder)
{
    const QDir folder(QFileInfo(executable_folder).canonicalFilePath());
    set_folders(folder.absolutePath(), folder.absoluteFilePath(QStringLiteral("resources")));
}

QString folder() { return g_folder; }
QString resource_folder() { return g_resource_folder; }
bool is_packaged() { return !g_resource_folder.isEmpty(); }

QString file_path(const QString& name) { return QDir(g_folder).filePath(name); }

QString resource_path(const QString& name)
{
    return is_packaged() ? QDir(g_resource_folder).filePath(name) : QString();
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
    const QString reason = move_without_replacing(partial, target);
    if (!reason.isEmpty()) {
        QFile::remove(partial);
        if (!holds_data(target))
            fail(target, reason);
    }
}

} // namespace program_folder
