#pragma once

#include "calculations/annual_leave.h"
#include "records/annual_leave_row.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The annual leave report as an Excel workbook laid out for printing: a right-to-left sheet
// with a merged title, a line naming the entitlement, a header row and one row per person
// (entitlement, leave days, hourly leave, balance), thin borders, landscape A4 one page wide,
// title rows repeated on every page, a page header and a page footer with page numbers.
namespace annual_leave_excel {

// The titles of the report's columns, in order, as the window and the workbook head them.
QStringList column_titles();

// What the window and the workbook show for a row, written once here.
QString full_name(const AnnualLeaveRow& row);
// The hourly leave as hours and minutes ("1:30").
QString hourly_leave_text(const AnnualLeaveRow& row);
// What is left of the entitlement in minutes; negative when more was taken, never clamped.
qint64 balance_minutes(const AnnualLeaveRow& row, const annual_leave::LeaveSettings& settings);
// The balance as days and hours of the settings' leave day ("12 روز و 3:20", "-1 روز و 0:30").
QString balance_text(const AnnualLeaveRow& row, const annual_leave::LeaveSettings& settings);

// A balance text marked for a layout that takes its direction from the surroundings (a cell
// of a left-to-right table, a spreadsheet cell): the whole in a right-to-left isolate and its
// leading day count, sign included, in a left-to-right one, so that it reads as written
// ("-1 روز و 0:30", the days on the right, the minus sign before the digits) wherever it is
// shown. The marks are invisible; the text is otherwise unchanged.
QString isolated_balance(const QString& balance);

// The colour of a negative balance, in the window and in the workbook.
inline const QColor negative_balance_color = QColor(0xC0, 0x00, 0x00);

// Writes the rows, in the order given, into file_path, replacing any file of that name.
// year is the Jalali year for the titles; settings are the entitlement the rows are counted
// against. Throws xlsx::ExportError (a Persian text naming the file) when the file cannot be
// written; an existing file is then left as it was.
void export_annual_leave(const QList<AnnualLeaveRow>& rows,
                         const annual_leave::LeaveSettings& settings, int year,
                         const QString& file_path);

}  // namespace annual_leave_excel
