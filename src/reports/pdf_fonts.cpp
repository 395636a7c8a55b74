#include "reports/pdf_fonts.h"

#include "reports/pdf_document.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

namespace pdf_fonts {

namespace {

QStringList g_font_folders;  // set by tests; empty: the system's folders

QStringList system_font_folders()
{
#ifdef Q_OS_WIN
    const QString windows = qEnvironmentVariable("WINDIR", QStringLiteral("C:/Windows"));
    return {QDir(windows).filePath(QStringLiteral("Fonts"))};
#else
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
            << QDir::home().filePath(QStringLiteral(".local/share/fonts"))
            << QDir::home().filePath(QStringLiteral(".fonts"));
    QStringList unique;
    for (const QString& folder : std::as_const(folders)) {
        const QString clean = QDir::cleanPath(folder);
        if (!unique.contains(clean))
            unique.append(clean);
    }
    return unique;
#endif
}

// A look-up's candidates as listed and, on systems other than Windows, DejaVuSans.ttf after
// them (Debian's fonts-dejavu-core, which has the Arabic-script glyphs), since the listed
// files are Windows fonts.
QStringList with_dejavu_after(QStringList candidates)
{
#ifndef Q_OS_WIN
    candidates.append(QStringLiteral("DejaVuSans.ttf"));
#endif
    return candidates;
}

} // namespace

QStringList font_folders()
{
    return g_font_folders.isEmpty() ? system_font_folders() : g_font_folders;
}

void set_font_folders(const QStringList& folders)
{
    g_font_folders = folders;
}

QString find_font_file(const QStringList& candidates)
{
    QSet<QString> wanted;
    for (const QString& candidate : candidates)
        wanted.insert(candidate.toCaseFolded());

    // Earlier folders win; within a folder the first path in sorted order, so the choice does
    // not depend on the order the file system lists its entries in.
    QHash<QString, QString> found;
    for (const QString& folder : font_folders()) {
        QStringList paths;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (wanted.contains(it.fileName().toCaseFolded()))
                paths.append(it.filePath());
        }
        paths.sort();
        for (const QString& path : std::as_const(paths)) {
            const QString name = QFileInfo(path).fileName().toCaseFolded();
            if (!found.contains(name))
                found.insert(name, path);
        }
    }
    for (const QString& candidate : candidates) {
        const auto path = found.constFind(candidate.toCaseFolded());
        if (path != found.constEnd())
            return *path;
    }
    return QString();
}

QString find_persian_font()
{
    return find_font_file({QStringLiteral("tahoma.ttf"), QStringLiteral("arial.ttf"),
                           QStringLiteral("DejaVuSans.ttf")});
}

QString get_font_path()
{
    const QString path = find_font_file(with_dejavu_after(
        {QStringLiteral("tahoma.ttf"), QStringLiteral("segoeui.ttf"), QStringLiteral("arial.ttf")}));
    if (path.isNull())
        throw FontNotFoundError(QStringLiteral("فونت مناسب پیدا نشد."));
    return path;
}

QString register_persian_font()
{
    const QString path = find_font_file(with_dejavu_after(
        {QStringLiteral("tahoma.ttf"), QStringLiteral("segoeui.ttf"), QStringLiteral("arial.ttf")}));
    if (path.isNull())
        return standard_font_name;
    register_font_file(path);
    return persian_font_name;
}

void register_font_file(const QString& path)
{
    pdf_document::register_font(persian_font_name, path);
}

} // namespace pdf_fonts
