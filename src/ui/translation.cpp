#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace translation {

bool install_qt_persian(QCoreApplication& app, const QString& own_folder)
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    auto* translator = new QTranslator(&app);
    const auto load_from = [&](const QString& folder) {
        return !folder.isEmpty()
            && translator->load(persian, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    if (!load_from(own_folder)
        && !load_from(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace translation
