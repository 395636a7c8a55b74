/*
 * Lays the groups of a daily project report out as worksheet rows, one for each member line, with
 * the group's shared texts beside the first line. The export creates the book, makes the formats
 * from it, writes title and header, and lets write_groups fill the body. The last row that
 * write_groups returns then decides whether a notice is needed and how far the print area reaches,
 * so the page is set up after the body. Saving comes last.
 */
#include "reports/daily_project_excel.h"

#include "reports/xlsx_workbook.h"

namespace daily_project_excel {

namespace {

constexpr int kColumns = 4;       // A supervisor, B members, C areas, D description
constexpr int kFirstBodyRow = 3;  // sheet row 4, below the title (1), a gap (2) and the header (3)

const QString kTitle = QStringLiteral("گزارش روزانه پروژه");

// Made once for a book and shared by its cells, so that each role in the table has one look.
struct Formats
{
    xlsx::Format title;
    xlsx::Format header;
    xlsx::Format supervisor;    // column A of a group's first row
    xlsx::Format centred_cell;  // column A of its further rows
    xlsx::Format cell;          // columns B to D
    xlsx::Format empty_report;
};

// Styles are built by copying a finished one and changing what differs, so a change to cell also
// reaches centred_cell and supervisor. The values returned must follow the member order of
// Formats: all have the same type, so a swap would still compile.
Formats make_formats(xlsx::Workbook& book)
{
    xlsx::Style title;
    title.bold = true;
    title.size = 16;
    title.align = xlsx::Align::Center;
    title.valign = xlsx::VAlign::Center;

    xlsx::Style header = title;
    header.size = 11;

    xlsx::Style cell;
    cell.border = true;
    cell.align = xlsx::Align::Right;
    cell.valign = xlsx::VAlign::Center;
    cell.wrap = true;

    xlsx::Style centred_cell = cell;
    centred_cell.align = xlsx::Align::Center;

    xlsx::Style supervisor = centred_cell;
    supervisor.bold = true;
    supervisor.size = 11;

    xlsx::Style empty_report;
    empty_report.border = true;
    empty_report.align = xlsx::Align::Center;
    empty_report.valign = xlsx::VAlign::Center;

    return {book.format(title),        book.format(header), book.format(supervisor),
            book.format(centred_cell), book.format(cell),   book.format(empty_report)};
}

// last_row is a 0-based index, while kFirstBodyRow serves as a count here: the three rows above
// the body are repeated in print and stay frozen on screen.
void set_up_page(xlsx::Sheet& sheet, int last_row)
{
    sheet.set_right_to_left();
    sheet.set_up_print({last_row, kColumns - 1, kFirstBodyRow,
                        QStringLiteral("&C&\"Arial,Bold\"&10") + kTitle,
                        QStringLiteral("&LTolvarin") + xlsx::page_number_footer});
    sheet.freeze_panes(kFirstBodyRow, 0);
}

// Writes the rows of the groups from the first body row on; returns the last row written,
// or -1 when the report has no group.
int write_groups(xlsx::Sheet& sheet, const QList<ReportGroup>& report, const Formats& formats)
{
    // Starts one above the body because the row is advanced before it is written, which leaves it
    // on the last row used. Groups of 2 and 3 member lines fill rows 3 to 7, and 7 is returned.
    int row = kFirstBodyRow - 1;
    for (const ReportGroup& group : report) {
        const QStringList members = report_group::member_lines(group);
        for (int i = 0; i < members.size(); ++i) {
            ++row;
            const bool first = i == 0;
            if (first) {
                sheet.write_text(row, 0, report_group::supervisor_name(group), formats.supervisor);
                sheet.write_text(row, 2, report_group::area_text(group), formats.cell);
                sheet.write_text(row, 3, group.work_description, formats.cell);
            } else {
                // Blank cells carry the format, so the borders continue beneath the group's first
                // row.
                sheet.write_blank(row, 0, formats.centred_cell);
                sheet.write_blank(row, 2, formats.cell);
                sheet.write_blank(row, 3, formats.cell);
            }
            sheet.write_text(row, 1, members[i], formats.cell);
            sheet.set_row_height(row, 32);
        }
    }
    return report.isEmpty() ? -1 : row;
}

}  // namespace

void export_daily_project_report(const QList<ReportGroup>& report, const QString& report_date,
                                 const QString& file_path)
{
    xlsx::Workbook book(file_path);
    xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("گزارش روزانه"));
    const Formats formats = make_formats(book);

    sheet.merge(0, 0, 0, kColumns - 1, kTitle + QStringLiteral(" - ") + report_date, formats.title);
    sheet.set_row_height(0, 30);

    const QStringList headers{QStringLiteral("سرپرست"), QStringLiteral("اعضا"),
                              QStringLiteral("ناحیه"), QStringLiteral("شرح کار")};
    for (int column = 0; column < kColumns; ++column)
        sheet.write_text(2, column, headers[column], formats.header);
    sheet.set_row_height(2, 28);

    int last_row = write_groups(sheet, report, formats);
    // The notice takes the first body row, merged over all four columns, and last_row moves there
    // so that the print area includes it.
    if (last_row < 0) {
        last_row = kFirstBodyRow;
        sheet.merge(last_row, 0, last_row, kColumns - 1,
                    QStringLiteral("گزارشی برای این تاریخ ثبت نشده است."), formats.empty_report);
    }

    const double widths[kColumns] = {25, 38, 25, 55};
    for (int column = 0; column < kColumns; ++column)
        sheet.set_column_width(column, widths[column]);
    set_up_page(sheet, last_row);
    book.save();
}

}  // namespace daily_project_excel
