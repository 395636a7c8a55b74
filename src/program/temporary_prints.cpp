#include "program/temporary_prints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace temporary_prints {

namespace {

// Names no other program uses, so that the clean-up never touches a file that is not ours.
const QString kPrefix = QStringLiteral("workforce-print-");
const QString kSuffix = QStringLiteral(".pdf");

// A day: a viewer opened by a print has long finished reading its file by then.
constexpr qint64 kKeptSeconds = 24 * 60 * 60;

}  // namespace

QString file_template()
{
    return QDir::temp().filePath(kPrefix + QStringLiteral("XXXXXX") + kSuffix);
}

QString name_filter()
{
    return kPrefix + u'*' + kSuffix;
}

int remove_old(const QString& folder, const QDateTime& now)
{
    const QDateTime oldest_kept = now.addSecs(-kKeptSeconds);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(
        {name_filter()}, QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo& file : files)
        if (file.lastModified() < oldest_kept && QFile::remove(file.absoluteFilePath()))
            ++removed;
    return removed;
}

}  // namespace temporary_prints
