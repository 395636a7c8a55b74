// The attendance reports on the large project with every one of its 1,000 persons active
// (3 years of records): the day's and the month's queries, the monthly window's load, and
// the monthly workbook of 1,000 rows, timed beside the same workbook made by openpyxl
// (bench/monthly_excel_openpyxl.py), whose time is reported as a ratio.
#include "calculations/app_clock.h"
#include "database/connection.h"
#include "database/daily_attendance_report_repository.h"
#include "database/monthly_report_repository.h"
#include "records/jalali_month.h"
#include "reports/monthly_excel.h"
#include "support/bench_timing.h"
#include "support/silent_dialogs.h"
#include "ui/dialogs.h"
#include "ui/monthly_report_form.h"
#include "ui/named_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// The generated project keeps its last 100 persons inactive and without records; here they
// become active and get the three years of the first person's records, so that all 1,000
// have a full history.
void activate_everyone()
{
    // One transaction holds both statements, so the copied records and the activation take effect
    // together.
    Connection c = connection::get_connection();
    c.begin();
    // The join condition names only the attendance side, so each inactive person is paired with
    // each record of the one donor, the active person with the lowest id. With 100 inactive
    // persons and a donor of 900 records that makes 100 x 900 = 90,000 new rows.
    c.exec(QStringLiteral(
        "INSERT INTO attendance (personnel_id, attendance_date, status, check_in, check_out,"
        " check_in_method, check_out_method, delay_minutes, early_leave_minutes, work_minutes,"
        " overtime_minutes, note)"
        " SELECT p.id, a.attendance_date, a.status, a.check_in, a.check_out, a.check_in_method,"
        " a.check_out_method, a.delay_minutes, a.early_leave_minutes, a.work_minutes,"
        " a.overtime_minutes, a.note"
        " FROM personnel p JOIN attendance a"
        "  ON a.personnel_id = (SELECT MIN(id) FROM personnel WHERE is_active = 1)"
        " WHERE p.is_active = 0"));
    // Has to follow the insert, which finds its persons by is_active = 0. Run first, this update
    // would leave none to select, and the 100 would be active without records.
    c.exec(QStringLiteral("UPDATE personnel SET is_active = 1"));
    c.commit();
}

// The rows for the Python counterpart, under the names of the store's columns.
QByteArray rows_json(const QList<MonthlyRow>& rows, int year, const QString& month_name)
{
    QJsonArray list;
    for (const MonthlyRow& row : rows) {
        // A null position name is written as JSON null, because a QJsonValue made from a null
        // QString is an empty string and the difference would be lost. The code goes through
        // fromVariant, which keeps a number a number and a text a text.
        list.append(QJsonObject{
            {QStringLiteral("personnel_code"), QJsonValue::fromVariant(row.personnel_code)},
            {QStringLiteral("first_name"), row.first_name},
            {QStringLiteral("last_name"), row.last_name},
            {QStringLiteral("position_name"),
             row.position_name.isNull() ? QJsonValue() : QJsonValue(row.position_name)},
            {QStringLiteral("present_days"), row.present_days},
            {QStringLiteral("absent_days"), row.absent_days},
            {QStringLiteral("recorded_days"), row.recorded_days},
            {QStringLiteral("total_delay_minutes"), row.total_delay_minutes},
            {QStringLiteral("total_early_leave_minutes"), row.total_early_leave_minutes},
            {QStringLiteral("total_work_minutes"), row.total_work_minutes},
            {QStringLiteral("total_overtime_minutes"), row.total_overtime_minutes},
            {QStringLiteral("leave_days"), row.leave_days},
            {QStringLiteral("total_leave_minutes"), row.total_leave_minutes},
            {QStringLiteral("mission_days"), row.mission_days},
            {QStringLiteral("total_holiday_work_minutes"), row.total_holiday_work_minutes},
            {QStringLiteral("total_night_minutes"), row.total_night_minutes}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("rows"), list},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("month_name"), month_name}})
        .toJson(QJsonDocument::Compact);
}

// The script's results, with its clock times in the same Timing type that measure() returns, so
// that main can set the medians of both programs side by side.
struct Counterpart
{
    Timing wall;
    double cpu_ms = 0;
};

// Runs the openpyxl counterpart; nothing when it cannot run.
std::optional<Counterpart> openpyxl_timing(const QString& rows_path, const QString& out_path,
                                           int runs)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WORKFORCE_BENCH_SOURCE "/monthly_excel_openpyxl.py"), rows_path,
                  out_path, QString::number(runs)});
    // Waits at most 600,000 ms, which is ten minutes. A python3 that cannot be started, a timeout
    // and a non-zero exit code all end here, and the exit code is looked at only after the process
    // has finished.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::printf("openpyxl counterpart did not run: %s\n",
                    python.readAllStandardError().constData());
        return std::nullopt;
    }
    // The times are those the script prints as one JSON object; nothing here times the process
    // itself. A key missing from the object reads as 0.
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    Counterpart counterpart;
    counterpart.wall.median_ms = result.value(QStringLiteral("median_ms")).toDouble();
    counterpart.wall.p90_ms = result.value(QStringLiteral("p90_ms")).toDouble();
    counterpart.wall.min_ms = result.value(QStringLiteral("min_ms")).toDouble();
    counterpart.wall.runs = result.value(QStringLiteral("runs")).toInt();
    counterpart.cpu_ms = result.value(QStringLiteral("cpu_ms")).toDouble();
    return counterpart;
}

}  // namespace

// Returns 0 when every target was met, 1 when one was missed and 2 when the window showed the
// wrong number of rows. Results are gathered with &=, which does not short-circuit, so a missed
// target does not keep the later measurements from running.
int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    // With offscreen the window is laid out and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    SilentDialogs silent;
    dialogs::set_handler(&silent);
    // Runs before the first query, so that the queries, the window and both workbooks work on the
    // same 1,000 persons; the row check further down depends on it.
    activate_everyone();
    bool met = true;

    // Mehr 1403: 2024-09-22 up to 2024-10-22, 26 working days.
    const int year = 1403;
    const int month = 7;
    const JalaliMonth mehr{year, month};
    const QString start = mehr.first_stored();
    const QString end = mehr.end_stored();
    // One lambda serves both the clock and the processor time, so the two figures describe the
    // same call.
    const auto monthly_query = [&] {
        monthly_report_repository::get_monthly_work_report(start, end);
    };
    met &= report(QStringLiteral("get_monthly_work_report (1,000 active, a month)"),
                  measure(30, monthly_query), 50);
    // A separate pass of 30 calls, printed for information only; it has no target and does not
    // touch met.
    std::printf("%-48s %.3f ms\n", "  processor time per call", cpu_ms(30, monthly_query));
    met &= report(QStringLiteral("get_daily_attendance_report (1,000 active)"),
                  measure(50,
                          [&] {
                              daily_attendance_report_repository::get_daily_attendance_report(
                                  QStringLiteral("2024-10-01"));
                          }),
                  10);

    // Set before the form is constructed, so that a month taken from the program's clock is the
    // one queried above.
    app_clock::set_fixed_today(QDate(2024, 10, 1));  // in Mehr 1403
    MonthlyReportForm form;
    form.show();
    // Handles the events of the first showing here, so that they are not counted in the first
    // measured load.
    QApplication::processEvents();
    met &= report(QStringLiteral("monthly window: load the month (1,000 rows)"),
                  measure(20,
                          [&] {
                              form.load_report();
                              QApplication::processEvents();  // lay out and paint what changed
                          }),
                  50);
    // 1,000 persons and one row beyond them. With another count the times above would belong to a
    // load of another size, so the run stops instead of going on to the workbook.
    if (widget<QTableWidget>(form, "report_table")->rowCount() != 1001) {
        std::printf("the window showed %d rows, not 1,001\n",
                    widget<QTableWidget>(form, "report_table")->rowCount());
        return 2;
    }

    // Queried once, outside the measured export. Our workbook is made from these rows and the
    // script's JSON from the same list, so both programs write the same data.
    const QList<MonthlyRow> rows = monthly_report_repository::get_monthly_work_report(start, end);
    const MonthlyReport lines = MonthlyReport::of(rows);
    // Taken from the window's combo box and given to both programs, so that their workbooks carry
    // the same month name.
    const QString month_name = widget<QComboBox>(form, "month_combo")->currentText();
    QTemporaryDir output;
    const QString workbook = output.filePath(QStringLiteral("month.xlsx"));
    const auto export_workbook = [&] {
        monthly_excel::export_monthly_report(lines, year, month_name, workbook);
    };
    const Timing ours = measure(30, export_workbook);
    met &= report(QStringLiteral("export_monthly_report (1,000 rows)"), ours, 20);
    const double our_cpu = cpu_ms(30, export_workbook);
    std::printf("%-48s %.3f ms\n", "  processor time per call", our_cpu);

    const QString rows_path = output.filePath(QStringLiteral("rows.json"));
    QFile json(rows_path);
    if (json.open(QIODevice::WriteOnly))
        json.write(rows_json(rows, year, month_name));
    // Closing writes out what QFile still buffers; the script opens the file right after this.
    json.close();
    if (const auto theirs =
            openpyxl_timing(rows_path, output.filePath(QStringLiteral("openpyxl.xlsx")), 10)) {
        std::printf(
            "%-48s median %9.3f ms  p90 %9.3f ms  min %9.3f ms  (%d runs)  for comparison\n",
            "openpyxl: the same workbook", theirs->wall.median_ms, theirs->wall.p90_ms,
            theirs->wall.min_ms, theirs->wall.runs);
        std::printf("%-48s %.3f ms\n", "  processor time per call", theirs->cpu_ms);
        // Both medians are in ms, ours from 30 runs and the script's from 10. The processor times
        // follow in the same order, ours first.
        met &= report_ratio(QStringLiteral("monthly workbook against openpyxl"), ours.median_ms,
                            theirs->wall.median_ms, 10, our_cpu, theirs->cpu_ms);
    } else {
        // With no counterpart its median is passed as 0 and the processor times are left out; the
        // result still goes into met.
        met &= report_ratio(QStringLiteral("monthly workbook against openpyxl"), ours.median_ms, 0,
                            10);
    }
    // The handler points to a local of main, so it is withdrawn before the return below destroys
    // that object.
    dialogs::set_handler(nullptr);
    return met ? 0 : 1;
}
