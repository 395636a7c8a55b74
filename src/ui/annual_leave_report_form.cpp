/*
 * Turns the annual leave window's buttons into two operations: reading a report into the table and
 * exporting it to a workbook. Reading gathers the year, settings and rows in a local report, and
 * current_report changes only once the read has succeeded. The table is then filled from that same
 * report. Export works from current_report, not from the combo or the table cells, so a report
 * must have been loaded first. The texts and balances in the cells come from annual_leave_excel.
 */
#include "ui/annual_leave_report_form.h"

#include "calculations/jalali_date.h"
#include "database/annual_leave_repository.h"
#include "records/jalali_month.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/month_choice.h"
#include "ui/report_table_style.h"
#include "ui/titles.h"

#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <utility>

using annual_leave_report_form::Report;

namespace {

// Shows a balance marked to read right to left: in the left-to-right table a Persian phrase
// that starts with a number would otherwise show its parts out of order. The cell's own text
// stays the balance as counted.
class BalanceDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return annual_leave_excel::isolated_balance(
            QStyledItemDelegate::displayText(value, locale));
    }
};

}  // namespace

AnnualLeaveReportForm::AnnualLeaveReportForm(QWidget* parent) : QMainWindow(parent)
{
    // Has to run first: the widget pointers used below are null until setup_ui() assigns them.
    ui.setup_ui(this);
    connect(ui.load_button, &QPushButton::clicked, this, &AnnualLeaveReportForm::load_report);
    connect(ui.excel_button, &QPushButton::clicked, this, &AnnualLeaveReportForm::export_excel);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    setup_table_style();
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    ui.report_table->setItemDelegateForColumn(AnnualLeaveReportUI::kBalance,
                                              new BalanceDelegate(ui.report_table));
    // Needs the year list that setup_ui() has already filled.
    set_current_year();
}

void AnnualLeaveReportForm::set_current_year()
{
    month_choice::select_year(ui.year_combo, JalaliDate::today());
}

void AnnualLeaveReportForm::load_report()
{
    Report report;
    // Without a selected entry currentData() is invalid and the year becomes 0.
    report.year = ui.year_combo->currentData().toInt();
    annual_leave_repository::AnnualLeaveReport stored;
    // On failure the method returns before current_report or the table is touched, so the two
    // still agree.
    if (!failure::attempt(this, QStringLiteral("خواندن گزارش انجام نشد."), failure::empty_line,
                          [&] {
                              const StoredYear range = stored_year(report.year);
                              stored = annual_leave_repository::get_annual_leave_report(
                                  range.first_day, range.next_year_first_day);
                          }))
        return;
    // The entitlement comes from the same read as the rows, so later balances and the export use
    // the settings that belong to them.
    report.settings = {stored.entitlement.days_per_year, stored.entitlement.day_minutes};
    report.rows = std::move(stored.rows);
    current_report = report;
    show_report(report);
}

void AnnualLeaveReportForm::show_report(const Report& report)
{
    QTableWidget* table = ui.report_table;
    // Holds back repainting while the cells are replaced one by one; it must be switched on again
    // at the end.
    table->setUpdatesEnabled(false);
    // Dropping to zero rows deletes the old items with their text and colours before the new rows
    // are made.
    table->setRowCount(0);
    table->setRowCount(int(report.rows.size()));
    int row_number = 0;
    for (const AnnualLeaveRow& line : report.rows) {
        set_item(row_number, AnnualLeaveReportUI::kCode, line.personnel_code);
        set_item(row_number, AnnualLeaveReportUI::kName, annual_leave_excel::full_name(line));
        set_item(row_number, AnnualLeaveReportUI::kPosition, line.position_name);
        // The entitlement is one setting for the whole report, so each row shows the same number.
        set_item(row_number, AnnualLeaveReportUI::kEntitlement, report.settings.days_per_year);
        set_item(row_number, AnnualLeaveReportUI::kLeaveDays, line.leave_days);
        set_item(row_number, AnnualLeaveReportUI::kHourlyLeave,
                 annual_leave_excel::hourly_leave_text(line));
        // The item is kept because its colour depends on the balance in minutes, not on the text
        // shown.
        QTableWidgetItem* balance =
            set_item(row_number, AnnualLeaveReportUI::kBalance,
                     annual_leave_excel::balance_text(line, report.settings));
        // More leave taken than allowed stands out; the text keeps its minus sign.
        if (annual_leave_excel::balance_minutes(line, report.settings) < 0)
            balance->setForeground(QBrush(annual_leave_excel::negative_balance_color));
        ++row_number;
    }
    // Uses the year stored in the report, which may differ from what the combo shows by the time
    // of an export.
    ui.report_title->setText(QStringLiteral("گزارش مرخصی سالانه - ") +
                             QString::number(report.year));
    table->clearSelection();
    table->setUpdatesEnabled(true);
}

void AnnualLeaveReportForm::export_excel()
{
    if (!current_report) {
        dialogs::warning(this, titles::excel_export,
                         QStringLiteral("ابتدا گزارش مرخصی سالانه را نمایش دهید."));
        return;
    }
    const Report& report = *current_report;
    const QString proposed = QStringLiteral("گزارش_مرخصی_سالانه_") + QString::number(report.year) +
                             QStringLiteral(".xlsx");
    const QString file_path =
        dialogs::get_save_file_name(this, QStringLiteral("ذخیره گزارش Excel"), proposed,
                                    QStringLiteral("Excel Files (*.xlsx)"));
    // An empty path means the dialog was cancelled, so nothing is written and no message appears.
    if (file_path.isEmpty())
        return;

    if (failure::attempt(this, QStringLiteral("ذخیره فایل Excel انجام نشد."), failure::empty_line,
                         [&] {
                             annual_leave_excel::export_annual_leave(report.rows, report.settings,
                                                                     report.year, file_path);
                         }))
        dialogs::information(this, titles::excel_export,
                             QStringLiteral("گزارش با موفقیت در فایل Excel ذخیره شد."));
}

void AnnualLeaveReportForm::setup_table_style()
{
    report_table_style::apply(ui.report_table);
}

QTableWidgetItem* AnnualLeaveReportForm::set_item(int row, int column, const QVariant& value)
{
    // The value is stored as text, so a number such as 12 becomes the string "12" in the cell.
    auto* item = new QTableWidgetItem(value.toString());
    // Relies on the order of the Column enum: columns 3 to 6 are centred, while 0 to 2 keep the
    // default alignment.
    if (column >= AnnualLeaveReportUI::kEntitlement)
        item->setTextAlignment(Qt::AlignCenter);
    // The table now owns the item and deletes it when the cell is replaced or its row removed, so
    // the returned pointer is only for immediate use.
    ui.report_table->setItem(row, column, item);
    return item;
}
