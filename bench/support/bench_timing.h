#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

// Windows are drawn off screen unless QT_QPA_PLATFORM names a platform (xcb, to watch them).
// Call before the QApplication is made.
void draw_offscreen_unless_told();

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
// The same, with after_each run after every run of body (the warm-up's too) and not measured:
// closing what body opened, say.
Timing measure(int runs, const std::function<void()>& body,
               const std::function<void()>& after_each);

// Processor time of one call, in milliseconds, averaged over runs: less moved than wall time by
// other programs that share the machine.
double cpu_ms(int runs, const std::function<void()>& body);

// A figure without a goal of its own (one compared with the Python stack, say): a plain line.
void print_timing(const QString& name, const Timing& timing);

// Every goal is one line that starts with "[met]" or "[MISSED]", which scripts/bench gathers
// into its summary.

// Prints one goal line: name, median, p90, min, goal, and whether the median meets the goal.
// Returns true when it does.
bool report(const QString& name, const Timing& timing, double goal_ms);

// Prints one goal line for a comparison with the same document made by the Python stack: how
// many times faster ours is by median wall time (and by processor time when both are known,
// above zero), against the goal. A comparison that could not run (theirs_ms not above zero) is
// missed. Returns true when the wall-time ratio meets the goal.
bool report_ratio(const QString& name, double ours_ms, double theirs_ms, double goal_times,
                  double ours_cpu_ms = 0, double theirs_cpu_ms = 0);

// Prints one goal line for a measured value that is not a time (memory, say), in its unit.
bool report_value(const QString& name, double value, double goal, const char* unit);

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
