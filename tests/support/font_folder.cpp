/*
 * Fills a temporary folder with copied fonts and points the PDF font search at it until the object
 * ends.
 */
#include "support/font_folder.h"

#include "reports/pdf_fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QString FontFolder::sans()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

QString FontFolder::serif()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
}

FontFolder::FontFolder(const QList<QPair<QString, QString>>& files)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary font folder");
    for (const auto& [name, source] : files) {
        const QString target = file_path(name);
        // QFile::copy makes no folders, so the parent of a name with a subfolder has to exist
        // first. It also refuses an existing target, so a name given twice throws.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            throw std::runtime_error(("cannot copy " + source + " to " + target).toStdString());
    }
    // Comes last: when a copy throws, the destructor does not run, and the search folders have not
    // been touched yet.
    pdf_fonts::set_font_folders({dir_.path()});
}

FontFolder::~FontFolder()
{
    pdf_fonts::set_font_folders({});
}

QString FontFolder::path() const
{
    return dir_.path();
}

QString FontFolder::file_path(const QString& name) const
{
    return dir_.filePath(name);
}

void FontFolder::add_broken(const QString& name) const
{
    QFile file(file_path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("not a font\n") < 0)
        throw std::runtime_error("cannot write a broken font file");
}
