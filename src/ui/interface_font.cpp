/*
 * Loads two font files from a folder and makes their family the application-wide font.
 */
#include "ui/interface_font.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace interface_font {

bool install(const QString& font_folder)
{
    QString family;
    for (const QString& file :
         {QStringLiteral("Vazirmatn-Regular.ttf"), QStringLiteral("Vazirmatn-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFont(QDir(font_folder).filePath(file));
        if (id < 0)
            return false;
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    // Starting from a copy of the current application font keeps its size; only the family is
    // replaced.
    QFont font = QApplication::font();
    font.setFamily(family);
    QApplication::setFont(font);
    return true;
}

}  // namespace interface_font
