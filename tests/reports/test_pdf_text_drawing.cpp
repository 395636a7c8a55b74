// Texts drawn by the document builder compared with the same texts laid out by Qt's own text
// engine (QTextLayout, with its shaping engine and the font's positioning tables) in the same
// font: the drawn glyphs of every line, letters and marks, and where they stand.
#include "reports/pdf_document.h"
#include "reports/pdf_fonts.h"
#include "reports/pdf_glyphs.h"
#include "reports/persian_text.h"
#include "support/font_folder.h"

#include <QFile>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <tuple>

using namespace pdf_document;
using pdf_fonts::font;
using pdf_fonts::register_font;

namespace {

const QString font_name = QStringLiteral("PersianFont");
constexpr int size = 48;                  // pixels of Qt's layout, points of the builder's
constexpr qreal tolerance = size / 50.0;  // about a pixel at this size

QChar unit(char16_t code)
{
    return QChar(code);
}

struct Drawn
{
    QString family;
    quint32 glyph = 0;
    QPainterPath outline;  // a font may hold one drawing under two glyphs (a letter and its form)
    QPointF position;      // from the left end of the line's baseline
    bool mark = false;
};

QString describe(const QList<Drawn>& glyphs)
{
    QStringList parts;
    for (const Drawn& glyph : glyphs)
        parts.append(QStringLiteral("%1%2:%3@(%4,%5)")
                         .arg(glyph.mark ? QStringLiteral("mark ") : QString(), glyph.family)
                         .arg(glyph.glyph)
                         .arg(glyph.position.x(), 0, 'f', 1)
                         .arg(glyph.position.y(), 0, 'f', 1));
    return parts.join(QStringLiteral(", "));
}

// Glyphs with ink, a mark being a glyph without an advance of its own; positions made
// relative to the leftmost letter, so where each engine puts the line does not count.
void add_glyphs(QList<Drawn>& drawn, const QRawFont& font, const QList<quint32>& glyphs,
                const QList<QPointF>& positions, QPointF baseline)
{
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (font.boundingRect(glyphs[i]).isEmpty())
            continue;  // spaces and joiners: their room shows in the places of the others
        drawn.append(Drawn{font.familyName(), glyphs[i], font.pathForGlyph(glyphs[i]),
                           positions[i] - baseline, qFuzzyIsNull(advances[i].x())});
    }
}

QList<Drawn> from_left(QList<Drawn> drawn)
{
    qreal left = std::numeric_limits<qreal>::max();
    for (const Drawn& glyph : drawn) {
        if (!glyph.mark)
            left = std::min(left, glyph.position.x());
    }
    for (Drawn& glyph : drawn)
        glyph.position.rx() -= left;
    return drawn;
}

// The builder's lines of a paragraph as wide as max_width, prepared as the PDF exporters do.
QList<QList<Drawn>> builder_lines(const QString& text, qreal max_width)
{
    Document document;
    document.left_margin = document.right_margin = document.top_margin = document.bottom_margin =
        10;
    document.page_size = QSizeF(max_width + 20, 2000);
    document.line_breaker = persian_text::prepare_lines;
    document.content.emplace_back(
        Paragraph{text, ParagraphStyle{QStringLiteral("Body"), font_name, size, size * 1.5,
                                       Alignment::Right, 0}});
    const Layout layout = lay_out(document);
    QList<QList<Drawn>> lines;
    for (const TextLine& line : layout.pages.first().lines) {
        QList<Drawn> drawn;
        add_glyphs(drawn, font(font_name, size), line.glyphs, line.glyph_positions, QPointF());
        for (const FallbackGlyphs& fallback : line.fallback_glyphs)
            add_glyphs(drawn, fallback.font, fallback.glyphs, fallback.positions, QPointF());
        lines.append(from_left(drawn));
    }
    return lines;
}

// Qt's lines of the same paragraph, in the font registered under the builder's name.
QList<QList<Drawn>> qt_lines(const QString& text, qreal max_width)
{
    const QRawFont registered = font(font_name, size);
    QFont qt_font(registered.familyName());
    qt_font.setStyleName(registered.styleName());
    qt_font.setPixelSize(size);
    qt_font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(text, qt_font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(max_width);
    layout.endLayout();

    QList<QList<Drawn>> lines;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        QList<Drawn> drawn;
        for (const QGlyphRun& run : line.glyphRuns())
            add_glyphs(drawn, run.rawFont(), run.glyphIndexes(), run.positions(),
                       QPointF(0, line.y() + line.ascent()));
        lines.append(from_left(drawn));
    }
    return lines;
}

// The contours of a glyph in a fixed order: a font may draw one letter under two glyphs whose
// contours come in another order (one made of the other's parts).
QList<QPolygonF> contours(const QPainterPath& outline)
{
    QList<QPolygonF> result = outline.toSubpathPolygons();
    const auto key = [](const QPolygonF& polygon) {
        const QRectF box = polygon.boundingRect();
        return std::make_tuple(box.left(), box.top(), box.width(), box.height(), polygon.size());
    };
    std::sort(result.begin(), result.end(),
              [&key](const QPolygonF& a, const QPolygonF& b) { return key(a) < key(b); });
    return result;
}

bool same_drawing(const Drawn& a, const Drawn& b)
{
    return a.glyph == b.glyph || contours(a.outline) == contours(b.outline);
}

bool near(const Drawn& a, const Drawn& b)
{
    return a.family == b.family && same_drawing(a, b) &&
           std::abs(a.position.x() - b.position.x()) <= tolerance &&
           std::abs(a.position.y() - b.position.y()) <= tolerance;
}

// Letters in the same order at the same places; every mark matched by one of Qt's marks of
// the same glyph at the same place.
QString compare_line(QList<Drawn> built, QList<Drawn> expected)
{
    const auto by_x = [](const Drawn& a, const Drawn& b) {
        return a.position.x() < b.position.x();
    };
    std::stable_sort(built.begin(), built.end(), by_x);
    std::stable_sort(expected.begin(), expected.end(), by_x);
    QList<Drawn> built_letters;
    QList<Drawn> built_marks;
    QList<Drawn> expected_letters;
    QList<Drawn> expected_marks;
    for (const Drawn& glyph : built)
        (glyph.mark ? built_marks : built_letters).append(glyph);
    for (const Drawn& glyph : expected)
        (glyph.mark ? expected_marks : expected_letters).append(glyph);

    const QString both =
        QStringLiteral("\n built: %1\n Qt:    %2").arg(describe(built), describe(expected));
    if (built_letters.size() != expected_letters.size())
        return QStringLiteral("letters differ") + both;
    for (qsizetype i = 0; i < built_letters.size(); ++i) {
        if (!near(built_letters[i], expected_letters[i]))
            return QStringLiteral("letter %1 differs").arg(i) + both;
    }
    for (const Drawn& mark : std::as_const(built_marks)) {
        const auto match = std::find_if(expected_marks.begin(), expected_marks.end(),
                                        [&mark](const Drawn& other) { return near(mark, other); });
        if (match == expected_marks.end())
            return QStringLiteral("mark %1 not where Qt puts it").arg(mark.glyph) + both;
        expected_marks.erase(match);
    }
    if (!expected_marks.isEmpty())
        return QStringLiteral("marks missing") + both;
    return QString();
}

}  // namespace

class PdfTextDrawingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { register_font(font_name, FontFolder::sans()); }

    // Each text with the text Qt is given for the same reading: where the two differ, Qt's
    // own handling is not what a reader wants (it draws ۀ from another font and a hyphenated
    // date after Persian letters backwards), so it gets the form that reads as intended.
    void draws_as_qt_does_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<qreal>("max_width");

        const QString isolate = unit(0x2066);
        const QString pop = unit(0x2069);
        const qreal one_line = 4000;
        QTest::newRow("shadda on the letter, not on a kashida")
            << QStringLiteral("محمّد مقدّم") << QString() << one_line;
        QTest::newRow("kasra of the ezafe under its letter")
            << QStringLiteral("ایمنیِ کارگاه و حسنِ کریمی") << QString() << one_line;
        QTest::newRow("tanween over lam-alef")
            << QStringLiteral("مثلاً فعلاً کاملاً") << QString() << one_line;
        QTest::newRow("heh and hamza above")
            << QStringLiteral("خانهٔ کارگر") << QString() << one_line;
        QTest::newRow("heh with hamza above the font lacks")
            << QStringLiteral("خانۀ کارگر") << QStringLiteral("خانهٔ کارگر") << one_line;
        QTest::newRow("rial sign from a fallback font")
            << QStringLiteral("مبلغ ۵۰۰ ﷼") << QString() << one_line;
        QTest::newRow("Abdollah") << QStringLiteral("عبدالله رضایی") << QString() << one_line;
        QTest::newRow("zero-width non-joiner")
            << QStringLiteral("می‌روم و نمی‌دانم، کتاب‌ها") << QString()
            << one_line;
        QTest::newRow("date in a sentence reads as stored")
            << QStringLiteral("جلسه در تاریخ 2026-09-04 برگزار شد")
            << QStringLiteral("جلسه در تاریخ ") + isolate + QStringLiteral("2026-09-04") + pop +
                   QStringLiteral(" برگزار شد")
            << one_line;
        QTest::newRow("date with slashes")
            << QStringLiteral("تاریخ 1405/06/13 است") << QString() << one_line;
        QTest::newRow("wrapped sentence with marks and a date, line by line")
            << QStringLiteral("گزارش ایمنیِ کارگاه محمّد مقدّم در تاریخ 2026-09-04 برای خانهٔ کارگر")
            << QStringLiteral("گزارش ایمنیِ کارگاه محمّد مقدّم در تاریخ ") + isolate +
                   QStringLiteral("2026-09-04") + pop + QStringLiteral(" برای خانهٔ کارگر")
            << qreal(size * 7);
    }

    void draws_as_qt_does()
    {
        QFETCH(QString, text);
        QFETCH(QString, reference);
        QFETCH(qreal, max_width);

        const QList<QList<Drawn>> built = builder_lines(text, max_width);
        const QList<QList<Drawn>> expected =
            qt_lines(reference.isEmpty() ? text : reference, max_width);
        QCOMPARE(built.size(), expected.size());
        for (qsizetype line = 0; line < built.size(); ++line) {
            const QString difference = compare_line(built[line], expected[line]);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("line %1: ").arg(line) + difference));
        }
    }

    // A text whose every character has a glyph of its own in the font is measured and placed
    // from the table of glyphs kept for the font: the glyphs, places and width that the font
    // gives for the whole text. Any other text measures as wide as it is drawn.
    void glyph_table_gives_what_the_font_gives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("Latin") << QStringLiteral("Group 12: A-B / c") << true;
        QTest::newRow("Persian letters")
            << persian_text::prepare_text(QStringLiteral("گروه کاری شماره ۱۲، بلوک 3")) << true;
        QTest::newRow("a mark") << persian_text::prepare_text(QStringLiteral("محمّد مقدّم")) << false;
        QTest::newRow("a joiner") << persian_text::prepare_text(QStringLiteral("می‌روم"))
                                  << false;
        QTest::newRow("a character the font lacks") << QStringLiteral("مبلغ ﷼") << false;
        QTest::newRow("beyond the Basic Multilingual Plane")
            << QStringLiteral("a") + QString::fromUcs4(U"\U0001D400") + QStringLiteral("b")
            << false;
    }

    void glyph_table_gives_what_the_font_gives()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        const QRawFont raw = font(font_name, 11);
        const pdf_glyphs::Glyphs glyphs = pdf_glyphs::glyphs_of(raw, text);
        QCOMPARE(pdf_glyphs::text_width(raw, text), glyphs.width);
        if (!plain)
            return;
        const QList<quint32> indexes = raw.glyphIndexesForString(text);
        QCOMPARE(glyphs.indexes, indexes);
        qreal x = 0;
        QList<QPointF> positions;
        for (const QPointF& advance :
             raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics)) {
            positions.append(QPointF(x, 0));
            x += advance.x();
        }
        QCOMPARE(glyphs.positions, positions);
        QCOMPARE(glyphs.width, x);
    }

    // Two marks on one letter, where this font has a single glyph of its own for the pair
    // (Qt draws that): the shadda sits on the letter and the vowel over it, or under the letter,
    // the two never on top of each other.
    void second_mark_stacks_clear_of_the_first_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("upper");
        QTest::addColumn<QChar>("lower");
        QTest::newRow("fatha over shadda, typed first")
            << QStringLiteral("مقدَّم") << unit(0x064E) << unit(0x0651);
        QTest::newRow("damma over shadda, typed after")
            << QStringLiteral("مقدُّم") << unit(0x064F) << unit(0x0651);
        QTest::newRow("kasra under the letter")
            << QStringLiteral("حسنِّ") << unit(0x0651) << unit(0x0650);
        QTest::newRow("superscript alef over shadda")
            << QStringLiteral("اللّٰه") << unit(0x0670) << unit(0x0651);
    }

    void second_mark_stacks_clear_of_the_first()
    {
        QFETCH(QString, text);
        QFETCH(QChar, upper);
        QFETCH(QChar, lower);
        Document document;
        document.line_breaker = persian_text::prepare_lines;
        document.content.emplace_back(
            Paragraph{text, ParagraphStyle{QStringLiteral("Body"), font_name, size, size * 1.5,
                                           Alignment::Right, 0}});
        const TextLine line = lay_out(document).pages.first().lines.first();
        const QRawFont drawn_font = font(font_name, size);
        const auto ink_of = [&](QChar mark) {
            const quint32 glyph = drawn_font.glyphIndexesForString(QString(mark)).value(0);
            const qsizetype index = line.glyphs.indexOf(glyph);
            return index < 0
                       ? QRectF()
                       : drawn_font.boundingRect(glyph).translated(line.glyph_positions[index]);
        };
        const QRectF upper_ink = ink_of(upper);
        const QRectF lower_ink = ink_of(lower);
        QVERIFY(upper_ink.isValid() && lower_ink.isValid());
        QVERIFY2(
            upper_ink.bottom() <= lower_ink.top() + 1e-6,
            qPrintable(QStringLiteral("%1 over %2").arg(upper_ink.bottom()).arg(lower_ink.top())));
        QVERIFY(std::abs(upper_ink.center().x() - lower_ink.center().x()) <
                size / 4.0);  // on one letter
    }
};

QTEST_MAIN(PdfTextDrawingTest)
#include "test_pdf_text_drawing.moc"
