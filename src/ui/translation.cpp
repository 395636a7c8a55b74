#include "ui/translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace translation {

bool install_qt_persian(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    const bool loaded =
        translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const bool installed = loaded && QCoreApplication::installTranslator(translator);
    if (!installed)
        delete translator;
    // Set after the translation: an explicit direction is one that a later change of
    // language no longer overrides.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return installed;
}

} // namespace translation
