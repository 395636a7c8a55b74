#include "support/bench_timing.h"

#include "database/connection.h"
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

// Every benchmark links this file: the allocator is set as the program's main sets it, before
// anything is measured.
const bool memory_kept_for_reuse = [] {
    memory_reuse::keep_freed_memory();
    return true;
}();

}  // namespace

Timing measure(int runs, const std::function<void()>& body)
{
    body();  // warm-up: caches, lazy initialisation
    std::vector<double> samples;
    samples.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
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
    const std::clock_t start = std::clock();
    for (int i = 0; i < runs; ++i)
        body();
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC / runs;
}

bool report(const QString& name, const Timing& timing, double goal_ms)
{
    const bool met = timing.median_ms <= goal_ms;
    std::printf("%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)  goal %g ms  %s\n",
                name.toUtf8().constData(), timing.median_ms, timing.p90_ms, timing.min_ms,
                timing.runs, goal_ms, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

BenchProgramFolder::BenchProgramFolder()
{
    const QString project = cached_project_database();
    QDir(dir_.path()).mkdir(QStringLiteral("resources"));
    QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                QDir(dir_.path()).filePath(QStringLiteral("resources/attendance.db")));
    QFile::copy(project, database_path());
    QFile::setPermissions(database_path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    program_folder::set_folders(dir_.path(),
                                QDir(dir_.path()).filePath(QStringLiteral("resources")));
}

BenchProgramFolder::~BenchProgramFolder()
{
    program_folder::set_folders(QString(), QString());
}

QString BenchProgramFolder::database_path() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("attendance.db"));
}
