// The daily project report of a full working day of the large project (40 groups of 10
// members and 2 areas): reading it, the window's load with its cards, and the Excel workbook,
// written beside the same workbook written by openpyxl (bench/daily_project_excel_openpyxl.py).
#include "calculations/app_clock.h"
#include "database/daily_project_report_repository.h"
#include "reports/daily_project_excel_export.h"
#include "support/bench_timing.h"
#include "ui/daily_project_report_form.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

const QString kDate = QStringLiteral("2025-06-01");

// Runs the openpyxl counterpart on the same database and day; returns its median in ms, or a
// negative number when it could not run.
double openpyxl_median(const QString& database)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/daily_project_excel_openpyxl.py"),
                  database, kDate, QStringLiteral("30")});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "the openpyxl counterpart did not run: %s\n",
                     python.readAllStandardError().constData());
        return -1;
    }
    const QString line = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    std::printf("%s\n", line.toUtf8().constData());
    const QRegularExpressionMatch median =
        QRegularExpression(QStringLiteral("median +([0-9.]+) ms")).match(line);
    return median.hasMatch() ? median.captured(1).toDouble() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;

    const auto rows = daily_project_report_repository::get_daily_project_report(kDate);
    if (rows.size() != 40 || rows.first().members.size() < 9) {
        std::fprintf(stderr, "the generated project has no plan of 40 groups on %s\n", qPrintable(kDate));
        return 2;
    }
    bool met = true;
    met &= report(QStringLiteral("get_daily_project_report (40 groups x 10 members)"),
                  measure(200, [] { daily_project_report_repository::get_daily_project_report(kDate); }),
                  10);

    // Pressing "نمایش گزارش" in the window opened from the main window (whose style sheet
    // reaches it): read, count, dispose of the old cards, build 40 new ones, and let the
    // window lay them out and paint.
    app_clock::set_fixed_today(QDate::fromString(kDate, Qt::ISODate));
    MainWindow main;
    main.open_daily_project_report();
    auto* opened = qobject_cast<DailyProjectReportForm*>(main.daily_project_report_window.data());
    if (!opened)
        return 2;
    DailyProjectReportForm& form = *opened;
    met &= report(QStringLiteral("window load with cards (40 groups)"), measure(30, [&] {
                      form.ui.show_button->click();
                      QApplication::processEvents();
                  }),
                  150);
    const QWidget* first_card = form.ui.report_layout->itemAt(0)->widget();
    if (form.current_report.size() != 40 || !first_card || first_card->height() <= 0) {
        std::fprintf(stderr, "the window did not lay out 40 cards\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daily_project.xlsx"));
    const Timing workbook = measure(100, [&] {
        daily_project_excel_export::export_daily_project_report(form.current_report, kDate, path);
    });
    met &= report(QStringLiteral("daily project workbook (40 groups x 10 members)"), workbook, 20);
    const double python = openpyxl_median(folder.database_path());
    if (python > 0)
        std::printf("openpyxl / ours: %.1f times\n", python / workbook.median_ms);
    return met ? 0 : 1;
}
