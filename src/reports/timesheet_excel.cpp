/*
 * Lays out a timesheet on one right-to-left sheet and saves it as a workbook. The short overload
 * takes the texts out of a Timesheet and passes them to the long one, which does the writing. That
 * one works down the fixed rows named below: title, person, totals, then the day table, whose
 * lines start at kFirstLineRow. Headers and key order come from timesheet_record, so the sheet and
 * the PDF export show the same columns. Widths, frozen rows and print settings follow the cells,
 * and the save comes last.
 */
#include "reports/timesheet_excel.h"

#include "reports/xlsx_workbook.h"

#include <algorithm>

namespace timesheet_excel {

namespace {

// Rows of the sheet, counted from 0 (the sheet's row 1).
constexpr int kTitleRow = 0;
constexpr int kNameRow = 2;
constexpr int kPositionRow = 3;
constexpr int kTotalsHeaderRow = 5;
constexpr int kTotalsRow = 6;
constexpr int kTableHeaderRow = 8;
constexpr int kFirstLineRow = 9;
constexpr int kLastColumn = 13;  // N

// One width for each column from A to N: the width loop reads index 0 to kLastColumn, so a new
// column needs an entry here too.
const double kColumnWidths[] = {14, 14, 12, 14, 12, 12, 12, 12, 12, 14, 12, 16, 12, 30};

}  // namespace

void export_timesheet_excel(const QString& file_path, const QString& title,
                            const QString& personnel_name, const QString& personnel_code,
                            const QString& position, const TimesheetSummary& summary,
                            const TimesheetRows& rows)
{
    xlsx::Workbook book(file_path);
    xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("تایمشیت"));
    sheet.set_right_to_left();

    xlsx::Style title_style;
    title_style.bold = true;
    title_style.size = 16;
    title_style.align = xlsx::Align::Center;
    sheet.merge(kTitleRow, 0, kTitleRow, kLastColumn, title, book.format(title_style));

    sheet.write_text(kNameRow, 0, QStringLiteral("نام پرسنل"));
    sheet.write_text(kNameRow, 1, personnel_name);
    sheet.write_text(kNameRow, 3, QStringLiteral("کد پرسنلی"));
    sheet.write_text(kNameRow, 4, personnel_code);
    sheet.write_text(kPositionRow, 0, QStringLiteral("سمت / تخصص"));
    sheet.write_text(kPositionRow, 1, position);

    xlsx::Style bold_centred;
    bold_centred.bold = true;
    bold_centred.align = xlsx::Align::Center;
    xlsx::Style centred;
    centred.align = xlsx::Align::Center;
    const QStringList& keys = timesheet_record::summary_keys();
    for (int column = 0; column < keys.size(); ++column) {
        // Header and value are paired by index alone, so total_headers() must hold at least as
        // many texts as summary_keys(), in the same order.
        sheet.write_text(kTotalsHeaderRow, column, timesheet_record::total_headers()[column],
                         book.format(bold_centred));
        // The value goes in as a QVariant, so a missing day count arrives as the number 0 while
        // stored totals stay texts.
        sheet.write(kTotalsRow, column, timesheet_record::summary_value(summary, keys[column]),
                    book.format(centred));
    }

    xlsx::Style header = bold_centred;
    header.fill = QColor(0xD9, 0xEA, 0xD3);
    const QStringList& headers = timesheet_record::column_headers();
    for (int column = 0; column < headers.size(); ++column)
        sheet.write_text(kTableHeaderRow, column, headers[column], book.format(header));

    xlsx::Style cell;
    cell.align = xlsx::Align::Center;
    cell.valign = xlsx::VAlign::Center;
    const xlsx::Format cell_format = book.format(cell);
    for (int line = 0; line < rows.size(); ++line) {
        const QStringList& texts = rows[line];
        // A line longer than fourteen texts is cut at column N; a shorter one leaves its remaining
        // cells unwritten.
        for (int column = 0; column < texts.size() && column <= kLastColumn; ++column)
            sheet.write_text(kFirstLineRow + line, column, texts[column], cell_format);
    }

    for (int column = 0; column <= kLastColumn; ++column)
        sheet.set_column_width(column, kColumnWidths[column]);
    sheet.freeze_panes(kFirstLineRow, 0);
    // Printed like the other reports: the title, the person, the totals and the table's
    // header on every page.
    const int last_row = std::max(kTableHeaderRow, kFirstLineRow + int(rows.size()) - 1);
    // With 31 lines last_row is 9 + 31 - 1 = 39; with none it is 8, the table's header row, so an
    // empty timesheet still has a valid print range.
    sheet.set_up_print({last_row, kLastColumn, kFirstLineRow, QString(), xlsx::page_number_footer});
    book.save();
}

void export_timesheet_excel(const QString& file_path, const Timesheet& sheet)
{
    export_timesheet_excel(file_path, sheet.title, sheet.personnel_name, sheet.personnel_code,
                           sheet.position_name, timesheet_record::summary(sheet),
                           timesheet_record::lines(sheet));
}

}  // namespace timesheet_excel
