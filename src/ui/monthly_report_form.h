#pragma once

#include "calculations/minutes_text.h"
#include "database/row.h"
#include "reports/monthly_excel_export.h"
#include "ui/monthly_report_ui.h"

#include <QMainWindow>
#include <QString>
#include <QVariant>

#include <utility>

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

    // The rows of the report shown last, read once from the store; what the table shows and
    // the Excel export writes.
    QList<monthly_excel_export::MonthlyRow> current_rows;
    // The month of current_rows, as it was selected when they were read, so that the workbook
    // is titled with the month of its rows even after the combos were changed.
    int current_year = 0;
    QString current_month_name;

    // Selects today's Jalali month, and its year when the year is offered.
    void set_current_date();
    // The first Gregorian day of the Jalali month and the first of the month after it, as
    // stored dates: a half-open range.
    static std::pair<QString, QString> get_month_range(int year, int month);
    // Reads the selected month and shows it. A failed read is shown as a critical box and the
    // window keeps what it showed before.
    void load_report();
    void export_excel();

    void setup_table_style();
    void setup_summary_style();
    // Centres the count and minute columns of a data row.
    void style_data_row(int row_number);
    void add_total_row(qint64 total_present, qint64 total_absent, qint64 total_recorded,
                       qint64 total_delay, qint64 total_early, qint64 total_work,
                       qint64 total_overtime, qint64 total_leave_days, qint64 total_leave_minutes,
                       qint64 total_mission_days, qint64 total_night = 0,
                       qint64 total_holiday_work = 0);
    // Puts the text form of the value into a new cell.
    void set_item(int row, int column, const QVariant& value);

private:
    MonthlyReportUI ui;
};

namespace monthly_report_form {

using minutes_text::format_minutes;

// One row of the monthly report store as the workbook's record.
monthly_excel_export::MonthlyRow workbook_row(const Row& row);

}  // namespace monthly_report_form
