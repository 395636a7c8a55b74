#include "program/program_folder.h"
#include "program/temporary_prints.h"
#include "ui/interface_font.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    program_folder::locate(QCoreApplication::applicationDirPath());
    translation::install_qt_persian(app, program_folder::file_path(QStringLiteral("translations")));
    interface_font::install(program_folder::resource_path(QStringLiteral("fonts")));
    // Print files handed to a PDF viewer by an earlier run are not needed any more.
    temporary_prints::remove_old(QDir::tempPath(), QDateTime::currentDateTime());

    MainWindow window;
    window.enable_daily_backups();
    window.show();
    return app.exec();
}
