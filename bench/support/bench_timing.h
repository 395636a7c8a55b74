#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

// Runs body `runs` times after one warm-up run and reports the median, the 90th percentile
// and the fastest run in milliseconds, with the goal beside them.
struct Timing
{
    double median_ms = 0;
    double p90_ms = 0;
    double min_ms = 0;
    int runs = 0;
};

Timing measure(int runs, const std::function<void()>& body);

// Processor time of one call, in milliseconds, averaged over runs: less moved than wall time by
// other programs that share the machine.
double cpu_ms(int runs, const std::function<void()>& body);

// Prints one line: name, median, p90, min, goal, and whether the median meets the goal.
// Returns true when it does.
bool report(const QString& name, const Timing& timing, double goal_ms);

// A temporary program folder holding a copy of the large generated project, set as the
// program's folders for the benchmark's store calls.
class BenchProgramFolder
{
public:
    BenchProgramFolder();
    ~BenchProgramFolder();
    QString database_path() const;

private:
    QTemporaryDir dir_;
};
