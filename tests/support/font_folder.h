#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// A temporary font folder made the only folder the PDF font look-ups search, for the life of
// the object. Files are copies of free fonts under the names a test asks for (a name may hold
// subfolders, as "sub/ARIAL.TTF").
class FontFolder
{
public:
    static QString sans();   // DejaVu Sans, with Arabic-script glyphs
    static QString serif();  // DejaVu Serif, told apart from Sans by its family name

    // Each entry: the file name in the folder, and the font file copied there.
    explicit FontFolder(const QList<QPair<QString, QString>>& files = {});
    ~FontFolder();
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    QString path() const;
    QString file_path(const QString& name) const;
    // Writes a file that exists under the name but is no font.
    void add_broken(const QString& name) const;

private:
    QTemporaryDir dir_;
};
