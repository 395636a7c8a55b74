#pragma once

#include "calculations/work_calendar.h"
#include "database/timesheet_repository.h"
#include "records/timesheet_record.h"
#include "ui/timesheet_ui.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QPainter;
class QPrinter;

// The calendar of the timesheet's days.
namespace timesheet_form {

// The kind of each stored day of a month, by the month's calendar.
QList<work_calendar::DayKind> day_kinds(const timesheet_repository::PersonMonth& month);

}  // namespace timesheet_form

// One active person's stored days of a Jalali month, with the month's totals, printed directly
// or written as PDF and Excel. The window only reads. Printing and exports use what the window
// shows, so changing the person or month without loading again changes nothing they write.
class TimesheetForm final : public QMainWindow
{
    Q_OBJECT

public:
    // Reads the active personnel; a failure of that read passes to the caller.
    explicit TimesheetForm(QWidget* parent = nullptr);

    // The month shown last: what the window shows, prints and exports, so that changing the
    // person or month without loading again changes nothing they write. Its days are the guard
    // of printing and the exports.
    Timesheet current_sheet;

    void setup_table();
    void load_personnel();
    void set_current_date();

    // Reads the chosen person's month and shows it. A failed read is shown, as in the other
    // report windows, as "خواندن گزارش انجام نشد.", an empty line and the failure's own text,
    // and leaves the window as it was.
    void load_report();
    // The sheet's person, each day with its kind, and its totals; the leave balance in red
    // when more was taken than allowed.
    void show_sheet(const Timesheet& sheet);

    // The texts of the eleven totals and of the table's lines, as the window shows them and the
    // exports write them: made from the sheet shown.
    TimesheetSummary get_summary() const;
    TimesheetRows get_table_rows() const;

    void export_pdf();
    void export_excel();
    void print_report();
    // Draws the title, the table and under it the nine totals (headers over values) onto the
    // printer's pages, in points converted to its resolution, starting a new page when the next
    // line, or the two lines of the totals, would not fit.
    void draw_report(QPainter& painter, QPrinter& printer) const;

private:
    TimesheetUI ui;
    struct ExportTexts;
    void export_document(const ExportTexts& texts);
};
