// The daily project report of a full working day of the large project (40 groups of 10
// members and 2 areas): reading it, the window's load with its cards, and the Excel workbook,
// written beside the same workbook written by openpyxl (bench/daily_project_excel_openpyxl.py).
#include "calculations/app_clock.h"
#include "database/daily_project_report_repository.h"
#include "reports/daily_project_excel.h"
#include "support/bench_timing.h"
#include "ui/daily_project_report_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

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

// The openpyxl counterpart run on the same database and day: its median wall time and its
// processor time per workbook in ms, both negative when it could not run.
struct Counterpart
{
    double median_ms = -1;
    double cpu_ms = -1;
};

Counterpart openpyxl_counterpart(const QString& database)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/daily_project_excel_openpyxl.py"),
                  database, kDate, QStringLiteral("30")});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "the openpyxl counterpart did not run: %s\n",
                     python.readAllStandardError().constData());
        return {};
    }
    const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    std::printf("%s\n", output.toUtf8().constData());
    const auto number = [&output](const QString& pattern) {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(output);
        return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
    };
    return {number(QStringLiteral("median +([0-9.]+) ms")),
            number(QStringLiteral("processor time per call +([0-9.]+) ms"))};
}

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QApplication app(argc, argv);
    BenchProgramFolder folder;

    const auto rows = daily_project_report_repository::get_daily_project_report(kDate);
    if (rows.size() != 40 || rows.first().members.size() < 9) {
        std::fprintf(stderr, "the generated project has no plan of 40 groups on %s\n",
                     qPrintable(kDate));
        return 2;
    }
    bool met = true;
    const auto read = [] { daily_project_report_repository::get_daily_project_report(kDate); };
    met &= report(QStringLiteral("get_daily_project_report (40 groups x 10 members)"),
                  measure(200, read), 10);
    std::printf("%-48s %.3f ms\n", "  processor time per call", cpu_ms(200, read));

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
    // Found once, outside what is measured.
    QPushButton* const show_button = widget<QPushButton>(form, "show_button");
    const auto load = [&] {
        show_button->click();
        QApplication::processEvents();
    };
    met &= report(QStringLiteral("window load with cards (40 groups)"), measure(30, load), 50);
    std::printf("%-48s %.3f ms\n", "  processor time per call", cpu_ms(30, load));
    // Days in turn: every press shows other groups, members and texts than the one before.
    JalaliDateEdit* const date_field = widget<JalaliDateEdit>(form, "date_edit");
    const JalaliDate days[] = {
        JalaliDate::from_gregorian(QDate::fromString(kDate, Qt::ISODate)),
        JalaliDate::from_gregorian(QDate::fromString(kDate, Qt::ISODate).addDays(1))};
    int turn = 0;
    met &= report(QStringLiteral("window load with cards, days in turn"),
                  measure(30,
                          [&] {
                              date_field->show_date(days[++turn % 2]);
                              load();
                          }),
                  50);
    date_field->show_date(days[0]);
    load();
    const QWidget* first_card = widget<QVBoxLayout>(form, "report_layout")->itemAt(0)->widget();
    if (form.current_report.size() != 40 || !first_card || first_card->height() <= 0) {
        std::fprintf(stderr, "the window did not lay out 40 cards\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daily_project.xlsx"));
    const auto write = [&] {
        daily_project_excel::export_daily_project_report(form.current_report, kDate, path);
    };
    const Timing workbook = measure(100, write);
    met &= report(QStringLiteral("daily project workbook (40 groups x 10 members)"), workbook, 20);
    const double our_cpu = cpu_ms(100, write);
    std::printf("%-48s %.3f ms\n", "  processor time per call", our_cpu);
    const Counterpart python = openpyxl_counterpart(folder.database_path());
    met &= report_ratio(QStringLiteral("daily project workbook against openpyxl"),
                        workbook.median_ms, python.median_ms, 10, our_cpu, python.cpu_ms);
    return met ? 0 : 1;
}
