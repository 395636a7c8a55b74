/*
 * Turns annual leave records into a printable worksheet and supplies the texts and figures shown
 * for one record. The small row functions do no arithmetic of their own: they hand the record's
 * days and minutes, with the leave settings, to the annual_leave functions. The export fills the
 * sheet from the top down, then sets widths, print area and frozen rows, and saves last. A balance
 * reaches its cell in three steps: minutes, then text, then text with direction marks.
 */
#include "reports/annual_leave_excel.h"

#include "records/person_name.h"
#include "reports/xlsx_workbook.h"

#include <algorithm>
#include <array>

namespace annual_leave_excel {

namespace {

constexpr int kColumns = 7;
// Indexes count from 0. The data must start right below the header, because the print set-up and
// the frozen panes treat rows 0 to 2 as one block.
constexpr int kEntitlementRow = 1;  // sheet row 2
constexpr int kHeaderRow = 2;       // sheet row 3
constexpr int kFirstDataRow = 3;    // sheet row 4

// In the order of column_titles(); a column added there needs a width here and a higher kColumns,
// which bounds the loops.
constexpr std::array<double, kColumns> kWidths{15, 25, 22, 18, 16, 16, 22};

}  // namespace

QStringList column_titles()
{
    return {QStringLiteral("کد پرسنلی"),    QStringLiteral("نام و نام خانوادگی"),
            QStringLiteral("سمت / تخصص"),   QStringLiteral("مرخصی سالانه (روز)"),
            QStringLiteral("روزهای مرخصی"), QStringLiteral("مرخصی ساعتی"),
            QStringLiteral("مانده مرخصی")};
}

QString full_name(const AnnualLeaveRow& row)
{
    return person_name::full(row.first_name, row.last_name);
}

QString hourly_leave_text(const AnnualLeaveRow& row)
{
    return annual_leave::hours_text(row.leave_minutes);
}

qint64 balance_minutes(const AnnualLeaveRow& row, const annual_leave::LeaveSettings& settings)
{
    return annual_leave::balance_minutes(settings, row.leave_days, row.leave_minutes);
}

QString balance_text(const AnnualLeaveRow& row, const annual_leave::LeaveSettings& settings)
{
    return annual_leave::days_and_hours(balance_minutes(row, settings), settings.day_minutes);
}

QString isolated_balance(const QString& balance)
{
    constexpr char16_t right_to_left_isolate = 0x2067;
    constexpr char16_t left_to_right_isolate = 0x2066;
    constexpr char16_t pop_directional_isolate = 0x2069;
    // Finds the end of the leading day count. For "-1 روز و 0:30" the search starts past the
    // minus, takes the 1 and stops at the space, so end is 2. A text that starts with neither
    // minus nor digit leaves end at 0 and the inner isolate empty.
    qsizetype end = balance.startsWith(u'-') ? 1 : 0;
    while (end < balance.size() && balance.at(end).isDigit())
        ++end;
    QString marked;
    marked.reserve(balance.size() + 4);
    marked += QChar(right_to_left_isolate);
    marked += QChar(left_to_right_isolate);
    marked += QStringView(balance).left(end);
    // Closes the inner isolate; the mark appended last closes the outer one. Without it the
    // direction would run on into whatever follows in the same paragraph.
    marked += QChar(pop_directional_isolate);
    marked += QStringView(balance).mid(end);
    marked += QChar(pop_directional_isolate);
    return marked;
}

void export_annual_leave(const QList<AnnualLeaveRow>& rows,
                         const annual_leave::LeaveSettings& settings, int year,
                         const QString& file_path)
{
    // Ends both the title and the page header. In the page header &C centres and &10 sets the font
    // size; the words right after it must not start with a digit, which would be read as part of
    // the size.
    const QString year_text = QString::number(year);
    // Five rows give 3 + 5 - 1 = 7; none gives 2, the header row.
    const int last_row = kFirstDataRow + int(rows.size()) - 1;
    const int last_column = kColumns - 1;

    xlsx::Workbook book(file_path);
    xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("مرخصی سالانه"));
    sheet.set_right_to_left();

    xlsx::Style title;
    title.bold = true;
    title.size = 16;
    title.align = xlsx::Align::Center;
    title.valign = xlsx::VAlign::Center;
    sheet.merge(0, 0, 0, last_column, QStringLiteral("گزارش مرخصی سالانه - ") + year_text,
                book.format(title));
    sheet.set_row_height(0, 30);

    // The balances read in days of this length, so the sheet says which length it was.
    xlsx::Style entitlement;
    entitlement.size = 10;
    entitlement.align = xlsx::Align::Center;
    entitlement.valign = xlsx::VAlign::Center;
    // The first arg call fills %1 and the second %2, so their order matters. A day of 440 minutes
    // is 7 hours and 20 minutes.
    sheet.merge(kEntitlementRow, 0, kEntitlementRow, last_column,
                QStringLiteral("مرخصی سالانه: %1 روز، هر روز %2 ساعت")
                    .arg(settings.days_per_year)
                    .arg(annual_leave::hours_text(settings.day_minutes)),
                book.format(entitlement));

    xlsx::Style header;
    header.bold = true;
    header.size = 10;
    header.align = xlsx::Align::Center;
    header.valign = xlsx::VAlign::Center;
    header.wrap = true;
    header.border = true;
    const xlsx::Format header_format = book.format(header);
    const QStringList titles = column_titles();
    for (int column = 0; column < kColumns; ++column)
        sheet.write_text(kHeaderRow, column, titles.at(column), header_format);
    sheet.set_row_height(kHeaderRow, 32);

    xlsx::Style text_cell;
    text_cell.align = xlsx::Align::Right;
    text_cell.valign = xlsx::VAlign::Center;
    text_cell.border = true;
    const xlsx::Format text_format = book.format(text_cell);
    xlsx::Style count_cell = text_cell;
    count_cell.align = xlsx::Align::Center;
    const xlsx::Format count_format = book.format(count_cell);
    xlsx::Style negative_cell = count_cell;
    negative_cell.font_color = negative_balance_color;
    const xlsx::Format negative_format = book.format(negative_cell);

    int row_number = kFirstDataRow;
    for (const AnnualLeaveRow& row : rows) {
        // A null code is still a bordered cell.
        if (row.personnel_code.isNull())
            sheet.write_blank(row_number, 0, text_format);
        else
            sheet.write(row_number, 0, row.personnel_code, text_format);
        sheet.write_text(row_number, 1, full_name(row), text_format);
        sheet.write_text(row_number, 2, row.position_name, text_format);
        sheet.write_number(row_number, 3, settings.days_per_year, count_format);
        sheet.write_number(row_number, 4, double(row.leave_days), count_format);
        sheet.write_text(row_number, 5, hourly_leave_text(row), count_format);
        // The colour is chosen from the minutes, not from the marked text; a balance of exactly
        // zero keeps the ordinary format.
        sheet.write_text(row_number, 6, isolated_balance(balance_text(row, settings)),
                         balance_minutes(row, settings) < 0 ? negative_format : count_format);
        ++row_number;
    }

    for (int column = 0; column < kColumns; ++column)
        sheet.set_column_width(column, kWidths[std::size_t(column)]);
    // Without rows the print area still takes the titles and the header.
    sheet.set_up_print({std::max(last_row, int(kHeaderRow)), last_column, kHeaderRow + 1,
                        QStringLiteral("&C&\"Arial,Bold\"&10گزارش مرخصی سالانه - ") + year_text,
                        QStringLiteral("&LTolvarin") + xlsx::page_number_footer});
    // Keeps rows 0 to 2 in view, the same three rows that kHeaderRow + 1 counts for the print
    // set-up.
    sheet.freeze_panes(kFirstDataRow, 0);
    book.save();
}

}  // namespace annual_leave_excel
