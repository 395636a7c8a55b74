/*
 * Times a piece of work, compares the result with a goal and prints one line for it, and gives the
 * benchmarks a disposable program folder to work in. The separate runs are condensed into a
 * Timing, and the reporting functions judge it, a ratio or a plain figure and print through
 * print_goal. The bool they return lets a benchmark's main form its exit code. A
 * BenchProgramFolder has to exist before the first store call and outlive the last, because it
 * points the program's folders at its temporary copy.
 */
#include "support/bench_timing.h"

#include "database/connection.h"
#include "program/event_loop.h"
#include "program/memory_reuse.h"
#include "program/program_folder.h"
#include "support/project_generator.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Every benchmark links this file: the allocator and the event loop are set as the program's
// main sets them, before anything is measured.
const bool set_as_the_program = [] {
    // Runs in the initialiser of a namespace-scope constant, so before main and before any
    // QApplication that main makes.
    memory_reuse::keep_freed_memory();
    event_loop::choose_before_application();
    return true;
}();

}  // namespace

Timing measure(int runs, const std::function<void()>& body)
{
    return measure(runs, body, [] {});
}

Timing measure(int runs, const std::function<void()>& body, const std::function<void()>& after_each)
{
    body();  // warm-up: caches, lazy initialisation
    after_each();
    std::vector<double> samples;
    samples.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto end = std::chrono::steady_clock::now();
        after_each();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Needs runs of at least 1. With 200 sorted samples the median is index 100 and the 90th
    // percentile index 180, so both are measured values, not interpolated ones.
    std::sort(samples.begin(), samples.end());
    Timing timing;
    timing.runs = runs;
    timing.min_ms = samples.front();
    timing.median_ms = samples[samples.size() / 2];
    timing.p90_ms = samples[std::min(samples.size() - 1, samples.size() * 9 / 10)];
    return timing;
}

double cpu_ms(int runs, const std::function<void()>& body)
{
    // One pair of clock readings spans all runs, which evens out a coarse clock. There is no
    // warm-up, so the first run's extra cost is in the average.
    const std::clock_t start = std::clock();
    for (int i = 0; i < runs; ++i)
        body();
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC / runs;
}

namespace {

void print_goal(bool met, const QString& name, const QString& figures)
{
    std::printf("%-9s %-56s %s\n", met ? "[met]" : "[MISSED]", name.toUtf8().constData(),
                figures.toUtf8().constData());
    std::fflush(stdout);
}

QString number(double value)
{
    // 9.874 becomes "9.87" and 12.34 becomes "12.3".
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

}  // namespace

void print_timing(const QString& name, const Timing& timing)
{
    std::printf("%-9s %-56s median %s ms (p90 %s, min %s, %d runs)\n", "",
                name.toUtf8().constData(), qPrintable(number(timing.median_ms)),
                qPrintable(number(timing.p90_ms)), qPrintable(number(timing.min_ms)), timing.runs);
    std::fflush(stdout);
}

bool report(const QString& name, const Timing& timing, double goal_ms)
{
    const bool met = timing.median_ms <= goal_ms;
    print_goal(met, name,
               QStringLiteral("median %1 ms (p90 %2, min %3, %4 runs), goal %5 ms")
                   .arg(number(timing.median_ms), number(timing.p90_ms), number(timing.min_ms))
                   .arg(timing.runs)
                   .arg(goal_ms));
    return met;
}

bool report_ratio(const QString& name, double ours_ms, double theirs_ms, double goal_times,
                  double ours_cpu_ms, double theirs_cpu_ms)
{
    // A time of zero means that a side was not timed; leaving here also keeps zero out of the
    // division below.
    if (theirs_ms <= 0 || ours_ms <= 0) {
        print_goal(false, name, QStringLiteral("the comparison did not run"));
        return false;
    }
    // Theirs at 300 ms and ours at 100 ms give 3, which meets a goal of 3 or less.
    const double ratio = theirs_ms / ours_ms;
    QString figures = QStringLiteral("%1x faster (ours %2 ms, theirs %3 ms")
                          .arg(number(ratio), number(ours_ms), number(theirs_ms));
    if (ours_cpu_ms > 0 && theirs_cpu_ms > 0)
        figures += QStringLiteral("; processor time %1x").arg(number(theirs_cpu_ms / ours_cpu_ms));
    figures += QStringLiteral("), goal %1x").arg(goal_times);
    const bool met = ratio >= goal_times;
    print_goal(met, name, figures);
    return met;
}

bool report_value(const QString& name, double value, double goal, const char* unit)
{
    const bool met = value <= goal;
    print_goal(
        met, name,
        QStringLiteral("%1 %2, goal %3 %2").arg(number(value), QLatin1String(unit)).arg(goal));
    return met;
}

BenchProgramFolder::BenchProgramFolder()
{
    const QString project = cached_project_database();
    QDir(dir_.path()).mkdir(QStringLiteral("resources"));
    QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                QDir(dir_.path()).filePath(QStringLiteral("resources/attendance.db")));
    // Benchmarks that write do so to this copy, so the cached project stays the same for the next
    // run.
    QFile::copy(project, database_path());
    QFile::setPermissions(database_path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    program_folder::set_folders(dir_.path(),
                                QDir(dir_.path()).filePath(QStringLiteral("resources")));
}

BenchProgramFolder::~BenchProgramFolder()
{
    // Runs before dir_ is destroyed, so the program's folders no longer name the temporary folder
    // when QTemporaryDir deletes it.
    program_folder::set_folders(QString(), QString());
}

QString BenchProgramFolder::database_path() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("attendance.db"));
}

void draw_offscreen_unless_told()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
