/*
 * Fetches the attendance lines of one day and writes them into a table. The constructor builds the
 * widgets, sets the date, connects the buttons and runs the first load. Each load takes the day
 * from the date field, reads its lines through failure::attempt and replaces all rows, cell by
 * cell, through set_item.
 */
#include "ui/daily_attendance_report_form.h"

#include "database/daily_attendance_report_repository.h"
#include "records/attendance_status.h"
#include "ui/attendance_texts.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"

#include <QPushButton>
#include <QTableWidget>

using attendance_texts::method_label;
using attendance_texts::minute_count;

DailyAttendanceReportForm::DailyAttendanceReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    // Must come before load_report, which takes its day from this field.
    ui.report_date->set_today();
    connect(ui.load_button, &QPushButton::clicked, this, &DailyAttendanceReportForm::load_report);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    load_report();
}

QString DailyAttendanceReportForm::get_selected_date() const
{
    return ui.report_date->get_gregorian_string();
}

void DailyAttendanceReportForm::load_report()
{
    QList<DailyAttendanceLine> lines;
    // The read fills a local list before the table is touched, so returning on failure leaves the
    // earlier rows as they were.
    if (!failure::attempt(
            this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line, [&] {
                lines = daily_attendance_report_repository::get_daily_attendance_report(
                    get_selected_date());
            }))
        return;

    QTableWidget* table = ui.report_table;
    // Holds back repainting while the cells are set; it has to be turned on again after the loop,
    // or the table would stop redrawing.
    table->setUpdatesEnabled(false);
    // Going through 0 rows deletes the old items, so no cell of the previous day survives into the
    // new rows.
    table->setRowCount(0);
    table->setRowCount(int(lines.size()));
    int row = 0;
    for (const DailyAttendanceLine& line : lines) {
        using UI = DailyAttendanceReportUI;
        set_item(row, UI::kCode, line.personnel_code);
        set_item(row, UI::kName, line.full_name());
        set_item(row, UI::kPosition, line.position_name.value_or(QString()));
        // The status by the attendance windows' own names; no record, no status or a code
        // they do not know as "بدون ثبت".
        set_item(row, UI::kStatus, attendance_status::report_text(line.status));
        set_item(row, UI::kCheckIn, line.check_in.value_or(QString()));
        set_item(row, UI::kCheckOut, line.check_out.value_or(QString()));
        // Missing minutes show as 0, so a person without a record reads 0 here too; the status
        // text tells the two apart.
        set_item(row, UI::kDelay, minute_count(line.delay_minutes));
        set_item(row, UI::kEarlyLeave, minute_count(line.early_leave_minutes));
        set_item(row, UI::kWork, minute_count(line.work_minutes));
        set_item(row, UI::kOvertime, minute_count(line.overtime_minutes));
        // The one method column shows how the check-in was recorded, not the check-out.
        set_item(row, UI::kMethod, method_label(line.check_in_method));
        set_item(row, UI::kNote, line.note.value_or(QString()));
        ++row;
    }
    table->setUpdatesEnabled(true);
}

void DailyAttendanceReportForm::set_item(int row, int column, const QString& text)
{
    // The table takes ownership of the new item and deletes the one it replaces.
    ui.report_table->setItem(row, column, new QTableWidgetItem(text));
}
