// The daily work report of a full day (40 groups of 10 members) written as an Excel workbook
// and as a PDF document, each side by side with the same document written by the Python stack
// (bench/daily_work_report_excel_openpyxl.py, bench/daily_work_report_pdf_reportlab.py, run
// with /usr/bin/python3 right after the C++ export): the goals are 10 times faster for the
// workbook and 40 times for the PDF.
#include "reports/daily_work_report_excel.h"
#include "reports/daily_work_report_pdf.h"
#include "support/bench_timing.h"
#include "support/sample_days.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Runs a Python comparison and returns the median it printed, or -1 when it could not run.
double python_median(const QString& script)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/") + script});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    std::printf("%s", output.toUtf8().constData());
    const auto match = QRegularExpression(QStringLiteral("median\\s+([0-9.]+) ms")).match(output);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

using sample_days::work_report_date;
using sample_days::work_report_description;
using sample_days::work_report_title;

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QList<WorkReportGroup> day = sample_days::work_report();
    bool met = true;

    // Ours timed, then the same document from the Python stack, against the goal.
    const auto compare = [&](const QString& document, const char* file, const char* counterpart,
                             const char* script, double goal, const auto& write) {
        const QString path = dir.filePath(QLatin1String(file));
        const Timing ours = measure(50, [&] { write(path); });
        print_timing(QStringLiteral("daily work report %1, 40 groups").arg(document), ours);
        return report_ratio(QStringLiteral("daily work report %1 against %2")
                                .arg(document, QLatin1String(counterpart)),
                            ours.median_ms, python_median(QLatin1String(script)), goal);
    };
    met &= compare(QStringLiteral("workbook"), "daily_work_report.xlsx", "openpyxl",
                   "daily_work_report_excel_openpyxl.py", 10, [&](const QString& path) {
                       daily_work_report_excel::export_daily_work_report_excel(
                           path, work_report_title, work_report_date, work_report_description, day);
                   });
    met &= compare(QStringLiteral("PDF"), "daily_work_report.pdf", "reportlab",
                   "daily_work_report_pdf_reportlab.py", 40, [&](const QString& path) {
                       daily_work_report_pdf::export_daily_work_report_pdf(
                           path, work_report_title, work_report_date, work_report_description, day);
                   });
    std::printf("PDF pages: %d\n",
                int(pdf_document::lay_out(
                        daily_work_report_pdf::build_document(work_report_title, work_report_date,
                                                              work_report_description, day))
                        .pages.size()));
    return met ? 0 : 1;
}
