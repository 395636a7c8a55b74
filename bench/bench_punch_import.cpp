// A month of time-clock punches for the large project (900 active persons of 1,000): a
// tab-separated device export of about 60,000 lines for Farvardin 1405, the month after the
// generated records. Measured: reading and previewing it as the import window does (decode,
// lines, mapping, grouping, matching against the register and the stored days), saving it
// into empty day sheets, and importing it a second time (nothing to change). The same file is
// then read and grouped by bench/punch_file_python.py with Python's csv module.
#include "calculations/punch_file.h"
#include "database/personnel_repository.h"
#include "database/store.h"
#include "support/bench_timing.h"
#include "ui/punch_import.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QString kFirst = QStringLiteral("2026-03-21");  // 1 Farvardin 1405
const QString kLast = QStringLiteral("2026-04-20");   // 31 Farvardin 1405

// Two punches a working day for every active person, a repeat touch for one in eight, a
// punch at noon for one in ten; lines in the order a device writes them (by time of day).
QByteArray punch_file_text(const QStringList& codes)
{
    QByteArray text;
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(range));
    };
    for (QDate day = QDate::fromString(kFirst, Qt::ISODate);
         day <= QDate::fromString(kLast, Qt::ISODate); day = day.addDays(1)) {
        if (day.dayOfWeek() == Qt::Friday)
            continue;
        struct Line
        {
            int second;
            QByteArray text;
        };
        QList<Line> lines;
        const QByteArray date = day.toString(Qt::ISODate).toLatin1();
        const auto add = [&](const QString& code, int second, int kind) {
            lines.append({second, code.toLatin1() + '\t' + date + ' ' +
                                      QTime(0, 0).addSecs(second).toString("HH:mm:ss").toLatin1() +
                                      "\t1\t" + QByteArray::number(kind) + "\t1\t0\r\n"});
        };
        for (const QString& code : codes) {
            const int in = 7 * 3600 + 30 * 60 + next(50 * 60);
            const int out = 15 * 3600 + 45 * 60 + next(60 * 60);
            add(code, in, 0);
            if (next(8) == 0)
                add(code, in + 5 + next(50), 0);
            if (next(10) == 0)
                add(code, 12 * 3600 + next(1800), 1);
            add(code, out, 1);
        }
        std::sort(lines.begin(), lines.end(),
                  [](const Line& a, const Line& b) { return a.second < b.second; });
        for (const Line& line : lines)
            text += line.text;
    }
    return text;
}

double python_median(const QString& path)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/punch_file_python.py"), path});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::printf("punch_file_python.py did not run (exit %d)\n", python.exitCode());
        return 0;
    }
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    std::printf("%s", output.toUtf8().constData());
    static const QRegularExpression line(QStringLiteral("median +([0-9.]+) ms"));
    const auto match = line.match(output);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchProgramFolder folder;
    bool met = true;

    // The active persons' codes, by id.
    QList<Person> people = personnel_repository::get_all_personnel();
    std::sort(people.begin(), people.end(),
              [](const Person& a, const Person& b) { return a.id < b.id; });
    QStringList codes;
    for (const Person& person : people)
        if (person.is_active())
            codes.append(person.personnel_code);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("attlog.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(punch_file_text(codes));
    }

    punch_import::Options options;
    punch_file::ReadResult read;
    punch_import::Preview preview;
    const auto read_and_preview = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const punch_file::Decoded decoded = punch_file::decode(file.readAll());
        const QStringList lines = punch_file::split_lines(decoded.text);
        const punch_file::Mapping mapping = punch_file::guess_mapping(lines);
        read = punch_file::read_punches(lines, mapping);
        preview = punch_import::build_preview(read, options);
    };
    const Timing reading = measure(10, read_and_preview);
    std::printf("punch file: %d lines, %d punches, %d person-days, %d refused\n", read.lines,
                int(read.punches.size()), int(preview.rows.size()), preview.refused);
    met &= report(QStringLiteral("read and preview a month of punches (about 60,000 lines)"),
                  reading, 300);

    // Saving into empty day sheets: the month's records are removed before each run.
    QList<double> saves;
    punch_import::Summary summary;
    for (int run = 0; run < 4; ++run) {
        store::write([](Connection& c) {
            c.exec(QStringLiteral("DELETE FROM attendance WHERE attendance_date BETWEEN ? AND ?"),
                   {kFirst, kLast});
            c.exec(QStringLiteral(
                       "DELETE FROM attendance_history WHERE attendance_date BETWEEN ? AND ?"),
                   {kFirst, kLast});
        });
        QElapsedTimer timer;
        timer.start();
        summary = punch_import::save(read, options);
        if (run > 0)  // the first run warms the caches
            saves.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(saves.begin(), saves.end());
    Timing saving;
    saving.runs = int(saves.size());
    saving.median_ms = saves[saves.size() / 2];
    saving.p90_ms = saves.last();
    saving.min_ms = saves.first();
    std::printf("saved: %d days, %d rows written, %d kept, %d problems\n", summary.days_saved,
                summary.rows_written, summary.rows_kept, summary.problems);
    met &= report(QStringLiteral("save the month into empty day sheets"), saving, 2000);
    met &= report(QStringLiteral("import the same month again (nothing changes)"),
                  measure(3, [&] { punch_import::save(read, options); }), 2000);

    const double python = python_median(path);
    if (python > 0)
        std::printf("%-48s %.1fx the speed of Python's csv module and grouping\n",
                    "read and preview", python / reading.median_ms);
    return met ? 0 : 1;
}
