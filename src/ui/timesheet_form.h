#pragma once

#include "calculations/minutes_text.h"
#include "calculations/work_calendar.h"
#include "database/row.h"
#include "database/timesheet_repository.h"
#include "reports/timesheet_record.h"
#include "ui/timesheet_ui.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPainter;
class QPrinter;

// The texts of the timesheet's table and the month it covers.
namespace timesheet_form {

using minutes_text::format_minutes;

struct MonthRange
{
    QString first_day;  // stored date YYYY-MM-DD of day 1 of the Jalali month
    QString last_day;   // stored date of the month's last day, included
};

// The Gregorian days of a Jalali month: day 1, and the day before day 1 of the next month.
MonthRange get_month_range(int year, int month);

// The status as the timesheet shows it: "حاضر", "غایب", "مرخصی", "مأموریت" for present, absent,
// leave and mission, any other text unchanged, null as the empty text.
QString status_text(const QVariant& status);

// The weekday name of a Gregorian date, "شنبه" to "جمعه"; empty for an invalid date.
QString weekday_text(const QDate& date);

// The leave column of a stored day: "مرخصی" on a day of leave, the hourly leave as hours and
// minutes ("1:30") on a present day that has some, otherwise the empty text.
QString leave_text(const Row& day);

// The fourteen texts of a table line, in column order, from one stored attendance day of the
// given kind.
QStringList table_line(const Row& day,
                       work_calendar::DayKind kind = work_calendar::DayKind::working);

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

    // The stored days of the last load; only the guard of printing and the exports.
    Rows current_rows;

    void setup_table();
    void load_personnel();
    void set_current_date();

    // Reads the chosen person's month and shows it. A failed read is shown, as in the other
    // report windows, as "خواندن گزارش انجام نشد.", an empty line and the failure's own text,
    // and leaves the window as it was.
    void load_report();
    void show_personnel_info(qint64 personnel_id, const OptionalRow& person);
    // Each day with its kind (kinds missing at the end count as working days).
    void show_table(const Rows& days, const QList<work_calendar::DayKind>& kinds = {});
    // Absent days leave out the days off: nobody is absent on them.
    void calculate_summary(const Rows& days, const QList<work_calendar::DayKind>& kinds = {});
    // What is left of the year's annual leave after the leave recorded in it, as days and hours,
    // in red when more was taken than allowed.
    void show_leave_balance(const timesheet_repository::PersonMonth& month);

    // What the exports receive: the texts of the nine totals, and the table's texts.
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
