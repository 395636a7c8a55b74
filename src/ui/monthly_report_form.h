#pragma once

#include "calculations/minutes_text.h"
#include "records/monthly_row.h"
#include "ui/monthly_report_ui.h"

#include <QMainWindow>
#include <QString>
#include <QVariant>

// The monthly attendance report: per active person over one Jalali month the days present,
// absent and recorded, the minutes of delay, early leave, work and overtime, the days of leave,
// the hourly leave, the days of mission, the night minutes and the minutes worked on days off,
// with a grand-total row and three summary boxes, and its Excel workbook. Built with the current
// month selected and an empty table; a report is read only when "نمایش گزارش" is pressed.
class MonthlyReportForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MonthlyReportForm(QWidget* parent = nullptr);

    // The report shown last, its rows read once from the store and their total summed once;
    // what the table shows and the Excel export writes.
    MonthlyReport current_report;
    // The month of current_report, as it was selected when they were read, so that the workbook
    // is titled with the month of its rows even after the combos were changed.
    int current_year = 0;
    QString current_month_name;

    // Selects today's Jalali month, and its year when the year is offered.
    void set_current_date();
    // Reads the selected month and shows it. A failed read is shown as a critical box and the
    // window keeps what it showed before.
    void load_report();
    void export_excel();

    void setup_table_style();
    void setup_summary_style();
    // Centres the count and minute columns of a data row.
    void style_data_row(int row_number);
    // Adds the report's total row under the rows, bold and not selectable.
    void add_total_row(const MonthlyRow& total);
    // Puts the text form of the value into a new cell.
    void set_item(int row, int column, const QVariant& value);

private:
    MonthlyReportUI ui;
};

namespace monthly_report_form {

using minutes_text::format_minutes;

}  // namespace monthly_report_form
