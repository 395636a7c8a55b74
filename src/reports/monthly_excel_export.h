#pragma once

#include "calculations/minutes_text.h"

#include <QList>
#include <QString>
#include <QVariant>

// The monthly attendance report as an Excel workbook laid out for printing: a right-to-left
// sheet with a merged title, a header row, one row per person (fifteen columns: the person,
// the days present, absent and recorded, the delay, early leave, work and overtime totals,
// the days of leave, the hourly leave, the days of mission, the night minutes and the minutes
// worked on days off), a total row, thin borders,
// landscape A4 one page wide, title rows repeated on every page, a page header and a page
// footer with page numbers.
namespace monthly_excel_export {

using minutes_text::format_minutes;

// One person's line of the monthly report, as the report window read it.
struct MonthlyRow
{
    QVariant personnel_code;  // written with the database value's own type
    QString first_name;
    QString last_name;
    QString position_name;  // empty (or null) when the person has no position
    qint64 present_days = 0;
    qint64 absent_days = 0;
    qint64 recorded_days = 0;
    qint64 total_delay_minutes = 0;
    qint64 total_early_leave_minutes = 0;
    qint64 total_work_minutes = 0;
    qint64 total_overtime_minutes = 0;
    qint64 leave_days = 0;                  // records of status leave: whole days of leave
    qint64 total_leave_minutes = 0;         // hourly leave on present days
    qint64 mission_days = 0;                // records of status mission
    qint64 total_night_minutes = 0;         // worked between 22:00 and 06:00
    qint64 total_holiday_work_minutes = 0;  // worked on rest days and official holidays
};

// The report's total row: every count and minute total summed over the rows, the person's
// fields left empty. The window's total row and the workbook's are both this one.
MonthlyRow total_row(const QList<MonthlyRow>& rows);

// Writes the rows, in the order given, into file_path, replacing any file of that name.
// year is the Jalali year and month_name the Persian name of the month, for the titles.
// Throws xlsx::ExportError (a Persian text naming the file) when the file cannot be written;
// an existing file is then left as it was.
void export_monthly_report(const QList<MonthlyRow>& rows, int year, const QString& month_name,
                           const QString& file_path);

}  // namespace monthly_excel_export
