#pragma once

#include "records/timesheet_record.h"

#include <QString>

// The monthly timesheet of one person as an Excel workbook: one right-to-left sheet with the
// title, the person, the nine totals and the day table.
namespace timesheet_excel {

// Writes the workbook of a timesheet to file_path: its title, person, totals and lines, in the
// texts the window shows (timesheet_record::summary and lines). As below.
void export_timesheet_excel(const QString& file_path, const Timesheet& sheet);

// Writes the workbook of the texts given to file_path, replacing an existing file only once it
// is complete. Every text stays a text (dates, times and the totals included); a missing summary
// key is written as the number 0 (day counts), the text "00:00" (sums) or an empty cell (the leave
// balance). Throws xlsx::ExportError.
void export_timesheet_excel(const QString& file_path, const QString& title,
                            const QString& personnel_name, const QString& personnel_code,
                            const QString& position, const TimesheetSummary& summary,
                            const TimesheetRows& rows);

}  // namespace timesheet_excel
