#include "ui/first_paint_report.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>

class FirstPaintReportTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("WORKFORCE_REPORT_STARTUP"); }

    // Asked to end after the first paint, the program's event loop ends with code 0 once the
    // shown window has been drawn; a timer ending it with 7 after five seconds shows otherwise.
    void ends_the_program_after_the_first_paint()
    {
        qputenv("WORKFORCE_REPORT_STARTUP", "exit");
        QWidget window;
        window.resize(200, 100);
        first_paint_report::watch(window, std::chrono::steady_clock::now());
        QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
        window.show();
        QCOMPARE(QApplication::exec(), 0);
    }

    // Unset, nothing watches the window: no object is added to it, and the event loop runs on.
    void watches_nothing_when_unset()
    {
        QWidget window;
        const qsizetype children = window.children().size();
        first_paint_report::watch(window, std::chrono::steady_clock::now());
        QCOMPARE(window.children().size(), children);
        window.show();
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 7);
    }
};

QTEST_MAIN(FirstPaintReportTest)
#include "test_first_paint_report.moc"
