#include "program/program_folder.h"
#include "ui/interface_font.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    translation::install_qt_persian(app);
    program_folder::locate(QCoreApplication::applicationDirPath());
    interface_font::install(program_folder::resource_path(QStringLiteral("fonts")));

    MainWindow window;
    window.show();
    return app.exec();
}
