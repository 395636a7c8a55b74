/*
 * Lays out one month's attendance figures as a single worksheet and saves it. Rows are placed by
 * fixed zero-based positions: title, an empty row, column headers, one row per person, then the
 * total. Person rows and the total row share one helper for the twelve figure columns, so both
 * stay aligned with the headers. Cell formats are created from styles before the cells that use
 * them, and saving comes last, once contents, widths and print settings are in the workbook.
 */
#include "reports/monthly_excel.h"

#include "records/person_name.h"
#include "reports/xlsx_workbook.h"

#include <array>

namespace monthly_excel {

namespace {

// Headers, widths and the column numbers in write_counts must agree with this count and with one
// another. A list that is too short still compiles and leaves empty headers or zero widths at its
// end.
constexpr int kColumns = 15;
constexpr int kHeaderRow = 2;     // sheet row 3
constexpr int kFirstDataRow = 3;  // sheet row 4

const std::array<QString, kColumns> kHeaders{
    QStringLiteral("کد پرسنلی"),       QStringLiteral("نام و نام خانوادگی"),
    QStringLiteral("سمت / تخصص"),      QStringLiteral("روزهای حضور"),
    QStringLiteral("روزهای غیبت"),     QStringLiteral("روزهای ثبت شده"),
    QStringLiteral("مجموع تأخیر"),     QStringLiteral("مجموع تعجیل"),
    QStringLiteral("مجموع کارکرد"),    QStringLiteral("مجموع اضافهکاری"),
    QStringLiteral("روزهای مرخصی"),    QStringLiteral("مرخصی ساعتی"),
    QStringLiteral("روزهای مأموریت"),  QStringLiteral("مجموع شب‌کاری"),
    QStringLiteral("کار در روز تعطیل")};

constexpr std::array<double, kColumns> kWidths{15, 25, 22, 14, 14, 16, 15, 15,
                                               16, 18, 14, 14, 16, 16, 18};

// Columns D to O of a row: the day counts as numbers, the minute totals as minutes texts.
void write_counts(xlsx::Sheet& sheet, int row, const MonthlyRow& line, xlsx::Format format)
{
    // Column numbers are zero-based, so 3 is column D. Columns A to C are left to the caller,
    // because person rows and the total row fill them differently.
    const auto count = [&](int column, qint64 days) {
        sheet.write_number(row, column, double(days), format);
    };
    // The result is text, so a spreadsheet formula will not add these cells up as numbers; the
    // total row gets its own figures instead.
    const auto minutes = [&](int column, qint64 total) {
        sheet.write_text(row, column, format_minutes(total), format);
    };
    count(3, line.present_days);
    count(4, line.absent_days);
    count(5, line.recorded_days);
    minutes(6, line.total_delay_minutes);
    minutes(7, line.total_early_leave_minutes);
    minutes(8, line.total_work_minutes);
    minutes(9, line.total_overtime_minutes);
    count(10, line.leave_days);
    minutes(11, line.total_leave_minutes);
    count(12, line.mission_days);
    minutes(13, line.total_night_minutes);
    minutes(14, line.total_holiday_work_minutes);
}

}  // namespace

void export_monthly_report(const MonthlyReport& report, int year, const QString& month_name,
                           const QString& file_path)
{
    const QList<MonthlyRow>& rows = report.rows;
    const QString period = month_name + u' ' + QString::number(year);
    // With 20 people the total stands at index 23, sheet row 24. With none it comes directly under
    // the headers.
    const int total_line = kFirstDataRow + int(rows.size());
    const int last_column = kColumns - 1;

    xlsx::Workbook book(file_path);
    xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("گزارش ماهانه"));
    sheet.set_right_to_left();

    xlsx::Style title;
    title.bold = true;
    title.size = 16;
    title.align = xlsx::Align::Center;
    title.valign = xlsx::VAlign::Center;
    sheet.merge(0, 0, 0, last_column, QStringLiteral("گزارش ماهانه کارکرد پرسنل - ") + period,
                book.format(title));
    sheet.set_row_height(0, 30);

    xlsx::Style header;
    header.bold = true;
    header.size = 10;
    header.align = xlsx::Align::Center;
    header.valign = xlsx::VAlign::Center;
    header.wrap = true;
    header.border = true;
    // Created once and reused for the whole row of headers rather than once per cell.
    const xlsx::Format header_format = book.format(header);
    for (int column = 0; column < kColumns; ++column)
        sheet.write_text(kHeaderRow, column, kHeaders[std::size_t(column)], header_format);
    sheet.set_row_height(kHeaderRow, 32);

    xlsx::Style text_cell;
    text_cell.align = xlsx::Align::Right;
    text_cell.valign = xlsx::VAlign::Center;
    text_cell.border = true;
    const xlsx::Format text_format = book.format(text_cell);
    // Starts from the text style and changes only the horizontal alignment, so borders and
    // vertical alignment stay the same across a row.
    xlsx::Style count_cell = text_cell;
    count_cell.align = xlsx::Align::Center;
    const xlsx::Format count_format = book.format(count_cell);

    int row_number = kFirstDataRow;
    for (const MonthlyRow& row : rows) {
        // A null code is still a bordered cell.
        if (row.personnel_code.isNull())
            sheet.write_blank(row_number, 0, text_format);
        else
            sheet.write(row_number, 0, row.personnel_code, text_format);
        sheet.write_text(row_number, 1, person_name::full(row.first_name, row.last_name),
                         text_format);
        sheet.write_text(row_number, 2, row.position_name, text_format);
        write_counts(sheet, row_number, row, count_format);
        ++row_number;
    }

    xlsx::Style total;
    total.bold = true;
    total.size = 10;
    total.align = xlsx::Align::Center;
    total.valign = xlsx::VAlign::Center;
    total.border = true;
    const xlsx::Format total_format = book.format(total);
    // Columns A and C hold nothing in the total row but are still written, so that its border runs
    // without gaps.
    sheet.write_blank(total_line, 0, total_format);
    sheet.write_text(total_line, 1, QStringLiteral("جمع کل"), total_format);
    sheet.write_blank(total_line, 2, total_format);
    // The totals are taken from the report as given, not summed from the rows here; whoever builds
    // the report must keep the two in agreement.
    write_counts(sheet, total_line, report.total, total_format);
    sheet.set_row_height(total_line, 25);

    for (int column = 0; column < kColumns; ++column)
        sheet.set_column_width(column, kWidths[std::size_t(column)]);
    // kHeaderRow + 1 is 3, the number of rows from the title through the headers. In the header
    // and footer texts &C centres, &L aligns left, the quoted part picks the font and &10 its
    // size; a digit directly after &10 would be read as part of the size.
    sheet.set_up_print({total_line, last_column, kHeaderRow + 1,
                        QStringLiteral("&C&\"Arial,Bold\"&10گزارش کارکرد پرسنل - ") + period,
                        QStringLiteral("&LTolvarin") + xlsx::page_number_footer});
    // Keeps the rows above the first person in view while scrolling; column 0 means that no column
    // is frozen.
    sheet.freeze_panes(kFirstDataRow, 0);
    book.save();
}

}  // namespace monthly_excel
