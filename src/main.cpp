#include "database/backup.h"
#include "database/connection.h"
#include "database/database_error.h"
#include "program/event_loop.h"
#include "program/memory_reuse.h"
#include "program/program_folder.h"
#include "program/program_version.h"
#include "program/temporary_prints.h"
#include "ui/first_paint_report.h"
#include "ui/interface_font.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// The names the user's data folder is made from (~/.local/share/workforce), and the version.
void name_application()
{
    QCoreApplication::setApplicationName(QStringLiteral("workforce"));
    QCoreApplication::setApplicationVersion(program_version::text());
}

void locate_program()
{
    program_folder::locate(QCoreApplication::applicationDirPath(),
                           program_folder::standard_user_data_folder());
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// An option of the command line asks for work without a window (a scheduled backup, the
// version); anything else, Qt's own options included, starts the program.
bool wants_command_line(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--backup", "--version", "-v", "--help", "-h"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
        if (std::strncmp(argv[i], "--backup=", 9) == 0)
            return true;
    }
    return false;
}

// workforce --backup FILE: a checked copy of the database, as "پروژه" ->
// "پشتیبان‌گیری" writes it, without a display (for a scheduled task). Exit code 0 when
// the copy is made.
int run_command_line(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    name_application();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Project workforce office"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption backup_option(
        QStringLiteral("backup"), QStringLiteral("Write a checked copy of the database to <file>."),
        QStringLiteral("file"));
    parser.addOption(backup_option);
    parser.process(app);  // --help and --version print and end here
    if (!parser.isSet(backup_option))
        parser.showHelp(2);

    locate_program();
    if (!program_folder::unused_database().isEmpty())
        print(stderr, program_folder::unused_database_text());
    const QString target = QDir::current().absoluteFilePath(parser.value(backup_option));
    try {
        backup::write_backup(target);
    } catch (const DatabaseError& error) {
        print(stderr, error.text());
        return 1;
    }
    print(stdout, QDir::toNativeSeparators(target));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const auto started = std::chrono::steady_clock::now();
    memory_reuse::keep_freed_memory();
    if (wants_command_line(argc, argv))
        return run_command_line(argc, argv);

    const bool own_event_loop = event_loop::choose_before_application();
    QApplication app(argc, argv);
    event_loop::keep_choice_to_this_program(own_event_loop);
    name_application();
    locate_program();
    translation::install_qt_persian(app, program_folder::file_path(QStringLiteral("translations")));
    interface_font::install(program_folder::resource_path(QStringLiteral("fonts")));
    // Print files handed to a PDF viewer by an earlier run are not needed any more.
    temporary_prints::remove_old(QDir::tempPath(), QDateTime::currentDateTime());

    MainWindow window;
    window.enable_daily_backups();
    window.show();
    first_paint_report::watch(window, started);
    window.report_unused_database();
    // The first connection's check of the whole file (and the day's backup) runs while the
    // main window is shown, once the event loop has started; a window opened meanwhile waits
    // for it. At the end an unfinished check is stopped rather than waited for.
    QTimer::singleShot(0, &window, [] { connection::open_first_in_background(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { connection::stop_background_opening(); });
    return app.exec();
}
