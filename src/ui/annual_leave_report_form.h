#pragma once

#include "calculations/annual_leave.h"
#include "records/annual_leave_row.h"
#include "reports/annual_leave_excel.h"
#include "ui/annual_leave_report_ui.h"

#include <QList>
#include <QMainWindow>
#include <QVariant>

#include <optional>

class QTableWidgetItem;

namespace annual_leave_report_form {

// A report as it was read: the Jalali year, the entitlement in force at the time and one row
// per active person.
struct Report
{
    int year = 0;
    annual_leave::LeaveSettings settings;
    QList<AnnualLeaveRow> rows;
};

}  // namespace annual_leave_report_form

// The annual leave report: per active person over one Jalali year the entitlement, the days of
// leave, the hourly leave and what is left, and its Excel workbook. Built with the current year
// selected and an empty table; a report is read only when "نمایش گزارش" is pressed.
class AnnualLeaveReportForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit AnnualLeaveReportForm(QWidget* parent = nullptr);

    // The report shown last, read once from the store: what the table shows and the Excel
    // export writes, under the year it was read for even after the combo was changed. Empty
    // until a report was shown.
    std::optional<annual_leave_report_form::Report> current_report;

    // Selects today's Jalali year when it is offered.
    void set_current_year();
    // Reads the selected year and shows it. A failed read is shown as a critical box and the
    // window keeps what it showed before.
    void load_report();
    void export_excel();

private:
    AnnualLeaveReportUI ui;
    void setup_table_style();
    void show_report(const annual_leave_report_form::Report& report);
    // Puts the text form of the value into a new cell; centred for the count columns.
    QTableWidgetItem* set_item(int row, int column, const QVariant& value);
};
