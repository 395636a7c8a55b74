// The program as a user meets it on the generated project (1,000 persons, 3 years, 40 groups a
// day): the start of the program until its main window is first drawn, as the program itself
// measures it (WORKFORCE_REPORT_STARTUP); every window opened from the main window, loaded and
// drawn; and the resident memory with every window open at once. Given a part of a window's name
// ("daily work"), it times only the opening of the windows so named, 100 times: for profiling.
// It also times the first window a user opens after the start: the first connection of a run
// checks the whole file, which on this project takes half a second.
#include "calculations/app_clock.h"
#include "database/connection.h"
#include "support/bench_timing.h"
#include "support/silent_dialogs.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QDate kToday(2025, 6, 1);

// The installed program's layout in a folder of its own: a copy of the executable, its
// resource folders linked, and the generated project as its database.
bool lay_out_program(const QString& folder, const QString& project)
{
    const QDir built = QFileInfo(QStringLiteral(WORKFORCE_PROGRAM)).absoluteDir();
    const QDir target(folder);
    bool laid = QFile::copy(QStringLiteral(WORKFORCE_PROGRAM), target.filePath("workforce")) &&
                QFile::copy(project, target.filePath("attendance.db"));
    for (const char* part : {"resources", "translations", "reports"})
        laid = laid && QFile::link(built.filePath(part), target.filePath(part));
    return laid;
}

// Starts the program `runs` times after one warm-up start and gathers what it reports about
// its first paint; the wall time from starting the process to its end is printed beside it.
bool measure_start(const QString& project)
{
    QTemporaryDir folder;
    if (!lay_out_program(folder.path(), project)) {
        std::fprintf(stderr, "could not lay out the program in %s\n", qPrintable(folder.path()));
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WORKFORCE_REPORT_STARTUP"), QStringLiteral("exit"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    const QRegularExpression reported(QStringLiteral("start to first paint: ([0-9.]+) ms"));

    std::vector<double> inside;
    std::vector<double> outside;
    constexpr int runs = 20;
    for (int run = 0; run <= runs; ++run) {
        QProcess program;
        program.setProcessEnvironment(environment);
        const auto started = std::chrono::steady_clock::now();
        program.start(folder.filePath(QStringLiteral("workforce")), {});
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            std::fprintf(stderr, "the program did not start and end: %s\n",
                         program.readAllStandardError().constData());
            return false;
        }
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        const auto match = reported.match(QString::fromUtf8(program.readAllStandardError()));
        if (!match.hasMatch()) {
            std::fprintf(stderr, "the program did not report its first paint\n");
            return false;
        }
        if (run == 0)
            continue;  // warm-up: the system's file cache
        inside.push_back(match.captured(1).toDouble());
        outside.push_back(wall);
    }
    std::sort(inside.begin(), inside.end());
    std::sort(outside.begin(), outside.end());
    Timing timing;
    timing.runs = runs;
    timing.median_ms = inside[inside.size() / 2];
    timing.p90_ms = inside[inside.size() * 9 / 10];
    timing.min_ms = inside.front();
    const bool met =
        report(QStringLiteral("start to the main window drawn (in the program)"), timing, 100);
    std::printf("%-9s %-56s median %.1f ms (min %.1f)\n", "",
                "  process start to end, seen outside", outside[outside.size() / 2],
                outside.front());
    return met;
}

// Lets the event loop run for ms milliseconds, as while a user looks at a window.
void look_for(int ms)
{
    QElapsedTimer looked;
    looked.start();
    while (looked.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

struct Window
{
    const char* name;
    QPointer<QMainWindow> MainWindow::*reference;
    void (MainWindow::*open)();
};

// A figure of this process's memory from the kernel's account (Linux), in MB; -1 elsewhere.
// VmRSS is the resident memory; RssAnon, RssFile and RssShmem are its parts: the heap and other
// private memory, pages of mapped files (the libraries' code, fonts), shared memory.
double status_mb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double resident_mb()
{
    return status_mb("VmRSS");
}

void print_resident_parts()
{
    std::printf("%-9s %-56s %.1f MB heap and private, %.1f MB files, %.1f MB shared\n", "",
                "  of which", status_mb("RssAnon"), status_mb("RssFile"), status_mb("RssShmem"));
}

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    bool met = only.isEmpty() ? measure_start(folder.database_path()) : true;

    SilentDialogs silent(/*print_messages=*/true);
    dialogs::set_handler(&silent);
    app_clock::set_fixed_today(kToday);
    MainWindow main;
    main.show();
    QApplication::processEvents();

    const Window windows[] = {
        {"job positions", &MainWindow::job_position_window, &MainWindow::open_job_position_form},
        {"personnel (1,000)", &MainWindow::personnel_window, &MainWindow::open_personnel_form},
        {"attendance (900 rows)", &MainWindow::attendance_window,
         &MainWindow::open_attendance_form},
        {"work plan (40 groups)", &MainWindow::work_plan_window, &MainWindow::open_work_plan_form},
        {"working hours", &MainWindow::work_settings_window, &MainWindow::open_work_settings_form},
        {"official holidays", &MainWindow::official_holidays_window,
         &MainWindow::open_official_holidays_form},
        {"daily project report", &MainWindow::daily_project_report_window,
         &MainWindow::open_daily_project_report},
        {"daily attendance report", &MainWindow::daily_report_window,
         &MainWindow::open_daily_report},
        {"monthly report", &MainWindow::monthly_report_window, &MainWindow::open_monthly_report},
        {"timesheet", &MainWindow::timesheet_window, &MainWindow::open_timesheet},
        {"daily work report (40 panels)", &MainWindow::daily_work_report_window,
         &MainWindow::open_daily_work_report},
        {"annual leave report", &MainWindow::annual_leave_report_window,
         &MainWindow::open_annual_leave_report},
        {"time-clock import", &MainWindow::punch_import_window, &MainWindow::open_punch_import},
        {"month close", &MainWindow::month_close_window, &MainWindow::open_month_close_form},
        {"work areas", &MainWindow::work_area_form, &MainWindow::open_work_area_form},
    };
    // Each opening until the window is drawn; the window is disposed of after each, and then
    // whatever `between` does, unmeasured.
    const auto openings = [&](const Window& window, int runs,
                              const std::function<void()>& between) {
        return measure(
            runs,
            [&] {
                (main.*window.open)();
                QApplication::processEvents();
            },
            [&] {
                delete (main.*window.reference).data();
                QApplication::processEvents();
                between();
            });
    };
    const auto time_opening = [&](const Window& window, int runs) {
        const Timing opening = openings(window, runs, [] {});
        return report(QStringLiteral("open window: ") + QLatin1String(window.name), opening, 50);
    };
    if (!only.isEmpty()) {
        for (const Window& window : windows)
            if (QLatin1String(window.name).contains(only))
                met &= time_opening(window, 100);
        dialogs::set_handler(nullptr);
        return met ? 0 : 1;
    }

    // Every window open at once, as a user would open them after the start, with what each one
    // adds to the resident memory; then they are closed for the timings of their opening.
    double resident = resident_mb();
    std::printf("%-9s %-56s %.1f MB\n", "", "  resident memory, the main window alone", resident);
    print_resident_parts();
    for (const Window& window : windows) {
        (main.*window.open)();
        QApplication::processEvents();
        const double now = resident_mb();
        std::printf("%-9s   + %-52s %+.1f MB\n", "", window.name, now - resident);
        resident = now;
    }
    for (const Window& window : windows)
        if (!(main.*window.reference) || !(main.*window.reference)->isVisible()) {
            std::fprintf(stderr, "the window %s did not open\n", window.name);
            return 2;
        }
    met &=
        report_value(QStringLiteral("resident memory, every window open"), resident_mb(), 80, "MB");
    print_resident_parts();
    for (const Window& window : windows)
        delete (main.*window.reference).data();
    QApplication::processEvents();

    // The first window after a start, opened a second after the main window is drawn: the
    // first connection has made its check in the background meanwhile (as the program starts
    // it). Beside it, the same opening with the check made by the window's own first
    // connection, as before the check moved to the background.
    const auto first_opening = [&](bool in_background) {
        return openings(windows[2], 5, [&] {           // attendance
            connection::recheck_at_next_connection();  // as at the next start
            if (in_background)
                connection::open_first_in_background();
            look_for(1000);
        });
    };
    met &= report(QStringLiteral("first window after the start (attendance, 1 s later)"),
                  first_opening(true), 50);
    print_timing(QStringLiteral("  the same, the check made by the window's connection"),
                 first_opening(false));

    for (const Window& window : windows)
        met &= time_opening(window, 15);

    dialogs::set_handler(nullptr);
    return met ? 0 : 1;
}
