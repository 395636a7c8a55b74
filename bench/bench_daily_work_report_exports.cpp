// The daily work report of a full day (40 groups of 10 members) written as an Excel workbook
// and as a PDF document, each side by side with the same document written by the Python stack
// (bench/daily_work_report_excel_openpyxl.py, bench/daily_work_report_pdf_reportlab.py, run
// with /usr/bin/python3 right after the C++ export): the goals are 10 times faster for the
// workbook and 40 times for the PDF.
#include "reports/daily_work_report_excel.h"
#include "reports/daily_work_report_pdf.h"
#include "support/bench_timing.h"
#include "support/sample_names.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using sample_names::first_names;
using sample_names::last_names;
using sample_names::pick;
using sample_names::positions;
using sample_names::statuses;

QString person(int first, int last, int position, bool with_position)
{
    QString text = pick(first_names, first) + u' ' + pick(last_names, last);
    if (with_position)
        text += QStringLiteral(" (") + pick(positions, position) + u')';
    return text;
}

// The same deterministic day as bench/daily_work_report_day.py makes.
QList<WorkReportGroup> full_day()
{
    QList<WorkReportGroup> groups;
    for (int g = 0; g < 40; ++g) {
        WorkReportGroup group;
        group.group_number = g + 1;
        group.supervisor = person(g, g * 5, 12, true);
        QStringList members;
        for (int m = 0; m < 10; ++m) {
            const int index = g * 10 + m;
            members.append(person(index, g * 10 + m * 7, g + m, index % 7 != 0));
        }
        group.members = members.join(QStringLiteral("، "));
        group.areas =
            QStringLiteral("بلوک %1، بلوک %2").arg(1 + (g * 2) % 60).arg(2 + (g * 2) % 60);
        group.work = QStringLiteral("اجرای عملیات بتن ریزی و قالب بندی");
        group.status = pick(statuses, g);
        group.progress = (g * 7) % 101;
        group.problems = g % 3 == 0 ? QStringLiteral("کمبود مصالح در بخش شمالی") : QString();
        group.description = QStringLiteral("ادامه کار فردا صبح");
        groups.append(group);
    }
    return groups;
}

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

const QString kTitle = QStringLiteral("گزارش کار روزانه پروژه");
const QString kDate = QStringLiteral("2026-09-04");
const QString kDescription =
    QStringLiteral("پیشرفت کارها مطابق برنامه بود؛ بتن ریزی بلوک 3 انجام شد.");

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QList<WorkReportGroup> day = full_day();
    bool met = true;

    const QString xlsx = dir.filePath(QStringLiteral("daily_work_report.xlsx"));
    const Timing excel = measure(50, [&] {
        daily_work_report_excel::export_daily_work_report_excel(xlsx, kTitle, kDate, kDescription,
                                                                day);
    });
    print_timing(QStringLiteral("daily work report workbook, 40 groups"), excel);
    met &=
        report_ratio(QStringLiteral("daily work report workbook against openpyxl"), excel.median_ms,
                     python_median(QStringLiteral("daily_work_report_excel_openpyxl.py")), 10);

    const QString pdf = dir.filePath(QStringLiteral("daily_work_report.pdf"));
    const Timing document = measure(50, [&] {
        daily_work_report_pdf::export_daily_work_report_pdf(pdf, kTitle, kDate, kDescription, day);
    });
    print_timing(QStringLiteral("daily work report PDF, 40 groups"), document);
    met &=
        report_ratio(QStringLiteral("daily work report PDF against reportlab"), document.median_ms,
                     python_median(QStringLiteral("daily_work_report_pdf_reportlab.py")), 40);
    std::printf("PDF pages: %d\n", int(pdf_document::lay_out(daily_work_report_pdf::build_document(
                                                                 kTitle, kDate, kDescription, day))
                                           .pages.size()));
    return met ? 0 : 1;
}
