#pragma once

#include "calculations/minutes_text.h"
#include "records/monthly_row.h"

#include <QString>

// The monthly attendance report as an Excel workbook laid out for printing: a right-to-left
// sheet with a merged title, a header row, one row per person (fifteen columns: the person,
// the days present, absent and recorded, the delay, early leave, work and overtime totals,
// the days of leave, the hourly leave, the days of mission, the night minutes and the minutes
// worked on days off), a total row, thin borders,
// landscape A4 one page wide, title rows repeated on every page, a page header and a page
// footer with page numbers.
namespace monthly_excel {

using minutes_text::format_minutes;

// Writes the report's rows, in their order, and its total row into file_path, replacing any
// file of that name.
// year is the Jalali year and month_name the Persian name of the month, for the titles.
// Throws xlsx::ExportError (a Persian text naming the file) when the file cannot be written;
// an existing file is then left as it was.
void export_monthly_report(const MonthlyReport& report, int year, const QString& month_name,
                           const QString& file_path);

}  // namespace monthly_excel
