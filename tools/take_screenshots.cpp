// Takes one screenshot of every window of the program, for the documentation: the main window,
// then each window that an enabled entry of its menus opens, in menu order, after pressing the
// window's button that shows its report (load_button, show_button) where it has one; the
// time-clock import reads a sample punch file and previews it, and the official holidays window
// lists this year's fixed holidays and its computed lunar ones. The
// windows work on a temporary program folder filled with a small sample project, with "today"
// fixed, so the pictures can be retaken alike. Run it on a display (scripts/screenshots runs it
// under Xvfb).
//
//   take_screenshots OUTPUT_FOLDER
//
// Writes OUTPUT_FOLDER/main_window.png and OUTPUT_FOLDER/<entry>.png, <entry> being the menu
// action's object name without "_action" (attendance.png, monthly_report.png, ...).
#include "calculations/app_clock.h"
#include "database/personnel_repository.h"
#include "program/program_folder.h"
#include "support/project_generator.h"
#include "ui/dialogs.h"
#include "ui/interface_font.h"
#include "ui/main_window.h"
#include "ui/translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <exception>
#include <functional>

namespace {

// A Tuesday, 27 Aban 1404: the sample project runs the two months up to it.
const QDate kToday(2025, 11, 18);

// Messages are printed instead of shown; questions are answered No and dialogs cancelled, so
// nothing waits for a user.
class PrintedDialogs final : public dialogs::Handler
{
public:
    void message(QWidget*, dialogs::Kind, const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "  message: %s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    QString save_file_name(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    // The sample punch file, for the time-clock import window.
    QString open_file_name(QWidget*, const QString&, const QString&, const QString&) override
    {
        return punch_file;
    }
    QString punch_file;
    bool accept_print_dialog(QPrinter*, QWidget*) override { return false; }
    void show_print_preview(QPrinter*, QWidget*, const QString&,
                            const std::function<void(QPrinter*)>&) override
    {}
};

// Web addresses and documents the windows hand to the desktop are not opened.
class UrlSink final : public QObject
{
    Q_OBJECT
public:
    Q_SLOT void open(const QUrl& url)
    {
        std::fprintf(stderr, "  not opened: %s\n", qPrintable(url.toString()));
    }
};

void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget* window, const QDir& output, const QString& name)
{
    const QString path = output.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QSet<QWidget*> visible_windows()
{
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows.insert(widget);
    return windows;
}

void fill_sample_project(const QString& database)
{
    ProjectSize size;
    size.persons = 24;
    size.active_persons = 20;
    size.positions = 8;
    size.areas = 6;
    size.groups_per_day = 3;
    size.members_per_group = 4;
    size.areas_per_group = 2;
    size.first_day = kToday.addDays(-60);
    size.last_day = kToday;
    generate_project(database, size);
}

// A day of a time clock's export for the sample project's active persons: in and out for
// most, a repeated touch, one person with a single punch and a number the register lacks.
QString write_punch_file(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("attlog.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QList<Person> persons = personnel_repository::get_all_personnel();
    QByteArray text;
    int n = 0;
    const QByteArray day = kToday.toString(Qt::ISODate).toLatin1();
    for (const Person& person : persons) {
        if (!person.is_active())
            continue;
        const QByteArray code = person.personnel_code.toLatin1();
        const QByteArray in =
            QTime(7, 40).addSecs(n * 97 % 2400).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        const QByteArray out =
            QTime(15, 50).addSecs(n * 131 % 3000).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        text += code + '\t' + day + ' ' + in + "\t1\t0\t1\t0\r\n";
        if (n % 7 == 3)
            text += code + '\t' + day + ' ' + in.left(6) + "59\t1\t0\t1\t0\r\n";
        if (n != 5)
            text += code + '\t' + day + ' ' + out + "\t1\t1\t1\t0\r\n";
        ++n;
    }
    text += "9999\t" + day + " 08:01:12\t1\t0\t1\t0\r\n";
    file.write(text);
    return path;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: take_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    QTemporaryDir folder;
    const QDir program(QStringLiteral(WORKFORCE_PROGRAM_DIR));
    try {
        fill_sample_project(QDir(folder.path()).filePath(QStringLiteral("attendance.db")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    program_folder::set_folders(folder.path(), program.filePath(QStringLiteral("resources")));
    app_clock::set_fixed_today(kToday);
    translation::install_qt_persian(app, program.filePath(QStringLiteral("translations")));
    interface_font::install(program_folder::resource_path(QStringLiteral("fonts")));
    PrintedDialogs printed;
    printed.punch_file = write_punch_file(folder.path());
    dialogs::set_handler(&printed);
    UrlSink sink;
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");

    MainWindow window;
    window.show();
    settle(500);
    bool written = save(&window, output, QStringLiteral("main_window"));

    for (QAction* menu_entry : window.menuBar()->actions()) {
        if (!menu_entry->menu())
            continue;
        for (QAction* action : menu_entry->menu()->actions()) {
            const QString suffix = QStringLiteral("_action");
            QString name = action->objectName();
            if (action->isSeparator() || !name.endsWith(suffix))
                continue;
            name.chop(suffix.size());
            if (!action->isEnabled()) {
                std::fprintf(stderr, "%s: disabled, skipped\n", qPrintable(name));
                continue;
            }
            const QSet<QWidget*> before = visible_windows();
            action->trigger();
            settle(300);
            QWidget* opened = nullptr;
            for (QWidget* candidate : visible_windows())
                if (!before.contains(candidate) && candidate->inherits("QMainWindow"))
                    opened = candidate;
            if (!opened) {
                std::fprintf(stderr, "%s: opens no window, skipped\n", qPrintable(name));
                continue;
            }
            // The time-clock import reads the sample punch file and replaces the sample's
            // hand-typed times, so its preview shows what an import of a day looks like.
            if (auto* replace =
                    opened->findChild<QCheckBox*>(QStringLiteral("replace_manual_check")))
                replace->setChecked(true);
            for (const char* button_name :
                 {"load_button", "show_button", "choose_file_button", "preview_button",
                  "add_fixed_button", "propose_lunar_button"}) {
                auto* button = opened->findChild<QPushButton*>(QString::fromLatin1(button_name));
                if (button && button->isEnabled()) {
                    button->click();
                    settle(300);
                }
            }
            written = save(opened, output, name) && written;
            opened->close();
            settle(100);
        }
    }
    dialogs::set_handler(nullptr);
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    return written ? 0 : 1;
}

#include "take_screenshots.moc"
