/*
 * Turns a document of paragraphs, spacers and tables into positioned lines, fills and rules, then
 * draws them into a PDF file. Layout comes first and in full: a cursor moves down the current
 * page, texts are broken and measured, and tables are placed row by row, with page breaks where
 * room runs out. Painting makes no layout decisions; it replays the finished pages, scaled from
 * points to the writer's resolution. The laying-out code shares the cursor, the current page and a
 * flag telling whether that page holds content yet, and this flag is what keeps page breaks from
 * repeating without end.
 */
#include "reports/pdf_document.h"

#include "reports/pdf_fonts.h"
#include "reports/pdf_glyphs.h"

#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pdf_document {

namespace {

// In points. Heights are sums of fractions, so without this slack a row that fits exactly could be
// pushed to the next page by a rounding error.
constexpr qreal tolerance = 1e-6;

[[noreturn]] void fail(const QString& text)
{
    // The message is stored as UTF-8, so a catcher must decode what() as such to get the Persian
    // text back.
    throw std::runtime_error(text.toStdString());
}

// ---- Layout --------------------------------------------------------------------------------

// A paragraph broken into lines for a given width.
struct BrokenText
{
    // Points into the paragraph the text came from and owns nothing, so that paragraph must
    // outlive this object.
    const ParagraphStyle* style = nullptr;
    QRawFont font;
    QStringList lines;
    QList<pdf_glyphs::Glyphs> glyphs;  // of each line

    // Leading times lines only; the paragraph's space_after is not part of it, so it adds nothing
    // to a table cell.
    qreal height(int line_count) const { return line_count * style->leading; }
    int line_count() const { return static_cast<int>(lines.size()); }
};

// What breaking a text depends on: the text, the font and size it is measured with, and the
// width it must fit in.
struct BreakKey
{
    QString text;
    QString font_name;
    qreal font_size = 0;
    qreal max_width = 0;

    bool operator==(const BreakKey& other) const
    {
        // The numbers go first because they are cheap to compare. Widths must match exactly; the
        // infinite width used for measuring equals itself, so those results are found again too.
        return font_size == other.font_size && max_width == other.max_width && text == other.text &&
               font_name == other.font_name;
    }
};

size_t qHash(const BreakKey& key, size_t seed = 0)
{
    // Covers the same fields as operator==, as QHash requires: equal keys must have equal hashes.
    return qHashMulti(seed, key.text, key.font_name, key.font_size, key.max_width);
}

// The state of one layout run: the pages so far and the cursor on the last of them. Items must be
// added in document order, since the cursor only moves forward.
class Flow
{
public:
    // The frame must be known before new_page(), which puts the cursor at its top. Starting a page
    // here means page() has one to return, and an empty document still gives one blank page.
    explicit Flow(const Document& document) : document_(document)
    {
        layout_.page_size = document.page_size;
        frame_ = QRectF(document.left_margin, document.top_margin,
                        document.page_size.width() - document.left_margin - document.right_margin,
                        document.page_size.height() - document.top_margin - document.bottom_margin);
        new_page();
    }

    void add(const Paragraph& paragraph);
    void add(const Spacer& spacer);
    void add(const Table& table, int table_index);

    // Moves the result out, so the Flow is not to be used afterwards.
    Layout take() { return std::move(layout_); }

private:
    struct TableFlow;

    void new_page()
    {
        layout_.pages.append(Page());
        y_ = frame_.top();
        page_used_ = false;
    }
    // Ask for it again after a page break: appending a page may move the list's contents and leave
    // an older reference dangling.
    Page& page() { return layout_.pages.last(); }
    // Can be negative, as a paragraph's space_after may carry the cursor below the frame.
    qreal room() const { return frame_.bottom() - y_; }

    BrokenText break_text(const Paragraph& paragraph, qreal max_width) const;
    qreal natural_width(const Paragraph& paragraph) const;
    void place_line(const BrokenText& text, int line, qreal left, qreal width, qreal top);

    // Column widths: given, or fitted to the widest unbroken line of the column. Fitted
    // columns give way when the table would be wider than the frame.
    QList<qreal> column_widths(const Table& table, int columns) const;
    // Breaks every cell into lines at the inner width of its column.
    void break_cells(TableFlow& table) const;
    // Places a row where it fits, on this page or the next; a row taller than a page is split
    // between lines and continued on the pages after.
    void flow_row(TableFlow& table, int row);
    // How many of the remaining lines of each of the row's cells fit in the room left on this
    // page; on an empty page one line at least, so that every page takes some of the row.
    QList<int> lines_in_room(const TableFlow& table, int row, const QList<int>& count) const;
    void place_row(TableFlow& table, int row, const QList<int>& first, const QList<int>& count);
    void finish_grid(TableFlow& table);
    void break_table_page(TableFlow& table, int next_row);

    // Held by reference: the document must stay alive and unchanged during layout, since broken
    // texts point at its styles.
    const Document& document_;
    // Texts that recur in a document (a status, a time, a header repeated on every page) are
    // prepared and measured once for each font and width they are laid out in.
    mutable QHash<BreakKey, BrokenText> broken_;
    Layout layout_;
    QRectF frame_;
    qreal y_ = 0;
    bool page_used_ = false;  // anything but a repeated header placed on the current page
};

BrokenText Flow::break_text(const Paragraph& paragraph, qreal max_width) const
{
    // Alignment, leading and spacing are left out of the key because they do not affect where
    // lines break.
    BreakKey key{paragraph.text, paragraph.style.font_name, paragraph.style.font_size, max_width};
    const auto known = broken_.constFind(key);
    if (known != broken_.constEnd()) {
        BrokenText text = *known;
        // The stored entry may come from another paragraph with the same text and font but a
        // different alignment or leading, so it must be pointed at this paragraph's style.
        text.style = &paragraph.style;
        return text;
    }

    BrokenText text;
    text.style = &paragraph.style;
    text.font = pdf_fonts::font(paragraph.style.font_name, paragraph.style.font_size);
    const QRawFont& measure_font = text.font;
    const auto width = [&measure_font](const QString& run) {
        return pdf_glyphs::text_width(measure_font, run);
    };
    // The breaker belongs to the document and measures with the same font and glyph code that
    // later places the text, so a line judged to fit is drawn at that width.
    text.lines = document_.line_breaker(paragraph.text, width, max_width);
    for (const QString& line : std::as_const(text.lines))
        text.glyphs.append(pdf_glyphs::glyphs_of(measure_font, line));
    broken_.insert(std::move(key), text);
    return text;
}

qreal Flow::natural_width(const Paragraph& paragraph) const
{
    // An infinite limit rules out breaks for lack of width; if the breaker still returns several
    // lines, the widest one counts.
    const BrokenText text = break_text(paragraph, std::numeric_limits<qreal>::infinity());
    qreal widest = 0;
    for (const pdf_glyphs::Glyphs& line : text.glyphs)
        widest = std::max(widest, line.width);
    return widest;
}

void Flow::place_line(const BrokenText& text, int line, qreal left, qreal width, qreal top)
{
    const ParagraphStyle& style = *text.style;
    const pdf_glyphs::Glyphs& glyphs = text.glyphs[line];
    const qreal line_width = glyphs.width;
    qreal x = left;
    if (style.alignment == Alignment::Right)
        x = left + width - line_width;
    else if (style.alignment == Alignment::Center)
        x = left + (width - line_width) / 2;
    // The glyph box (ascent to descent) sits in the middle of the line's leading.
    const qreal baseline = top + (style.leading + text.font.ascent() - text.font.descent()) / 2;
    // Glyph positions stay relative to the line's origin, which is added only when painting.
    page().lines.append(TextLine{text.lines[line], style.font_name, style.font_size,
                                 QPointF(x, baseline), line_width, glyphs.indexes, glyphs.positions,
                                 glyphs.fallback});
}

void Flow::add(const Paragraph& paragraph)
{
    const BrokenText text = break_text(paragraph, frame_.width());
    for (int line = 0; line < text.line_count(); ++line) {
        // A line that is too tall even for an empty page is placed there anyway; moving it on
        // would only leave a blank page behind.
        if (page_used_ && paragraph.style.leading > room() + tolerance)
            new_page();
        place_line(text, line, frame_.left(), frame_.width(), y_);
        y_ += paragraph.style.leading;
        page_used_ = true;
    }
    // Only moves the cursor. If it passes the bottom edge, the next item finds no room and starts
    // a page.
    y_ += paragraph.style.space_after;
}

void Flow::add(const Spacer& spacer)
{
    if (page_used_ && spacer.height > room() + tolerance) {
        new_page();  // the page break takes the space's place
    } else if (spacer.height > 0) {
        // On an empty page a spacer taller than the frame is cut to the room there is.
        y_ += std::min(spacer.height, std::max<qreal>(room(), 0));
        page_used_ = true;
    }
}

// Working state of one table while it is placed. Widths, cells and header height are settled
// before the first row is placed; grid_rows starts afresh on each page.
struct Flow::TableFlow
{
    const Table& table;
    int index = 0;
    int columns = 0;
    int header_rows = 0;  // the table's, within its row count
    QList<qreal> lefts;   // left edge of each column, the table's right edge last
    QList<QList<BrokenText>> cells;
    qreal header_height = 0;
    QList<qreal> grid_rows;  // top of the first row placed on this page, then row bottoms

    qreal left() const { return lefts.front(); }
    qreal right() const { return lefts.back(); }
    qreal width(int column) const { return lefts[column + 1] - lefts[column]; }
    const Padding& padding() const { return table.style.padding; }

    // Height of the part of a row given by count, or, when count is null, of what remains from
    // first onwards. The tallest cell decides, and both paddings are added even to a part that
    // continues a split row.
    qreal height(int row, const QList<int>& first, const QList<int>* count) const
    {
        qreal content = 0;
        for (int column = 0; column < columns; ++column) {
            const BrokenText& text = cells[row][column];
            const int lines = count ? (*count)[column] : text.line_count() - first[column];
            content = std::max(content, text.height(lines));
        }
        return padding().top + content + padding().bottom;
    }
};

// Places the given lines of a row at the cursor: background, cells, then the record of the row for
// the grid. It does not check for room, so callers decide beforehand what fits.
void Flow::place_row(TableFlow& flow, int row, const QList<int>& first, const QList<int>& count)
{
    const TableStyle& style = flow.table.style;
    const qreal height = flow.height(row, first, &count);
    const bool header = row < flow.header_rows;

    PlacedRow placed;
    placed.table = flow.index;
    placed.row = row;
    placed.header = header;
    placed.rect = QRectF(flow.left(), y_, flow.right() - flow.left(), height);

    QColor background;
    if (header)
        background = style.header_background;
    else if (!style.row_backgrounds.isEmpty())
        background = style.row_backgrounds[(row - flow.header_rows) % style.row_backgrounds.size()];
    if (background.isValid())
        page().fills.append(Fill{placed.rect, background});

    for (int column = 0; column < flow.columns; ++column) {
        const BrokenText& text = flow.cells[row][column];
        const QRectF rect(flow.lefts[column], y_, flow.width(column), height);
        const qreal inner_height = height - style.padding.top - style.padding.bottom;
        const qreal content = text.height(count[column]);
        qreal top = y_ + style.padding.top;
        // Alignment looks only at the lines placed on this page. An inner height of 32 with 12 of
        // content lowers the text by 10 for the middle and by 20 for the bottom.
        if (style.vertical_alignment == VerticalAlignment::Middle)
            top += (inner_height - content) / 2;
        else if (style.vertical_alignment == VerticalAlignment::Bottom)
            top += inner_height - content;

        PlacedCell cell{column, rect, {}};
        for (int i = 0; i < count[column]; ++i) {
            const int line = first[column] + i;
            place_line(text, line, rect.left() + style.padding.left,
                       rect.width() - style.padding.left - style.padding.right,
                       top + i * text.style->leading);
            cell.lines.append(text.lines[line]);
        }
        placed.cells.append(cell);
    }
    page().rows.append(placed);

    // The first row on a page contributes its top edge as well, so three rows leave four
    // positions, enough for the lines above, between and below them.
    if (flow.grid_rows.empty())
        flow.grid_rows.push_back(y_);
    y_ += height;
    flow.grid_rows.push_back(y_);
}

// Draws the grid for the rows placed on the current page. It has to run before a new page is
// started, because page() then refers to the next one.
void Flow::finish_grid(TableFlow& flow)
{
    const TableStyle& style = flow.table.style;
    if (style.grid_width > 0 && flow.grid_rows.size() >= 2) {
        const qreal top = flow.grid_rows.front();
        const qreal bottom = flow.grid_rows.back();
        for (qreal y : flow.grid_rows)
            page().rules.append(
                Rule{QLineF(flow.left(), y, flow.right(), y), style.grid_width, style.grid_color});
        for (qreal x : flow.lefts)
            page().rules.append(
                Rule{QLineF(x, top, x, bottom), style.grid_width, style.grid_color});
    }
    // Cleared even when no grid is drawn, so the next page does not take over positions from this
    // one.
    flow.grid_rows.clear();
}

void Flow::break_table_page(TableFlow& flow, int next_row)
{
    finish_grid(flow);
    new_page();
    // While the header rows themselves are being placed there is nothing to repeat yet; repeating
    // then would show them twice.
    if (flow.table.style.repeat_header && next_row >= flow.header_rows) {
        for (int row = 0; row < flow.header_rows; ++row) {
            const QList<int> first(flow.columns, 0);
            QList<int> count(flow.columns);
            for (int column = 0; column < flow.columns; ++column)
                count[column] = flow.cells[row][column].line_count();
            place_row(flow, row, first, count);
        }
    }
    // A repeated header is not content: the next row always gets at least a line on this page.
    page_used_ = false;
}

const Paragraph& cell_paragraph(const Table& table, int row, int column)
{
    // Stands in for the cells a short row lacks, so backgrounds and grid still cover all columns.
    // It is static because broken texts keep a pointer to its style after this call returns.
    static const Paragraph empty_cell;
    return column < table.rows[row].size() ? table.rows[row][column] : empty_cell;
}

QList<qreal> Flow::column_widths(const Table& table, int columns) const
{
    const Padding& padding = table.style.padding;
    QList<qreal> widths(columns);
    QList<bool> fitted(columns, false);
    qreal fixed_total = 0;
    qreal fitted_inner = 0;
    for (int column = 0; column < columns; ++column) {
        if (column < static_cast<int>(table.column_widths.size()) && table.column_widths[column]) {
            // A given width includes the padding; break_cells() takes the padding off again.
            widths[column] = *table.column_widths[column];
            fixed_total += widths[column];
            continue;
        }
        fitted[column] = true;
        qreal widest = 0;
        for (int row = 0; row < table.rows.size(); ++row)
            widest = std::max(widest, natural_width(cell_paragraph(table, row, column)));
        widths[column] = widest;
        fitted_inner += widest;
        fixed_total += padding.left + padding.right;
    }
    // Only the text widths of fitted columns shrink, in proportion. In a frame of 500 with one
    // column fixed at 100 and two fitted at 300 and 200, each with 10 of padding, 380 is left for
    // 500 of text: the factor is 0.76 and the columns become 238 and 162. If fixed widths and
    // padding already fill the frame, the factor stays 1 and the table is wider than the frame.
    const qreal room_for_fitted = frame_.width() - fixed_total;
    const qreal shrink =
        fitted_inner > room_for_fitted && room_for_fitted > 0 ? room_for_fitted / fitted_inner : 1;
    for (int column = 0; column < columns; ++column) {
        if (fitted[column])
            widths[column] = widths[column] * shrink + padding.left + padding.right;
    }
    return widths;
}

void Flow::break_cells(TableFlow& flow) const
{
    const Padding& padding = flow.padding();
    flow.cells.resize(flow.table.rows.size());
    for (int row = 0; row < flow.table.rows.size(); ++row) {
        for (int column = 0; column < flow.columns; ++column) {
            flow.cells[row].push_back(
                break_text(cell_paragraph(flow.table, row, column),
                           flow.width(column) - padding.left - padding.right));
        }
    }
}

QList<int> Flow::lines_in_room(const TableFlow& flow, int row, const QList<int>& count) const
{
    // Negative when the padding alone is more than the room left; the clamp below then turns the
    // line count into 0.
    const qreal inner_room = room() - flow.padding().top - flow.padding().bottom;
    QList<int> part(flow.columns, 0);
    bool any = false;
    for (int column = 0; column < flow.columns; ++column) {
        const qreal leading = flow.cells[row][column].style->leading;
        // A room of 50 and a leading of 14 give 3 lines. A leading of 0 takes no height, so all
        // lines fit and the division is avoided.
        const int fit = leading > 0
                            ? static_cast<int>(std::floor((inner_room + tolerance) / leading))
                            : count[column];
        part[column] = std::clamp(fit, 0, count[column]);
        any = any || part[column] > 0;
    }
    if (!any && !page_used_) {
        // Not even one line fits on an empty page: one goes there anyway, so the table ends.
        for (int column = 0; column < flow.columns; ++column)
            part[column] = std::min(1, count[column]);
    }
    return part;
}

// Goes round until the row is placed in full; first holds how many lines of each cell earlier
// pages have taken. Each pass places the rest, moves it to a new page, or places a part and
// carries on after a page break.
void Flow::flow_row(TableFlow& flow, int row)
{
    QList<int> first(flow.columns, 0);
    for (;;) {
        const qreal rest = flow.height(row, first, nullptr);
        QList<int> count(flow.columns);
        for (int column = 0; column < flow.columns; ++column)
            count[column] = flow.cells[row][column].line_count() - first[column];
        if (rest <= room() + tolerance) {
            place_row(flow, row, first, count);
            return;
        }
        const bool header_again = flow.table.style.repeat_header && row >= flow.header_rows;
        // What the next page would offer once its repeated header is in place. With a frame of 700
        // and a header of 30, a row of 680 does not fit in the remaining 670 and is split.
        const qreal fresh_room = frame_.height() - (header_again ? flow.header_height : 0);
        // Without the page_used_ test, a row that cannot fit here would ask for a new page again
        // and again.
        if (page_used_ && rest <= fresh_room + tolerance) {
            break_table_page(flow, row);
            continue;
        }
        // Too tall for any page: split the row between lines.
        const QList<int> part = lines_in_room(flow, row, count);
        // Not one line fits below the content already here, so the row starts on a new page
        // instead of leaving an empty strip.
        if (page_used_ &&
            std::all_of(part.begin(), part.end(), [](int lines) { return lines == 0; })) {
            break_table_page(flow, row);
            continue;
        }
        place_row(flow, row, first, part);
        page_used_ = true;
        // All remaining lines were placed, though the row may be taller than the page; going on
        // would add an empty continuation.
        if (part == count)
            return;
        // A cell that has run out of lines gets a count of 0 on later pages and appears there as
        // an empty box.
        for (int column = 0; column < flow.columns; ++column)
            first[column] += part[column];
        break_table_page(flow, row);
    }
}

void Flow::add(const Table& table, int table_index)
{
    TableFlow flow{table, table_index, 0, 0, {}, {}, 0, {}};
    // The larger of the number of given widths and the longest row, so no cell is dropped.
    flow.columns = static_cast<int>(table.column_widths.size());
    for (const auto& row : table.rows)
        flow.columns = std::max(flow.columns, static_cast<int>(row.size()));
    if (flow.columns == 0 || table.rows.isEmpty())
        return;

    // The table stands centred between the margins.
    const QList<qreal> widths = column_widths(table, flow.columns);
    qreal total = 0;
    for (qreal width : widths)
        total += width;
    // Negative offset when the table is wider than the frame: it then sticks out equally on both
    // sides.
    qreal x = frame_.left() + (frame_.width() - total) / 2;
    for (qreal width : widths) {
        flow.lefts.push_back(x);
        x += width;
    }
    flow.lefts.push_back(x);

    break_cells(flow);

    const QList<int> from_start(flow.columns, 0);
    // Limits the count to rows that exist, since it is used as an index into the cells.
    const int header_rows = std::clamp(table.header_rows, 0, static_cast<int>(table.rows.size()));
    flow.header_rows = header_rows;
    // Needed before any row is placed, because flow_row() subtracts it from the room of a new
    // page.
    for (int row = 0; row < header_rows; ++row)
        flow.header_height += flow.height(row, from_start, nullptr);

    // Keep the header with the first body row when both fit on a page.
    if (page_used_ && header_rows > 0 && header_rows < table.rows.size()) {
        const qreal together = flow.header_height + flow.height(header_rows, from_start, nullptr);
        // If the two do not fit together even on an empty page, breaking early gains nothing and
        // the table starts where it is.
        if (together > room() + tolerance && together <= frame_.height() + tolerance)
            new_page();
    }

    for (int row = 0; row < table.rows.size(); ++row) {
        flow_row(flow, row);
        // Set for header rows too: the header's first appearance counts as content, unlike its
        // repetitions.
        page_used_ = true;
    }
    // Closes the grid on the table's last page; the pages before were closed by
    // break_table_page().
    finish_grid(flow);
}

}  // namespace

// ---- Public --------------------------------------------------------------------------------

Layout lay_out(const Document& document)
{
    Flow flow(document);
    // Numbers the tables in document order. A table without rows or columns uses up a number
    // although it places nothing.
    int table_index = 0;
    for (const Flowable& item : document.content) {
        if (const auto* paragraph = std::get_if<Paragraph>(&item))
            flow.add(*paragraph);
        else if (const auto* spacer = std::get_if<Spacer>(&item))
            flow.add(*spacer);
        else if (const auto* table = std::get_if<Table>(&item))
            flow.add(*table, table_index++);
    }
    return flow.take();
}

namespace {

// Draws the glyphs of lines [first, end), all in one font and size, as one glyph run.
void draw_lines(QPainter& painter, const QList<TextLine>& lines, qsizetype first, qsizetype end)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (qsizetype index = first; index < end; ++index) {
        const TextLine& line = lines[index];
        glyphs += line.glyphs;
        for (const QPointF& position : line.glyph_positions)
            positions.append(line.origin + position);
    }
    // Lines may hold no glyphs of the main font, being blank or made up of fallback glyphs alone.
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    // The first line's font stands for the whole range, so the caller must pass only lines that
    // share it.
    run.setRawFont(pdf_fonts::font(lines[first].font_name, lines[first].font_size));
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // Drawn at the zero point because each line's origin is already part of the positions.
    painter.drawGlyphRun(QPointF(), run);
}

}  // namespace

void paint(const Layout& layout, QPdfWriter& writer)
{
    QPainter painter;
    if (!painter.begin(&writer))
        fail(QStringLiteral("نوشتن سند PDF آغاز نشد."));
    // At a resolution of 144 the factor is 2, so a point at 100 lands at 200 device units.
    const qreal scale = writer.resolution() / 72.0;  // layouts are in points
    for (int index = 0; index < layout.pages.size(); ++index) {
        // Beginning to paint already opens the first page, so only later ones are asked for;
        // otherwise the file would start with a blank page.
        if (index > 0)
            writer.newPage();
        const Page& page = layout.pages[index];
        // Scaling multiplies the current transform, so without the reset the factor would build up
        // from page to page.
        painter.resetTransform();
        painter.scale(scale, scale);
        // Drawing order is stacking order: fills first so they do not cover the text, and rules
        // last so backgrounds do not hide them.
        for (const Fill& fill : page.fills)
            painter.fillRect(fill.rect, fill.color);
        painter.setPen(Qt::black);  // glyph runs take the pen's colour; rules change it
        // Lines that follow one another in the same font and size go into one glyph run: the
        // glyphs and their places are the same, and the PDF engine's work for each run (its
        // text object, font and colour) is done once for them all.
        for (qsizetype first = 0; first < page.lines.size();) {
            const TextLine& line = page.lines[first];
            qsizetype end = first + 1;
            while (end < page.lines.size() && page.lines[end].font_name == line.font_name &&
                   page.lines[end].font_size == line.font_size)
                ++end;
            draw_lines(painter, page.lines, first, end);
            first = end;
        }
        for (const TextLine& line : page.lines) {
            // These glyphs come from other fonts and so cannot join the shared run. Their
            // positions are relative to the line, whose origin is passed to the draw call.
            for (const FallbackGlyphs& fallback : line.fallback_glyphs) {
                QGlyphRun run;
                run.setRawFont(fallback.font);
                run.setGlyphIndexes(fallback.glyphs);
                run.setPositions(fallback.positions);
                painter.drawGlyphRun(line.origin, run);
            }
        }
        for (const Rule& rule : page.rules) {
            QPen pen(rule.color, rule.width);
            // Extends the ends by half the pen's width, so that horizontal and vertical rules meet
            // in full corners.
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(rule.line);
        }
    }
    painter.end();
}

void write_pdf(const Document& document, const QString& file_path)
{
    // Done before the file is opened, so a failure in layout leaves the disk untouched.
    const Layout layout = lay_out(document);

    // Writes to a temporary file that replaces the target on commit; leaving through an exception
    // before that keeps an existing file as it was.
    QSaveFile file(file_path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("فایل PDF برای نوشتن باز نشد: %1 (%2)")
                 .arg(file_path, file.errorString()));
    {
        // The block ends the writer's life before commit(), so nothing is still attached to the
        // file when it is put in place.
        QPdfWriter writer(&file);
        const QSizeF size = document.page_size;
        const bool landscape = size.width() > size.height();
        // The page size is given upright and the orientation turns it: a page of 842 by 595 is
        // passed as 595 by 842 with Landscape. Margins are zero because the layout's coordinates
        // already include them.
        const QPageSize page_size(landscape ? size.transposed() : size, QPageSize::Point);
        writer.setPageLayout(QPageLayout(
            page_size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        paint(layout, writer);
    }
    // Also reports errors from earlier writes, such as a full disk, which the painting code does
    // not check.
    if (!file.commit())
        fail(QStringLiteral("فایل PDF نوشته نشد: %1 (%2)").arg(file_path, file.errorString()));
}

}  // namespace pdf_document
