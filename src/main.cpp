#include "database/connection.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // Qt's own Persian texts for the standard buttons (Yes, No, OK, Cancel).
    QTranslator qt_persian;
    if (qt_persian.load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"),
                        QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qt_persian);

    connection::locate_folders(QCoreApplication::applicationDirPath(),
                               QStringLiteral(WORKFORCE_SOURCE_ROOT));

    MainWindow window;
    window.show();
    return app.exec();
}
