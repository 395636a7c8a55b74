// One person's timesheet of a 31-day month on the large project (900 active persons, three
// years of records): the window's load, and the PDF and workbook of what it shows. The same
// two documents are then made by bench/timesheet_python.py with reportlab and openpyxl from
// the very same texts, and the ratios are printed beside the figures.
#include "database/store.h"
#include "database/timesheet_repository.h"
#include "records/jalali_month.h"
#include "records/stored_date.h"
#include "records/timesheet_record.h"
#include "reports/timesheet_excel.h"
#include "reports/timesheet_pdf.h"
#include "support/bench_timing.h"
#include "support/silent_dialogs.h"
#include "ui/dialogs.h"
#include "ui/named_widget.h"
#include "ui/timesheet_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The generated project leaves Fridays out; the person gets them, so the month has 31 days.
void fill_month(qint64 personnel_id, const JalaliMonth& month)
{
    // The whole month goes through one store::write call. OR IGNORE skips a day whose row would
    // break a uniqueness rule, so a generated record is kept as it is and just the gaps are
    // filled. The 570 work minutes are the span from 07:30 to 17:00, 9 hours 30 minutes.
    store::write([&](Connection& c) {
        for (QDate day = month.first_day().to_gregorian(); day <= month.last_day().to_gregorian();
             day = day.addDays(1))
            c.exec(QStringLiteral("INSERT OR IGNORE INTO attendance (personnel_id, attendance_date,"
                                  " status, check_in, check_out, check_in_method, check_out_method,"
                                  " delay_minutes, early_leave_minutes, work_minutes,"
                                  " overtime_minutes, note)"
                                  " VALUES (?, ?, 'mission', '07:30', '17:00', 'manual', 'manual',"
                                  " 0, 0, 570, 90, 'ماموریت کارگاه شمالی')"),
                   {personnel_id, stored_date::text(day)});
    });
}

// Both maps stay empty when the script fails, and a lookup with value() then gives 0.
struct PythonFigures
{
    QMap<QString, double> median;  // by document: "pdf", "workbook"
    QMap<QString, double> cpu;
};

// Runs the Python counterpart on the same texts and returns its figures by document.
PythonFigures python_figures(const QString& input)
{
    QProcess python;
    // The script's error output goes straight to the terminal, while its standard output stays
    // readable here for parsing.
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/timesheet_python.py"), input});
    PythonFigures figures;
    // The wait lasts at most 600,000 ms, ten minutes, and also returns false when the interpreter
    // could not be started.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::printf("timesheet_python.py did not run (exit %d)\n", python.exitCode());
        return figures;
    }
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    std::printf("%s", output.toUtf8().constData());
    // With the multiline option ^ matches at the start of each line, so one pass finds all
    // documents. A line "timesheet pdf, 31 days median 120.5 ms cpu 118.0 ms" yields "pdf", 120.5
    // and 118.0; a line lacking either figure is passed over.
    static const QRegularExpression line(
        QStringLiteral("^timesheet (\\w+) .*median +([0-9.]+) ms.*cpu +([0-9.]+) ms"),
        QRegularExpression::MultilineOption);
    // insert replaces an earlier value, so the last line printed for a document counts.
    for (auto match = line.globalMatch(output); match.hasNext();) {
        const auto found = match.next();
        figures.median.insert(found.captured(1), found.captured(2).toDouble());
        figures.cpu.insert(found.captured(1), found.captured(3).toDouble());
    }
    return figures;
}

}  // namespace

// Exits with 0 when the goals are met, 1 when one is missed, and 2 when the loaded month does not
// have 31 days or the input for Python cannot be written.
int main(int argc, char** argv)
{
    // Qt chooses its platform while QApplication is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    // The handler is passed by address and declared before the form, so it outlives the form,
    // which is destroyed first.
    SilentDialogs silent(/*print_messages=*/true);
    dialogs::set_handler(&silent);
    bool met = true;

    const JalaliMonth farvardin{1403, 1};
    // first() needs a list that is not empty, so the project must have at least one active person.
    const qint64 person = timesheet_repository::get_active_personnel().first().id;
    fill_month(person, farvardin);

    TimesheetForm form;
    // The person, year and month chosen here have to be the ones fill_month has just filled.
    // findData looks an entry up by its stored value and gives -1 when there is none, which would
    // leave the box without a selection.
    widget<QComboBox>(form, "personnel_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "personnel_combo")->findData(person));
    widget<QComboBox>(form, "year_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "year_combo")->findData(1403));
    widget<QComboBox>(form, "month_combo")->setCurrentIndex(0);
    // Found once, outside what is measured.
    QPushButton* const load_button = widget<QPushButton>(form, "load_button");
    // &= evaluates its right side even when met is already false, so a missed goal does not stop
    // the later measurements.
    met &= report(QStringLiteral("timesheet window, load a 31-day month"),
                  measure(50, [&] { load_button->click(); }), 50);
    // A reference to the form's own sheet, not a copy: the form must stay alive, and another load
    // would change what the exports below write.
    const Timesheet& sheet = form.current_sheet;
    if (sheet.days.size() != 31) {
        std::printf("expected 31 days, loaded %d\n", int(sheet.days.size()));
        return 2;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("timesheet.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("timesheet.xlsx"));
    // Every run writes to the same path, so runs after the first replace an existing document.
    const Timing pdf_timing = measure(50, [&] { timesheet_pdf::export_timesheet_pdf(pdf, sheet); });
    print_timing("timesheet PDF, 31 days", pdf_timing);
    // Processor time comes from 50 further exports, apart from those timed by the clock above.
    const double pdf_cpu = cpu_ms(50, [&] { timesheet_pdf::export_timesheet_pdf(pdf, sheet); });
    std::printf("%-48s %.3f ms\n", "  processor time per export", pdf_cpu);
    const Timing xlsx_timing =
        measure(50, [&] { timesheet_excel::export_timesheet_excel(xlsx, sheet); });
    print_timing("timesheet workbook, 31 days", xlsx_timing);
    const double xlsx_cpu =
        cpu_ms(50, [&] { timesheet_excel::export_timesheet_excel(xlsx, sheet); });
    std::printf("%-48s %.3f ms\n", "  processor time per export", xlsx_cpu);

    // The same texts for the Python counterpart.
    const TimesheetSummary summary = timesheet_record::summary(sheet);
    const TimesheetRows rows = timesheet_record::lines(sheet);
    // The Python documents get file names of their own in the same temporary folder, so they do
    // not overwrite the ones exported above.
    QJsonObject input{{QStringLiteral("title"), sheet.title},
                      {QStringLiteral("name"), sheet.personnel_name},
                      {QStringLiteral("code"), sheet.personnel_code},
                      {QStringLiteral("position"), sheet.position_name},
                      {QStringLiteral("pdf"), dir.filePath(QStringLiteral("python.pdf"))},
                      {QStringLiteral("xlsx"), dir.filePath(QStringLiteral("python.xlsx"))}};
    // QJsonObject keeps its keys sorted, so the script can find a total by its name but cannot
    // learn the summary's order from it. The rows go into an array instead, which keeps their
    // order.
    QJsonObject totals;
    for (auto it = summary.cbegin(); it != summary.cend(); ++it)
        totals.insert(it.key(), it.value());
    input.insert(QStringLiteral("summary"), totals);
    QJsonArray lines;
    for (const QStringList& line : rows)
        lines.append(QJsonArray::fromStringList(line));
    input.insert(QStringLiteral("rows"), lines);
    const QString input_path = dir.filePath(QStringLiteral("timesheet.json"));
    QFile file(input_path);
    // The write is tried just when the file opened; it returns -1 on an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(input).toJson()) < 0)
        return 2;
    // Closing flushes the buffered text to disk, which must happen before the Python process reads
    // the file.
    file.close();

    const PythonFigures python = python_figures(input_path);
    // The PDF goal is a ratio of 40 between the medians: 2 ms here calls for 80 ms from reportlab.
    // The keys "pdf" and "workbook" must match the word the script prints after "timesheet".
    met &= report_ratio(QStringLiteral("timesheet PDF against reportlab"), pdf_timing.median_ms,
                        python.median.value(QStringLiteral("pdf")), 40, pdf_cpu,
                        python.cpu.value(QStringLiteral("pdf")));
    met &= report_ratio(QStringLiteral("timesheet workbook against openpyxl"),
                        xlsx_timing.median_ms, python.median.value(QStringLiteral("workbook")), 10,
                        xlsx_cpu, python.cpu.value(QStringLiteral("workbook")));
    return met ? 0 : 1;
}
