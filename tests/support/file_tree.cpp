/*
 * Lists what lies below a folder, in two levels of detail, and builds a process environment that
 * keeps a program's files in one place. Both listings walk the subfolders, take in hidden and
 * system entries, and sort at the end because the iterator promises no order. Two snapshots can
 * therefore be compared as plain lists.
 */
#include "support/file_tree.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace file_tree {

QStringList files_below(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QStringList snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // The size of a folder depends on the file system, so -1 stands in for it: a folder "logs"
        // gives a line such as "logs -1 1700000000000".
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(QDir(folder).relativeFilePath(entry.filePath()))
                           .arg(entry.isDir() ? -1 : entry.size())
                           .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

QProcessEnvironment isolated_environment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir root(folder);
    for (const char* name : {"home", "tmp", "runtime"})
        root.mkpath(QString::fromLatin1(name));
    // The XDG rules want the runtime folder open to its owner alone, which is mode 0700.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    // With the XDG folders unset, programs fall back to places below HOME, such as .config, and so
    // stay inside the given folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

}  // namespace file_tree
