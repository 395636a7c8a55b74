#include "ui/translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace translation {

bool install_qt_persian(QCoreApplication& app, const QString& own_folder)
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    auto* translator = new QTranslator(&app);
    const auto load_from = [&](const QString& folder) {
        return !folder.isEmpty() &&
               translator->load(persian, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    const bool loaded =
        load_from(own_folder) || load_from(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const bool installed = loaded && QCoreApplication::installTranslator(translator);
    if (!installed)
        delete translator;
    // Set after the translation: an explicit direction is one that a later change of
    // language no longer overrides.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return installed;
}

}  // namespace translation
