// Our three PDF exports alone, without their Python counterparts, for profiling and for
// comparing two builds side by side: the daily project report and the daily work report of the
// benchmarks' full day (support/sample_days) and a timesheet of 31 days made in memory, like the
// month bench_timesheet fills on the large project (a mission with times and a note each day).
// Prints the first export of each document in the fresh process, then the median, p90, fastest
// run and processor time of further exports.
// Usage: bench_pdf_exports [project|work|timesheet|all] [runs] [folder to copy the PDFs to]
#include "records/timesheet_record.h"
#include "reports/daily_project_pdf.h"
#include "reports/daily_work_report_pdf.h"
#include "reports/timesheet_pdf.h"
#include "support/bench_timing.h"
#include "support/sample_days.h"
#include "support/sample_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using sample_names::first_names;
using sample_names::last_names;
using sample_names::pick;
using sample_names::positions;

// A person's month of missions, 07:30 to 17:00 with a note, every day.
Timesheet month()
{
    Timesheet sheet;
    sheet.title = QStringLiteral("تایمشیت ماهانه - فروردین 1403");
    sheet.personnel_name = pick(first_names, 3) + u' ' + pick(last_names, 7);
    sheet.personnel_code = QStringLiteral("10003");
    sheet.position_name = pick(positions, 2);
    for (int d = 0; d < 31; ++d) {
        TimesheetDay day;
        day.date = QDate(2024, 3, 20).addDays(d);
        day.status = QStringLiteral("mission");
        day.check_in = QStringLiteral("07:30");
        day.check_out = QStringLiteral("17:00");
        day.work_minutes = 570;
        day.overtime_minutes = 90;
        day.note = QStringLiteral("ماموریت کارگاه شمالی");
        sheet.days.append(day);
    }
    sheet.totals = timesheet_record::totals(sheet.days, sheet.kinds);
    sheet.leave_balance_minutes = 26 * 440 - 200;
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QGuiApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("all");
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50;
    const QString copy_to = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir;

    const QList<ReportGroup> project = sample_days::project_report();
    const QList<WorkReportGroup> work = sample_days::work_report();
    const Timesheet sheet = month();

    struct Export
    {
        const char* name;
        std::function<void(const QString&)> write;
    };
    const QList<Export> exports{
        {"project",
         [&](const QString& path) {
             daily_project_pdf::export_daily_project_pdf(project, QStringLiteral("2026-09-04"),
                                                         path);
         }},
        {"work",
         [&](const QString& path) {
             daily_work_report_pdf::export_daily_work_report_pdf(
                 path, sample_days::work_report_title, sample_days::work_report_date,
                 sample_days::work_report_description, work);
         }},
        {"timesheet",
         [&](const QString& path) { timesheet_pdf::export_timesheet_pdf(path, sheet); }},
    };
    for (const Export& e : exports) {
        if (which != QStringLiteral("all") && which != QLatin1String(e.name))
            continue;
        const QString path = dir.filePath(QLatin1String(e.name) + QStringLiteral(".pdf"));
        QElapsedTimer first;
        first.start();
        e.write(path);
        std::printf("%-10s first export %.3f ms\n", e.name, first.nsecsElapsed() / 1e6);
        if (runs > 0) {
            const Timing timing = measure(runs, [&] { e.write(path); });
            const double cpu = cpu_ms(runs, [&] { e.write(path); });
            std::printf("%-10s median %.3f ms  p90 %.3f ms  min %.3f ms  cpu %.3f ms\n", e.name,
                        timing.median_ms, timing.p90_ms, timing.min_ms, cpu);
        }
        if (!copy_to.isEmpty()) {
            const QString target =
                QDir(copy_to).filePath(QLatin1String(e.name) + QStringLiteral(".pdf"));
            QFile::remove(target);
            QFile::copy(path, target);
        }
    }
    return 0;
}
