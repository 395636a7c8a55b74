// The daily project report of a full working day (40 groups of 10 members, 2 areas each)
// written as a PDF: font look-up and registration, text preparation, layout and writing.
// bench/daily_project_pdf_reportlab.py builds the same document with the Python stack.
#include "reports/daily_project_pdf.h"
#include "support/bench_timing.h"
#include "support/sample_days.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Counterpart
{
    double median_ms = 0;
    double cpu_ms = 0;
};

// The same document from reportlab, arabic-reshaper and python-bidi
// (bench/daily_project_pdf_reportlab.py); nothing when it cannot run.
Counterpart reportlab_counterpart()
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/daily_project_pdf_reportlab.py")});
    Counterpart counterpart;
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return counterpart;
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    std::printf("%s", output.toUtf8().constData());
    const auto median = QRegularExpression(QStringLiteral("median\\s+([0-9.]+) ms")).match(output);
    const auto cpu = QRegularExpression(QStringLiteral("processor time per export\\s+([0-9.]+) ms"))
                         .match(output);
    if (median.hasMatch())
        counterpart.median_ms = median.captured(1).toDouble();
    if (cpu.hasMatch())
        counterpart.cpu_ms = cpu.captured(1).toDouble();
    return counterpart;
}

}  // namespace

int main(int argc, char** argv)
{
    draw_offscreen_unless_told();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daily_project.pdf"));
    const QList<ReportGroup> day = sample_days::project_report();

    const auto export_day = [&] {
        daily_project_pdf::export_daily_project_pdf(day, QStringLiteral("2026-09-04"), path);
    };
    const Timing timing = measure(50, export_day);
    std::printf("pages: %d\n", int(pdf_document::lay_out(daily_project_pdf::build_document(
                                                             day, QStringLiteral("2026-09-04")))
                                       .pages.size()));
    bool met = report(QStringLiteral("daily project PDF, 40 groups x 10 members"), timing, 40);

    // Processor time moves less than the clock when other work shares the machine.
    const double our_cpu = cpu_ms(30, export_day);
    std::printf("%-48s %.3f ms\n", "  processor time per export", our_cpu);
    const Counterpart theirs = reportlab_counterpart();
    met &= report_ratio(QStringLiteral("daily project PDF against reportlab"), timing.median_ms,
                        theirs.median_ms, 40, our_cpu, theirs.cpu_ms);

    // A copy of the document for looking at, when a path is given.
    if (argc > 1) {
        QFile::remove(QString::fromLocal8Bit(argv[1]));
        QFile::copy(path, QString::fromLocal8Bit(argv[1]));
    }
    return met ? 0 : 1;
}
