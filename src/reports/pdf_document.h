#pragma once

#include "reports/pdf_glyphs.h"
#include "reports/persian_text.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QPdfWriter;

// The small document builder behind the PDF exporters: paragraphs, spacers and tables flowed
// onto pages. Laying out (boxes, lines and positions, in points from the page's top left
// corner) is kept apart from painting, so a layout can be checked without drawing. Text is
// drawn glyph by glyph in the order received (pdf_glyphs), from the font registered under a
// style's font name (pdf_fonts); the PDF embeds the used glyphs with a text map, so its text
// can be searched.
namespace pdf_document {

// Millimetres to points.
constexpr qreal mm(qreal millimetres)
{
    return millimetres * 72.0 / 25.4;
}

enum class Alignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct ParagraphStyle
{
    QString name;
    QString font_name = QStringLiteral("Helvetica");
    qreal font_size = 10;
    qreal leading = 12;
    Alignment alignment = Alignment::Left;
    qreal space_after = 0;
};

struct Paragraph
{
    QString text;
    ParagraphStyle style;
};

struct Spacer
{
    qreal height = 0;
};

struct Padding
{
    qreal left = 6;
    qreal right = 6;
    qreal top = 3;
    qreal bottom = 3;
};

struct TableStyle
{
    qreal grid_width = 0;  // no grid lines when 0
    QColor grid_color = Qt::black;
    QColor header_background;       // none when invalid
    QList<QColor> row_backgrounds;  // body rows take these in turn; none when empty
    Padding padding;
    VerticalAlignment vertical_alignment = VerticalAlignment::Top;
    bool repeat_header =
        false;  // header rows again at the top of every page the table continues on
};

struct Table
{
    // Width of each column from the left, in points; a column without a width (or beyond the
    // list) is as wide as its widest unbroken line plus its padding.
    QList<std::optional<qreal>> column_widths;
    QList<QList<Paragraph>> rows;  // each cell holds one paragraph
    int header_rows = 0;           // the first rows form the header
    TableStyle style;
};

using Flowable = std::variant<Paragraph, Spacer, Table>;

// Turns a paragraph's text into the lines to draw, first line first, each in drawing order
// and no wider than max_width as measured by the width function.
using LineBreaker = std::function<QStringList(
    const QString& text, const persian_text::WidthFunction& width, qreal max_width)>;

struct Document
{
    QSizeF page_size{841.89, 595.28};  // A4 landscape, points
    qreal left_margin = 72;
    qreal right_margin = 72;
    qreal top_margin = 72;
    qreal bottom_margin = 72;
    std::vector<Flowable> content;
    // Texts are drawn as received unless a breaker that prepares them is set (the PDF
    // exporters set persian_text::prepare_lines).
    LineBreaker line_breaker = persian_text::break_lines;
};

// ---- Layout result -------------------------------------------------------------------------

// Glyphs of a line taken from another font than its style's (see pdf_glyphs).
using FallbackGlyphs = pdf_glyphs::FallbackGlyphs;

struct TextLine
{
    QString text;  // drawing order
    QString font_name;
    qreal font_size = 0;
    QPointF origin;  // left end of the baseline
    qreal width = 0;
    // The glyphs from the style's font in the order received: one per drawn character, or the
    // parts of a character the font has only in pieces; combining marks sit over or under
    // the glyph before them.
    QList<quint32> glyphs;
    QList<QPointF> glyph_positions;  // from the origin
    QList<FallbackGlyphs> fallback_glyphs;
};

struct Fill
{
    QRectF rect;
    QColor color;
};

struct Rule
{
    QLineF line;
    qreal width = 0;
    QColor color;
};

struct PlacedCell
{
    int column = 0;
    QRectF rect;
    QStringList lines;  // the lines of this cell drawn on this page
};

// A table row (or the part of a row) placed on a page.
struct PlacedRow
{
    int table = 0;  // index of the table among the document's tables
    int row = 0;    // index of the row in its table
    bool header = false;
    QRectF rect;
    QList<PlacedCell> cells;
};

struct Page
{
    QList<Fill> fills;
    QList<TextLine> lines;
    QList<Rule> rules;
    QList<PlacedRow> rows;
};

struct Layout
{
    QSizeF page_size;
    QList<Page> pages;
};

// Flows the content onto pages. Never loops without end: a row or paragraph taller than a
// page is split between lines, and at least one line goes onto every new page.
Layout lay_out(const Document& document);

// Lays the document out and writes it as a PDF file, replacing the file only once the whole
// document was written. Throws std::runtime_error when the file cannot be written.
void write_pdf(const Document& document, const QString& file_path);

// Paints a layout page by page on the writer.
void paint(const Layout& layout, QPdfWriter& writer);

}  // namespace pdf_document
