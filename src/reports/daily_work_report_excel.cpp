/*
 * Writes a day's work report to a single worksheet: a block with title, date and general
 * description, then a table with one row for each group. The export works downwards through fixed
 * rows as far as the table header, and a running row index takes over for the groups. That index
 * also gives the end of the print area, so the page is set up after the loop. The book is saved
 * last.
 */
#include "reports/daily_work_report_excel.h"

#include "reports/xlsx_workbook.h"

#include <QStringList>

namespace daily_work_report_excel {

namespace {

constexpr int kColumns = 8;    // A to H
// The title is in row 0, the date in row 2 and the description in row 3; rows 1 and 4 stay empty
// as gaps.
constexpr int kHeaderRow = 5;  // row 6
// One width for each column from A to H, in the order of the headers list below.
const double kWidths[kColumns] = {10, 25, 35, 30, 40, 18, 18, 45};

}  // namespace

void export_daily_work_report_excel(const QString& file_path, const QString& title,
                                    const QString& report_date, const QString& general_description,
                                    const QList<WorkReportGroup>& groups)
{
    xlsx::Workbook book(file_path);
    xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("گزارش کار روزانه"));
    sheet.set_right_to_left();

    xlsx::Style title_style;
    title_style.bold = true;
    title_style.size = 16;
    title_style.align = xlsx::Align::Center;
    sheet.merge(0, 0, 0, kColumns - 1, title, book.format(title_style));

    sheet.write_text(2, 0, QStringLiteral("تاریخ گزارش"));
    sheet.write_text(2, 1, report_date);
    xlsx::Style description_style;
    description_style.wrap = true;
    description_style.valign = xlsx::VAlign::Top;
    sheet.write_text(3, 0, QStringLiteral("شرح کلی"));
    sheet.write_text(3, 1, general_description, book.format(description_style));

    xlsx::Style header_style;
    header_style.bold = true;
    header_style.align = xlsx::Align::Center;
    header_style.valign = xlsx::VAlign::Center;
    header_style.wrap = true;
    const xlsx::Format header = book.format(header_style);
    const QStringList headers{QStringLiteral("گروه"),        QStringLiteral("سرپرست"),
                              QStringLiteral("اعضا"),        QStringLiteral("ناحیههای فعالیت"),
                              QStringLiteral("شرح کار"),     QStringLiteral("وضعیت اجرا"),
                              QStringLiteral("درصد پیشرفت"), QStringLiteral("مشکلات / توضیحات")};
    for (int column = 0; column < kColumns; ++column)
        sheet.write_text(kHeaderRow, column, headers[column], header);

    xlsx::Style cell_style;
    cell_style.align = xlsx::Align::Center;
    cell_style.valign = xlsx::VAlign::Top;
    cell_style.wrap = true;
    const xlsx::Format cell = book.format(cell_style);
    // Always the next free row, so row - 1 is the last one written: two groups end at 7, and with
    // none it is 5, the header row.
    int row = kHeaderRow + 1;
    for (const WorkReportGroup& group : groups) {
        sheet.write_number(row, 0, group.group_number, cell);
        sheet.write_text(row, 1, group.supervisor, cell);
        sheet.write_text(row, 2, group.members, cell);
        sheet.write_text(row, 3, group.areas, cell);
        sheet.write_text(row, 4, group.work, cell);
        sheet.write_text(row, 5, group.status, cell);
        sheet.write_number(row, 6, group.progress, cell);
        // The line break shows as two lines because the cell format wraps. Both captions are
        // written even when the texts after them are empty.
        sheet.write_text(row, 7,
                         QStringLiteral("مشکلات: ") + group.problems + QLatin1Char('\n') +
                             QStringLiteral("توضیحات: ") + group.description,
                         cell);
        ++row;
    }

    for (int column = 0; column < kColumns; ++column)
        sheet.set_column_width(column, kWidths[column]);
    // Rows 0 to 5 stay in view, the same six that the print set-up repeats.
    sheet.freeze_panes(kHeaderRow + 1, 0);
    // Printed like the other reports: the title, the date, the description and the table's
    // header on every page.
    sheet.set_up_print(
        {row - 1, kColumns - 1, kHeaderRow + 1, QString(), xlsx::page_number_footer});
    book.save();
}

}  // namespace daily_work_report_excel
