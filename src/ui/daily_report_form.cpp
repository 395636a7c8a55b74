/*
 * Shows the attendance of one day as a read-out table, a row per record the repository returns.
 * The window opens on today's report; after that load_report runs when the load button is pressed,
 * taking the date from the field at that moment. It reads the rows first and touches the table
 * only once the read has succeeded, turning codes and minute counts into display texts on the way
 * to set_item.
 */
#include "ui/daily_report_form.h"

#include "database/daily_report_repository.h"
#include "ui/attendance_texts.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"

#include <QPushButton>
#include <QTableWidget>

using attendance_texts::method_label;
using attendance_texts::minute_count;

namespace {

// The status by the attendance windows' own names ("حاضر", "غایب", "مرخصی", "مأموریت"); no
// record, no status or a code they do not know as "بدون ثبت".
QString status_label(const QVariant& status)
{
    // The qualified name is needed: a plain status_label here would call this very function
    // without end.
    const QString label = attendance_texts::status_label(status);
    // An unknown code comes back as stored, null as the empty text.
    if (label.isEmpty() || label == status.toString())
        return QStringLiteral("بدون ثبت");
    return label;
}

}  // namespace

DailyReportForm::DailyReportForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    // Must come before load_report below, which reads the date from this field.
    ui.report_date->set_today();
    connect(ui.load_button, &QPushButton::clicked, this, &DailyReportForm::load_report);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    load_report();
}

QString DailyReportForm::get_selected_date() const
{
    return ui.report_date->get_gregorian_string();
}

void DailyReportForm::load_report()
{
    Rows rows;
    if (!failure::attempt(
            this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line, [&] {
                // The date is read inside the attempt too, so a failure in either step is reported
                // and the earlier table stays as it was.
                rows = daily_report_repository::get_daily_attendance_report(get_selected_date());
            }))
        return;

    QTableWidget* table = ui.report_table;
    table->setUpdatesEnabled(false);
    // Dropping to no rows deletes the items of the earlier report, so none of its cells can
    // remain; a day without records leaves the table empty.
    table->setRowCount(0);
    table->setRowCount(int(rows.size()));
    int row_number = 0;
    for (const Row& row : rows) {
        set_item(row_number, DailyReportUI::kCode, row.value("personnel_code"));
        set_item(row_number, DailyReportUI::kName,
                 row.value("first_name").toString() + u' ' + row.value("last_name").toString());
        set_item(row_number, DailyReportUI::kPosition, row.value("position_name"));
        set_item(row_number, DailyReportUI::kStatus, status_label(row.value("status")));
        set_item(row_number, DailyReportUI::kCheckIn, row.value("check_in"));
        set_item(row_number, DailyReportUI::kCheckOut, row.value("check_out"));
        set_item(row_number, DailyReportUI::kDelay, minute_count(row.value("delay_minutes")));
        set_item(row_number, DailyReportUI::kEarlyLeave,
                 minute_count(row.value("early_leave_minutes")));
        set_item(row_number, DailyReportUI::kWork, minute_count(row.value("work_minutes")));
        set_item(row_number, DailyReportUI::kOvertime, minute_count(row.value("overtime_minutes")));
        set_item(row_number, DailyReportUI::kMethod, method_label(row.value("check_in_method")));
        set_item(row_number, DailyReportUI::kNote, row.value("note"));
        ++row_number;
    }
    table->setUpdatesEnabled(true);
}

void DailyReportForm::set_item(int row, int column, const QVariant& value)
{
    // The table takes ownership of the item, and a null value becomes an empty cell.
    ui.report_table->setItem(row, column, new QTableWidgetItem(value.toString()));
}
