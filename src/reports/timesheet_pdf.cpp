/*
 * Builds the timesheet as a PDF document of a title and three tables, then writes it to a file.
 * The export functions register the font first and hand its name to build_document, because column
 * widths are measured with that font while the tables are being built. Rows are reversed on the
 * way in, so column indexes and widths in the tables count from the left edge while the texts read
 * from the right. The totals and day tables get their widths from fitted_widths; the heading table
 * has fixed ones.
 */
#include "reports/timesheet_pdf.h"

#include "reports/pdf_fonts.h"
#include "reports/pdf_glyphs.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <limits>

namespace timesheet_pdf {

namespace {

using pdf_document::Alignment;
using pdf_document::Paragraph;
using pdf_document::ParagraphStyle;

constexpr qreal kMargin = 20;
constexpr qreal kGap = 10;  // the space after the title and after each table

const QColor kGrey(0xD3, 0xD3, 0xD3);
const QColor kWhiteSmoke(0xF5, 0xF5, 0xF5);

// Shared by all three tables, which differ only in the size they pass: 10 for the heading and the
// totals, 7 for the fourteen-column day table.
ParagraphStyle cell_style(const QString& font_name, qreal size)
{
    return ParagraphStyle{QStringLiteral("Cell"), font_name, size, 12, Alignment::Center, 0};
}

// Returned by value, so the header and row backgrounds that a table adds afterwards stay with that
// table.
pdf_document::TableStyle grid_style()
{
    pdf_document::TableStyle style;
    style.grid_width = 0.5;
    style.grid_color = Qt::black;
    style.vertical_alignment = pdf_document::VerticalAlignment::Middle;
    return style;
}

// One table row from texts given in logical order: the first text ends up at the right edge.
QList<Paragraph> right_to_left(const QStringList& texts, const ParagraphStyle& style)
{
    // Texts a, b, c become the cells c, b, a: a table column's index is therefore counted from the
    // last text, not the first.
    QList<Paragraph> row;
    row.reserve(texts.size());
    for (auto text = texts.crbegin(); text != texts.crend(); ++text)
        row.append(Paragraph{*text, style});
    return row;
}

// Width of a cell's widest unbroken line, prepared as the layout will prepare it.
qreal natural_width(const Paragraph& paragraph)
{
    const QRawFont font = pdf_fonts::font(paragraph.style.font_name, paragraph.style.font_size);
    const auto width = [&font](const QString& run) { return pdf_glyphs::text_width(font, run); };
    // Stays 0 for an empty text, which gives no line. The infinite limit below means that only
    // line breaks in the text itself end a line.
    qreal widest = 0;
    for (const QString& line :
         persian_text::prepare_lines(paragraph.text, width, std::numeric_limits<qreal>::infinity()))
        widest = std::max(widest, width(line));
    return widest;
}

// Column widths that follow the contents: each column as wide as its widest unbroken line
// plus the padding. A table that would be wider than the frame gives way at its widest
// columns only: they are all cut to one width, chosen so that the table just fits, and their
// texts wrap. A long note thus never squeezes the dates and times into broken lines.
QList<std::optional<qreal>> fitted_widths(const QList<QList<Paragraph>>& rows, qreal frame_width,
                                          const pdf_document::Padding& padding)
{
    int columns = 0;
    for (const QList<Paragraph>& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    // The texts of a table recur (times, statuses, notes): each is measured once per font.
    QHash<QPair<QString, qreal>, QHash<QString, qreal>> measured;
    // The key holds font name and size as well as the text, since the same text has another width
    // in another font. The reference stays valid during the insert because natural_width does not
    // touch the outer hash.
    const auto width_of = [&measured](const Paragraph& paragraph) {
        QHash<QString, qreal>& known =
            measured[{paragraph.style.font_name, paragraph.style.font_size}];
        const auto found = known.constFind(paragraph.text);
        return found != known.constEnd() ? *found
                                         : *known.insert(paragraph.text, natural_width(paragraph));
    };
    QList<qreal> natural(columns, 0);
    for (const QList<Paragraph>& row : rows)
        for (int column = 0; column < row.size(); ++column)
            natural[column] = std::max(natural[column], width_of(row[column]));

    // Padding is taken off the frame first, so the widths compared below are those of the texts
    // alone; it is added back at the end.
    const qreal paddings = columns * (padding.left + padding.right);
    qreal room = frame_width - paddings;
    qreal total = 0;
    for (qreal width : std::as_const(natural))
        total += width;
    // An infinite cap leaves every column at its natural width. It stays so when the table fits,
    // and also when the paddings alone use up the frame and no room is left to share out.
    qreal cap = std::numeric_limits<qreal>::infinity();
    if (total > room && room > 0) {
        QList<qreal> sorted = natural;
        std::sort(sorted.begin(), sorted.end());
        // Goes from the narrowest column up, letting each keep its width while the columns still
        // left could all be that wide. Widths 30, 50, 200, 300 in a room of 400: 30 * 4 and 50 * 3
        // fit, leaving 320; 200 * 2 does not, so the cap is 320 / 2 = 160 and the result is 30,
        // 50, 160, 160, exactly 400.
        for (int i = 0; i < columns; ++i) {
            const int left = columns - i;
            if (sorted[i] * left > room) {
                cap = room / left;
                break;
            }
            room -= sorted[i];
        }
    }
    // Built from natural, not from the sorted copy, so each width stays with its own column.
    QList<std::optional<qreal>> widths;
    for (qreal width : std::as_const(natural))
        widths.append(std::min(width, cap) + padding.left + padding.right);
    return widths;
}

pdf_document::Table heading_table(const QString& font_name, const QString& personnel_name,
                                  const QString& personnel_code, const QString& position)
{
    const ParagraphStyle style = cell_style(font_name, 10);
    pdf_document::Table table;
    // Left to right, thus in reverse of the texts below: personnel code, its label, name, its
    // label. The name and the position share the wide third column.
    table.column_widths = {100, 90, 180, 90};
    table.rows.append(right_to_left(
        {QStringLiteral("نام پرسنل"), personnel_name, QStringLiteral("کد پرسنلی"), personnel_code},
        style));
    table.rows.append(
        right_to_left({QStringLiteral("سمت / تخصص"), position, QString(), QString()}, style));
    table.style = grid_style();
    return table;
}

pdf_document::Table totals_table(const QString& font_name, const TimesheetSummary& summary,
                                 qreal frame_width)
{
    const ParagraphStyle style = cell_style(font_name, 10);
    QStringList values;
    // toString turns the number 0 of a missing day count into the text "0", as the cells here are
    // paragraphs.
    for (const QString& key : timesheet_record::summary_keys())
        values.append(timesheet_record::summary_value(summary, key).toString());

    pdf_document::Table table;
    table.header_rows = 1;
    table.rows.append(right_to_left(timesheet_record::total_headers(), style));
    table.rows.append(right_to_left(values, style));
    table.style = grid_style();
    table.style.header_background = kGrey;
    // Comes after the rows and the style, because it measures the one and reads the padding of the
    // other.
    table.column_widths = fitted_widths(table.rows, frame_width, table.style.padding);
    return table;
}

pdf_document::Table day_table(const QString& font_name, const TimesheetRows& rows,
                              qreal frame_width)
{
    const ParagraphStyle style = cell_style(font_name, 7);
    const int columns = static_cast<int>(timesheet_record::column_headers().size());
    pdf_document::Table table;
    table.header_rows = 1;
    table.rows.append(right_to_left(timesheet_record::column_headers(), style));
    for (QStringList texts : rows) {
        // Every row as wide as the header, so a short row still fills the table from the right.
        while (texts.size() < columns)
            texts.append(QString());
        // Texts beyond the header's columns are dropped. The filling has to come before the
        // reversal: a row of two texts would otherwise put its date in column 1 instead of column
        // 13, at the right edge.
        table.rows.append(right_to_left(texts.mid(0, columns), style));
    }
    table.style = grid_style();
    table.style.header_background = kGrey;
    table.style.row_backgrounds = {Qt::white, kWhiteSmoke};
    table.style.repeat_header = true;
    table.column_widths = fitted_widths(table.rows, frame_width, table.style.padding);
    return table;
}

}  // namespace

pdf_document::Document build_document(const QString& font_name, const QString& title,
                                      const QString& personnel_name, const QString& personnel_code,
                                      const QString& position, const TimesheetSummary& summary,
                                      const TimesheetRows& rows)
{
    pdf_document::Document document;
    document.page_size = QSizeF(841.89, 595.28);
    document.left_margin = document.right_margin = kMargin;
    document.top_margin = document.bottom_margin = kMargin;
    // The same function measures the cells in natural_width, so a column left at its natural width
    // has room for the lines the layout will make.
    document.line_breaker = persian_text::prepare_lines;
    // 841.89 - 40 = 801.89 points, the width that the totals and the day table must share out
    // among their columns.
    const qreal frame_width = document.page_size.width() - 2 * kMargin;

    document.content.emplace_back(Paragraph{
        title, ParagraphStyle{QStringLiteral("Title"), font_name, 18, 22, Alignment::Center, 6}});
    document.content.emplace_back(pdf_document::Spacer{kGap});
    document.content.emplace_back(
        heading_table(font_name, personnel_name, personnel_code, position));
    document.content.emplace_back(pdf_document::Spacer{kGap});
    document.content.emplace_back(totals_table(font_name, summary, frame_width));
    document.content.emplace_back(pdf_document::Spacer{kGap});
    document.content.emplace_back(day_table(font_name, rows, frame_width));
    return document;
}

void export_timesheet_pdf(const QString& file_path, const QString& title,
                          const QString& personnel_name, const QString& personnel_code,
                          const QString& position, const TimesheetSummary& summary,
                          const TimesheetRows& rows)
{
    // Has to run before build_document, which already measures texts in this font. The document is
    // then complete before write_pdf is entered, so an exception while building it leaves the
    // target file untouched.
    const QString font_name = register_persian_font();
    pdf_document::write_pdf(
        build_document(font_name, title, personnel_name, personnel_code, position, summary, rows),
        file_path);
}

void export_timesheet_pdf(const QString& file_path, const Timesheet& sheet)
{
    export_timesheet_pdf(file_path, sheet.title, sheet.personnel_name, sheet.personnel_code,
                         sheet.position_name, timesheet_record::summary(sheet),
                         timesheet_record::lines(sheet));
}

}  // namespace timesheet_pdf
