/*
 * Lays out small documents and checks the pages, rows, lines, fills and glyphs in the Layout that
 * comes back; some tests also write the PDF and read it again through QPdfDocument or as raw
 * bytes. The helpers build paragraphs and tables in one test font at size 10, registered once by
 * initTestCase, so widths measured here can be compared with those laid out. Positions are in
 * points with y growing down the page. A one-line table row is 18 pt high, 12 pt of leading plus 3
 * pt of padding above and below, and the page-break cases depend on that.
 */
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/pdf_glyphs.h"
#include "reports/persian_text.h"
#include "support/font_folder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace pdf_document;
using pdf_fonts::font;
using pdf_fonts::register_font;
using pdf_glyphs::text_width;

namespace {

const QString test_font = QStringLiteral("TestFont");
// Allows for rounding where many heights or advances are summed up.
constexpr qreal tolerance = 1e-6;

// The size stays at 10 whatever the leading, so a test can make lines as tall as it likes without
// changing text widths. width_of measures with the same font and size and has to change along with
// this.
ParagraphStyle style(Alignment alignment = Alignment::Left, qreal leading = 12)
{
    return ParagraphStyle{QStringLiteral("Body"), test_font, 10, leading, alignment, 0};
}

Paragraph text(const QString& content, Alignment alignment = Alignment::Left)
{
    return Paragraph{content, style(alignment)};
}

// The area inside the margins, in page coordinates: its top is the top margin and its bottom the
// lowest point that content may reach.
QRectF frame(const Document& document)
{
    return QRectF(document.left_margin, document.top_margin,
                  document.page_size.width() - document.left_margin - document.right_margin,
                  document.page_size.height() - document.top_margin - document.bottom_margin);
}

// A table with a header row and one single-line body row per number.
Table numbered_table(int rows)
{
    Table table;
    table.column_widths = {100, 200};
    table.header_rows = 1;
    table.rows.append({text(QStringLiteral("Number")), text(QStringLiteral("Name"))});
    // The header is row 0, so the number printed in a body row is also its index in the table.
    // Tests use this to tell from PlacedRow::row which row was placed.
    for (int row = 1; row <= rows; ++row)
        table.rows.append({text(QString::number(row)), text(QStringLiteral("row %1").arg(row))});
    return table;
}

qreal width_of(const QString& content)
{
    return text_width(font(test_font, 10), content);
}

// The reader decides on its own where lines and words break (a sparse page may be read as
// vertical text, a line per letter), so text is compared without white space.
QString without_spaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A rendered page (transparent where nothing is drawn) as grey levels on white paper.
QImage on_white(const QImage& page)
{
    // The white ground is needed because transparent pixels carry black colour values. Converted
    // to grey directly, an empty page would look black and pass a check for dark text.
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, page);
    painter.end();
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

class PdfDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, which then find the font by its name; without it, style() and
    // width_of() would refer to an unregistered font.
    void initTestCase() { register_font(test_font, FontFolder::sans()); }

    void header_repeats_on_following_pages_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::newRow("repeated") << true;
        QTest::newRow("not repeated") << false;
    }

    void header_repeats_on_following_pages()
    {
        QFETCH(bool, repeat);
        Document document;
        document.content.emplace_back(text(QStringLiteral("Title")));
        // 81 rows of 18 pt make 1458 pt, more than two whole pages of about 595 pt, so the table
        // has to break.
        Table table = numbered_table(80);
        table.style.repeat_header = repeat;
        document.content.emplace_back(table);

        const Layout layout = lay_out(document);
        QVERIFY(layout.pages.size() >= 2);
        QList<int> body;
        for (int page = 0; page < layout.pages.size(); ++page) {
            const QList<PlacedRow>& rows = layout.pages[page].rows;
            QVERIFY(!rows.isEmpty());
            const bool header_first = rows.first().header && rows.first().row == 0;
            // With repetition each page must begin with the header; without it the first page
            // alone does, and later pages begin with a body row.
            QCOMPARE(header_first, page == 0 || repeat);
            // A continued table starts at the very top of the frame. The first page is left out
            // because the title stands above the table there.
            if (page > 0)
                QCOMPARE(rows.first().rect.top(), frame(document).top());
            for (const PlacedRow& row : rows) {
                QVERIFY(row.rect.bottom() <= frame(document).bottom() + tolerance);
                // Repeated headers are not collected, so the list holds body rows alone and shows
                // a row lost or placed twice at a page break.
                if (!row.header)
                    body.append(row.row);
            }
        }
        QList<int> expected;
        for (int row = 1; row <= 80; ++row)
            expected.append(row);
        QCOMPARE(body, expected);  // every body row once, in order
    }

    void header_stays_with_first_body_row()
    {
        // The spacer leaves 25 pt. The header alone needs 18 and would fit, but header and first
        // body row need 36 and do not.
        Document document;
        // Room for the header row (18 pt) at the foot of the first page, not for a body row too.
        document.content.emplace_back(Spacer{frame(document).height() - 25});
        document.content.emplace_back(numbered_table(3));

        const Layout layout = lay_out(document);
        QCOMPARE(layout.pages.size(), 2);
        // The header must not be left behind on the first page: it moves on, and the second page
        // holds it with all three body rows.
        QVERIFY(layout.pages[0].rows.isEmpty());
        QCOMPARE(layout.pages[1].rows.size(), 4);
        QVERIFY(layout.pages[1].rows.first().header);
    }

    void columns_from_left_centred_between_margins()
    {
        Document document;
        document.left_margin = 30;  // centred between unequal margins
        Table table;
        // A column without a width takes that of its widest content, here the text in the first
        // row, as "b" below it is narrower.
        table.column_widths = {100, std::nullopt, 150};
        table.style.padding = Padding{6, 4, 3, 3};
        table.rows.append({text(QStringLiteral("left")), text(QStringLiteral("fitted column")),
                           text(QStringLiteral("right"))});
        table.rows.append(
            {text(QStringLiteral("a")), text(QStringLiteral("b")), text(QStringLiteral("c"))});
        document.content.emplace_back(table);

        // The row is copied, since the Layout returned by lay_out is a temporary and a reference
        // into it would dangle after this line.
        const PlacedRow row = lay_out(document).pages.first().rows.first();
        QCOMPARE(row.cells.size(), 3);
        QCOMPARE(row.cells[0].lines, QStringList{QStringLiteral("left")});
        QCOMPARE(row.cells[2].lines, QStringList{QStringLiteral("right")});
        QCOMPARE(row.cells[0].rect.width(), 100.0);
        // The 10 added points are the horizontal padding, 6 + 4. The fixed columns of 100 and 150
        // already include theirs.
        QCOMPARE(row.cells[1].rect.width(), width_of(QStringLiteral("fitted column")) + 10);
        QCOMPARE(row.cells[2].rect.width(), 150.0);
        QCOMPARE(row.cells[1].rect.left(), row.cells[0].rect.right());
        QCOMPARE(row.cells[2].rect.left(), row.cells[1].rect.right());
        const QRectF area = frame(document);
        // The gap on the left equals the gap on the right inside the frame. With unequal margins
        // this differs from centring on the whole sheet.
        QCOMPARE(row.rect.left() - area.left(), area.right() - row.rect.right());
    }

    // A right-to-left paragraph in a narrow cell and in the page's flow: its first line holds
    // the start of the sentence, lines go down the page, each aligned right.
    void wrapped_right_to_left_paragraph_starts_on_first_line()
    {
        const QString sentence =
            QStringLiteral("بتن ریزی فونداسیون بلوک سه و قالب بندی ستون ها تا ارتفاع سه متر");
        Document document;
        // The line breaker returns lines already prepared for drawing, so the expected texts below
        // go through prepare_text before they are compared.
        document.line_breaker = persian_text::prepare_lines;
        document.content.emplace_back(Paragraph{sentence, style(Alignment::Right)});
        Table table;
        // A 90 pt column leaves 78 pt for text after 6 pt of padding on each side, which forces
        // the sentence onto several lines.
        table.column_widths = {90};
        table.rows.append({Paragraph{sentence, style(Alignment::Right)}});
        document.content.emplace_back(table);

        const Page page = lay_out(document).pages.first();
        const PlacedCell cell = page.rows.first().cells.first();
        QVERIFY(cell.lines.size() >= 3);
        // Lines must be broken in reading order and prepared one by one. Reordering the whole
        // sentence first and breaking it afterwards would put its end on the first line.
        QCOMPARE(cell.lines.first(), persian_text::prepare_text(QStringLiteral("بتن ریزی")));
        QCOMPARE(cell.lines.last(), persian_text::prepare_text(QStringLiteral("سه متر")));
        const QStringList words = sentence.split(QLatin1Char(' '));
        // Joining the lines with spaces gives back the original number of words, so none was lost
        // or cut in two at a line end.
        QCOMPARE(cell.lines.join(QLatin1Char(' ')).split(QLatin1Char(' ')).size(), words.size());

        qreal last_baseline = 0;
        for (const TextLine& line : page.lines) {
            if (!cell.rect.contains(line.origin))
                continue;  // the flowed paragraph, one line above the table
            QVERIFY(line.origin.y() > last_baseline);
            last_baseline = line.origin.y();
            // The right end of each line, its origin plus its width, meets the inner edge of the
            // cell, 6 pt of padding away from the border.
            QVERIFY(qAbs(line.origin.x() + line.width - (cell.rect.right() - 6)) < 1e-3);
        }
        // In the page's flow the same sentence has the full frame width and stays on one line.
        QCOMPARE(page.lines.first().text, persian_text::prepare_text(sentence));
    }

    void word_wider_than_its_cell_is_cut_to_fit()
    {
        // There is no space to break at, so the word has to be cut between letters.
        const QString word = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        Document document;
        Table table;
        table.column_widths = {40};
        table.rows.append({text(word)});
        document.content.emplace_back(table);

        const PlacedCell cell = lay_out(document).pages.first().rows.first().cells.first();
        QVERIFY(cell.lines.size() > 1);
        // Joined without a separator the pieces give the word again: no letter is lost and no
        // hyphen added.
        QCOMPARE(cell.lines.join(QString()), word);
        // 40 pt less 6 pt of padding on each side leaves 28 pt for every piece.
        for (const QString& line : cell.lines)
            QVERIFY(width_of(line) <= 40 - 12 + tolerance);
    }

    // A row taller than a page goes on over several pages, line by line, under the header.
    void row_taller_than_a_page_is_split_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<qreal>("leading");
        // 150 lines of 12 pt make 1800 pt, about three page heights, so the row is cut between
        // lines.
        QTest::newRow("many lines") << 150 << qreal(12);
        // Here not even one line fits on a page. The layout still has to place it and move on,
        // instead of looking for a page with enough room forever.
        QTest::newRow("line taller than a page") << 3 << qreal(1000);
    }

    void row_taller_than_a_page_is_split()
    {
        QFETCH(int, lines);
        QFETCH(qreal, leading);
        QStringList numbers;
        for (int line = 1; line <= lines; ++line)
            numbers.append(QString::number(line));

        Document document;
        Table table = numbered_table(1);
        table.style.repeat_header = true;
        // The tall row has index 2, after the header and the one body row, and a short row follows
        // it as index 3.
        table.rows.append(
            {Paragraph{numbers.join(QLatin1Char('\n')), style(Alignment::Left, leading)},
             text(QStringLiteral("tall"))});
        table.rows.append({text(QStringLiteral("after")), text(QString())});
        document.content.emplace_back(table);

        const Layout layout = lay_out(document);
        QVERIFY(layout.pages.size() >= 2);
        QStringList placed;
        for (const Page& page : layout.pages) {
            // The header also comes first on pages that hold nothing but a further piece of the
            // tall row.
            QVERIFY(page.rows.first().header);
            for (const PlacedRow& row : page.rows) {
                // All pieces of a split row keep its index, so their lines can be gathered over
                // the pages and compared with the original list: nothing missing, doubled or out
                // of order.
                if (row.row == 2)
                    placed.append(row.cells.first().lines);
            }
        }
        QCOMPARE(placed, numbers);
        // Normal layout resumes after the split row, and the short row ends the last page.
        QCOMPARE(layout.pages.last().rows.last().cells.first().lines,
                 QStringList{QStringLiteral("after")});
    }

    void backgrounds_grid_and_vertical_alignment()
    {
        Document document;
        Table table = numbered_table(4);
        table.style.header_background = QColor(0xD3, 0xD3, 0xD3);
        table.style.row_backgrounds = {Qt::white, QColor(0xF5, 0xF5, 0xF5)};
        table.style.grid_width = 0.6;
        table.style.grid_color = QColor(0x80, 0x80, 0x80);
        table.style.vertical_alignment = VerticalAlignment::Middle;
        // Body row 2 gets a two-line second cell, while its first cell keeps the single line "2".
        table.rows[2][1].text = QStringLiteral("two\nlines");
        document.content.emplace_back(table);

        const Page page = lay_out(document).pages.first();
        QList<QColor> fills;
        for (const Fill& fill : page.fills)
            fills.append(fill.color);
        // The alternating colours start with the first body row and do not count the header: rows
        // 1 and 3 are white, rows 2 and 4 light grey.
        QCOMPARE(fills,
                 (QList<QColor>{QColor(0xD3, 0xD3, 0xD3), Qt::white, QColor(0xF5, 0xF5, 0xF5),
                                Qt::white, QColor(0xF5, 0xF5, 0xF5)}));

        // Six row lines (the top and the bottom of each of five rows) and three column lines.
        QCOMPARE(page.rules.size(), 6 + 3);
        for (const Rule& rule : page.rules) {
            QCOMPARE(rule.width, 0.6);
            QCOMPARE(rule.color, QColor(0x80, 0x80, 0x80));
        }

        // The one-line cell beside a two-line cell sits in the middle of the row.
        const PlacedRow& row = page.rows[2];
        // Two lines of 12 pt between 3 pt of padding above and below make 30 pt.
        QCOMPARE(row.rect.height(), 3 + 24 + 3.0);
        qreal one_line = 0;
        QList<qreal> two_lines;
        for (const TextLine& line : page.lines) {
            // The number cell is the only one whose whole text is "2"; the name cells read "row 1"
            // and so on.
            if (line.text == QStringLiteral("2"))
                one_line = line.origin.y();
            if (line.text == QStringLiteral("two") || line.text == QStringLiteral("lines"))
                two_lines.append(line.origin.y());
        }
        QCOMPARE(two_lines.size(), 2);
        // Centring a 12 pt line in 24 pt moves it down by 6 pt, which is halfway between two
        // baselines 12 pt apart.
        QVERIFY(qAbs(one_line - (two_lines[0] + two_lines[1]) / 2) < 1e-6);
    }

    void written_file_reads_back()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("document.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Leftover content at the path, which write_pdf has to replace for the file to load below.
        old.write("an older file");
        old.close();

        Document document;
        // A title across the page's width makes the reader take the page as horizontal text.
        document.content.emplace_back(
            text(QStringLiteral("Searchable title of a document whose first "
                                "line runs across the whole width of the page")));
        document.content.emplace_back(Spacer{20});
        Table table = numbered_table(60);
        table.style.grid_width = 1;
        table.style.grid_color = Qt::gray;
        document.content.emplace_back(table);
        // The page count from a separate layout serves as the expected value, so write_pdf must
        // break pages just as lay_out does.
        const int pages = int(lay_out(document).pages.size());
        QVERIFY(pages >= 2);
        write_pdf(document, path);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), pages);
        // Page indices start at 0, so this is the second page, which the check for at least two
        // pages guarantees. The expected size is A4 landscape in points.
        const QSizeF size = pdf.pagePointSize(1);
        QVERIFY2(qAbs(size.width() - 841.89) < 0.5 && qAbs(size.height() - 595.28) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QString first_page = without_spaces(pdf.getAllText(0).text());
        QVERIFY(first_page.contains(QStringLiteral("Searchabletitleofadocument")));
        QVERIFY(first_page.contains(QStringLiteral("row1")));
        QVERIFY(!pdf.getAllText(pages - 1).text().isEmpty());

        // Text is black on every page, also after grey grid lines were drawn.
        for (int page = 0; page < pages; ++page) {
            // About two pixels per point, enough for thin strokes to reach nearly full black
            // instead of being blended into grey.
            const QImage image = on_white(pdf.render(page, QSize(1684, 1191)));
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y) {
                const uchar* line = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    darkest = std::min<int>(darkest, line[x]);
            }
            // Qt::gray is at about 160, so grid lines alone cannot pass. Text drawn in a grid
            // colour left over from earlier drawing would fail here.
            QVERIFY2(darkest < 40,
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(darkest)));
        }

        // The font is embedded as TrueType with a map from glyphs back to text.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The raw bytes are searched, so these keys have to stand in the file uncompressed.
        QVERIFY(bytes.contains("/FontFile2"));
        QVERIFY(bytes.contains("/ToUnicode"));
    }

    // A character the style's font lacks comes from a font found on the system, embedded like
    // the style's font; a character that no font has is left out: never a box.
    void characters_the_font_lacks()
    {
        const char32_t rial = 0xFDFC;
        // The test rests on this: if the font had the sign, no fallback would be needed and the
        // checks below would say nothing.
        QVERIFY(!font(test_font, 10).supportsCharacter(rial));
        Document document;
        document.content.emplace_back(
            text(QStringLiteral("A \uFDFC B\u0378C")));  // U+0378: unassigned

        const TextLine line = lay_out(document).pages.first().lines.first();
        // Of the seven characters five come from the style's font, one from the fallback, and the
        // unassigned one leaves no glyph at all.
        QCOMPARE(line.glyphs.size(), 5);  // A, two spaces, B, C
        QCOMPARE(line.fallback_glyphs.size(), 1);
        const FallbackGlyphs& fallback = line.fallback_glyphs.first();
        QVERIFY(fallback.font.supportsCharacter(rial));
        // The fallback takes over the style's size, so the sign matches the text around it.
        QCOMPARE(fallback.font.pixelSize(), 10.0);
        QCOMPARE(fallback.glyphs.size(), 1);
        // Glyph 0 is the one a font draws for a missing character, usually a box.
        QVERIFY(!line.glyphs.contains(0u) && !fallback.glyphs.contains(0u));
        // The sign stands between the spaces, and its advance counts in the line's width.
        const qreal sign_advance =
            fallback.font.advancesForGlyphIndexes(fallback.glyphs, QRawFont::UseDesignMetrics)
                .first()
                .x();
        QVERIFY(fallback.positions.first().x() > line.glyph_positions[1].x());
        // Positions 1 and 2 are the two spaces. The sign ends exactly where the second one begins,
        // so the two fonts neither overlap nor leave a gap.
        QVERIFY(qAbs(fallback.positions.first().x() + sign_advance - line.glyph_positions[2].x()) <
                tolerance);
        // The character left out adds no width: the line is as wide as "A  BC" plus the sign.
        QVERIFY(qAbs(line.width - width_of(QStringLiteral("A  BC")) - sign_advance) < 1e-3);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fallback.pdf"));
        write_pdf(document, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each embedded font brings one such entry: the style's font and the fallback.
        QCOMPARE(file.readAll().count("/FontFile2"), 2);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        // The text map gives the sign back (the reader may spell it out in letters).
        const QString read = pdf.getAllText(0).text();
        QVERIFY2(read.contains(QChar(char16_t(rial))) || read.contains(QStringLiteral("ریال")),
                 qPrintable(read));
    }

    // Some fonts draw the zero-width non-joiner as a visible bar; it is never drawn with ink.
    void joiners_show_no_ink()
    {
        const QString nazli = QStringLiteral("Nazli");
        register_font(nazli, QStringLiteral("/usr/share/fonts/truetype/farsiweb/nazli.ttf"));
        const QRawFont nazli_font = font(nazli, 10);
        const char16_t non_joiner = 0x200C;
        const quint32 bar = nazli_font.glyphIndexesForString(QString(QChar(non_joiner))).value(0);
        // Makes sure that this font really has a visible glyph for the non-joiner; with an empty
        // or missing one the test would pass without showing anything.
        QVERIFY(bar != 0 && !nazli_font.boundingRect(bar).isEmpty());

        const QString joined = QStringLiteral("می\u200Cروم");
        // The joiner must not take up room either, or measured and drawn widths would drift apart.
        QCOMPARE(text_width(nazli_font, joined), text_width(nazli_font, QStringLiteral("میروم")));
        Document document;
        document.content.emplace_back(Paragraph{
            joined, ParagraphStyle{QStringLiteral("Body"), nazli, 10, 12, Alignment::Left, 0}});
        const TextLine line = lay_out(document).pages.first().lines.first();
        QCOMPARE(line.glyphs.size(), 5);  // the letters only
        QVERIFY(!line.glyphs.contains(bar));
    }

    // Random text of every awkward kind (marks without letters, presentation forms, unassigned
    // and lone surrogates) is laid out to the end, with no glyph drawn as a box.
    void random_text_never_draws_a_box()
    {
        // A range is picked first and then a character in it, so small ranges such as the Arabic
        // marks come up as often as the last one, which spans all 16-bit values.
        const QList<QPair<char16_t, char16_t>> ranges{
            {0x0020, 0x007E}, {0x0300, 0x036F}, {0x0600, 0x06FF}, {0x064B, 0x065F},
            {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0x0370, 0x0380}, {0xD800, 0xDFFF},
            {0x200B, 0x200F}, {0x0000, 0xFFFF}};
        // The fixed seed gives the same text on every run, so a failure can be repeated.
        QRandomGenerator random(17);
        QString content(4000, Qt::Uninitialized);
        for (QChar& c : content) {
            const auto& range = ranges[random.bounded(int(ranges.size()))];
            // bounded() excludes its upper limit; the added 1 lets the last character of a range
            // come up too. 0x0370 to 0x0380 gives offsets 0 to 16.
            c = QChar(char16_t(range.first + random.bounded(range.second - range.first + 1)));
        }
        Document document;
        document.line_breaker = persian_text::prepare_lines;
        document.content.emplace_back(text(content, Alignment::Right));

        const Layout layout = lay_out(document);
        int drawn = 0;
        for (const Page& page : layout.pages) {
            for (const TextLine& line : page.lines) {
                QVERIFY(!line.glyphs.contains(0u));
                drawn += int(line.glyphs.size());
                for (const FallbackGlyphs& fallback : line.fallback_glyphs)
                    QVERIFY(!fallback.glyphs.contains(0u));
                // The width limit must hold even for text with hardly any sensible place to break.
                QVERIFY(line.width <= frame(document).width() + tolerance);
            }
        }
        // Guards against passing by dropping nearly everything: of 4000 characters more than 1000
        // must be drawn in the style's own font, as fallback glyphs are not counted.
        QVERIFY(drawn > 1000);
    }

    void unwritable_file_fails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing folder/document.pdf"));
        Document document;
        document.content.emplace_back(text(QStringLiteral("x")));
        // The missing folder makes opening the file fail, which write_pdf must report by throwing,
        // not by returning as if the file were written.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, write_pdf(document, path));
        QVERIFY(!QFile::exists(path));
    }
};

// Unlike a guiless main, this sets up a GUI application, which Qt's font and painting classes
// need.
QTEST_MAIN(PdfDocumentTest)
#include "test_pdf_document.moc"
