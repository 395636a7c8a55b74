#include "database/connection.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    translation::install_qt_persian(app);
    connection::locate_folders(QCoreApplication::applicationDirPath(),
                               QStringLiteral(WORKFORCE_SOURCE_ROOT));

    MainWindow window;
    window.show();
    return app.exec();
}
