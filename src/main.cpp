#include "program/program_folder.h"
#include "ui/interface_font.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    program_folder::locate(QCoreApplication::applicationDirPath());
    translation::install_qt_persian(app, program_folder::file_path(QStringLiteral("translations")));
    interface_font::install(program_folder::resource_path(QStringLiteral("fonts")));

    MainWindow window;
    window.enable_daily_backups();
    window.show();
    return app.exec();
}
