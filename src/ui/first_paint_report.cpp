#include "ui/first_paint_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace first_paint_report {

namespace {

// Waits for the window's first paint event; the time is taken once the event loop comes back
// after it, when the painted window has been handed to the display.
class Watcher : public QObject
{
public:
    Watcher(QWidget& window, std::chrono::steady_clock::time_point started, bool exit_after)
        : QObject(&window), started_(started), exit_after_(exit_after)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
                .count();
        std::fprintf(stderr, "start to first paint: %.1f ms\n", ms);
        std::fflush(stderr);
        if (exit_after_)
            QCoreApplication::exit(0);
        deleteLater();
    }

    std::chrono::steady_clock::time_point started_;
    bool exit_after_;
};

}  // namespace

void watch(QWidget& window, std::chrono::steady_clock::time_point started)
{
    if (!qEnvironmentVariableIsSet("WORKFORCE_REPORT_STARTUP"))
        return;
    new Watcher(window, started,
                qEnvironmentVariable("WORKFORCE_REPORT_STARTUP") == QLatin1String("exit"));
}

}  // namespace first_paint_report
