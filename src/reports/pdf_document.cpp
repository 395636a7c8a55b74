#include "reports/pdf_document.h"

#include "reports/mark_anchors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pdf_document {

namespace {

constexpr qreal tolerance = 1e-6;

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// ---- Fonts ---------------------------------------------------------------------------------

// A registered font is an application font of Qt's font database, added from its file: only
// fonts that Qt knows by their file are embedded into a PDF (fonts loaded from memory would be
// drawn as outlines, without text).
struct RegisteredFont
{
    int id = -1;  // application font id
    QString family;
    QString style;
    // The file as registered, to know a registration of the same unchanged file again.
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QDateTime metadata_changed;

    bool same_file(const QFileInfo& file) const
    {
        return path == file.absoluteFilePath() && size == file.size()
               && modified == file.lastModified() && metadata_changed == file.metadataChangeTime();
    }
};

struct FontRegistry
{
    QHash<QString, RegisteredFont> fonts;                 // by the name styles use
    std::map<std::pair<QString, qreal>, QRawFont> sized;  // fonts made for a size, reused
    // What each font in use needs when it lacks a character or places a mark.
    QHash<QRawFont, QHash<char32_t, QRawFont>> fallbacks;
    QHash<QRawFont, std::shared_ptr<const MarkAnchors>> anchors;

    FontRegistry()
    {
        // Font engines must go before the application that made them.
        qAddPostRoutine([] { FontRegistry::instance().clear(); });
    }

    void clear()
    {
        sized.clear();
        fallbacks.clear();
        anchors.clear();
    }

    static FontRegistry& instance()
    {
        static FontRegistry registry;
        return registry;
    }
};

// The font the system draws a character with that `font` lacks: the text engine's own choice
// among the installed fonts (and the program's own), at the same size. Invalid when no font
// has the character.
QRawFont fallback_font(const QRawFont& font, char32_t code_point)
{
    QHash<char32_t, QRawFont>& known = FontRegistry::instance().fallbacks[font];
    const auto found = known.constFind(code_point);
    if (found != known.constEnd())
        return *found;

    QRawFont fallback;
    QFont qt_font(font.familyName());
    qt_font.setStyleName(font.styleName());
    qt_font.setPixelSize(std::max(1, qRound(font.pixelSize())));
    qt_font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(QString::fromUcs4(&code_point, 1), qt_font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QRawFont candidate = run.rawFont();
        // Where no font has the character, the engine draws boxes: no font file behind it, no
        // character map, and no family name to ask for.
        if (!candidate.isValid() || candidate == font || candidate.fontTable("cmap").isEmpty()
            || candidate.familyName() == font.familyName()
            || !candidate.supportsCharacter(static_cast<uint>(code_point)))
            continue;
        candidate.setPixelSize(font.pixelSize());
        fallback = candidate;
        break;
    }
    known.insert(code_point, fallback);
    return fallback;
}

const MarkAnchors& anchors_of(const QRawFont& font)
{
    auto& anchors = FontRegistry::instance().anchors;
    auto found = anchors.find(font);
    if (found == anchors.end())
        found = anchors.insert(font, std::make_shared<const MarkAnchors>(font.fontTable("GPOS")));
    return **found;
}

bool invisible(char32_t code_point)
{
    switch (QChar::category(code_point)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// A combining mark: drawn over or under the glyph before it, without an advance of its own.
bool is_mark(char32_t code_point)
{
    const QChar::Category category = QChar::category(code_point);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

// Marks under their letter (kasra, kasratan, hamza below and the classes below the base);
// every other mark goes above.
bool is_below(char32_t code_point)
{
    const unsigned char combining_class = QChar::combiningClass(code_point);
    return combining_class == 29 || combining_class == 32
           || (combining_class >= 200 && combining_class <= 222);
}

constexpr char16_t hamza_above = 0x0654;

// What to draw for a character the font lacks, with the same reading: heh with hamza above
// as heh of the same joining form with the hamza as a mark; the presentation form of a letter
// as the nominal letter; a composed character as its canonical decomposition (a letter and
// its marks). A ligature of several letters (a word sign such as the rial sign) has no such
// substitute: drawn as unjoined letters it would not read the same.
QList<char32_t> substitute(char32_t code_point)
{
    switch (code_point) {
    case 0x06C0: return {0x0647, hamza_above};
    case 0xFBA4: return {0xFEE9, hamza_above};
    case 0xFBA5: return {0xFEEA, hamza_above};
    default: break;
    }
    QList<char32_t> parts;
    for (const char32_t part : QChar::decomposition(code_point).toUcs4())
        parts.append(part);
    switch (QChar::decompositionTag(code_point)) {
    case QChar::Canonical:
        return parts;
    case QChar::Initial:
    case QChar::Medial:
    case QChar::Final:
    case QChar::Isolated:
        return parts.size() == 1 ? parts : QList<char32_t>();
    default:
        return {};
    }
}

// A glyph to draw, before placing: from the style's font (font 0) or a fallback.
struct GlyphItem
{
    int font = 0;
    quint32 glyph = 0;
    char32_t code_point = 0;
    bool mark = false;
    qreal advance = 0;
    bool invisible = false;  // takes no room
};

struct Glyphs
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    QList<FallbackGlyphs> fallback;
    qreal width = 0;
};

QList<quint32> glyph_indexes(const QRawFont& font, const QString& text)
{
    QList<quint32> indexes(text.size());
    int count = static_cast<int>(text.size());
    if (!font.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), indexes.data(), &count))
        return {};
    indexes.resize(count);
    return indexes;
}

// The glyphs of a text's characters in the order received, each from the font where it has a
// glyph, or its substitute; a character that no font has is left out rather than drawn as a
// box.
std::vector<GlyphItem> glyph_items(const QRawFont& font, const QString& text,
                                   const QList<quint32>& indexes, QList<QRawFont>& fonts)
{
    std::vector<GlyphItem> items;
    items.reserve(std::size_t(indexes.size()));
    const QList<uint> code_points = text.toUcs4();
    for (qsizetype i = 0; i < code_points.size() && i < indexes.size(); ++i) {
        const char32_t code_point = code_points[i];
        if (invisible(code_point)) {
            // Kept for the text map where the font gives it an empty glyph; some fonts draw
            // a joiner as a visible bar.
            if (indexes[i] != 0 && font.boundingRect(indexes[i]).isEmpty())
                items.push_back({0, indexes[i], code_point, false, 0, true});
            continue;
        }
        if (indexes[i] != 0) {
            items.push_back({0, indexes[i], code_point, is_mark(code_point), 0});
            continue;
        }
        const QList<char32_t> parts = substitute(code_point);
        if (!parts.isEmpty()) {
            const QList<quint32> part_glyphs =
                glyph_indexes(font, QString::fromUcs4(parts.constData(), parts.size()));
            if (part_glyphs.size() == parts.size()
                && std::find(part_glyphs.begin(), part_glyphs.end(), 0u) == part_glyphs.end()) {
                for (qsizetype part = 0; part < parts.size(); ++part)
                    items.push_back({0, part_glyphs[part], parts[part], is_mark(parts[part]), 0});
                continue;
            }
        }
        const QRawFont fallback = fallback_font(font, code_point);
        if (!fallback.isValid())
            continue;
        const QList<quint32> fallback_glyph = glyph_indexes(fallback, QString::fromUcs4(&code_point, 1));
        if (fallback_glyph.size() != 1 || fallback_glyph.first() == 0)
            continue;
        qsizetype slot = fonts.indexOf(fallback);
        if (slot < 0) {
            slot = fonts.size();
            fonts.append(fallback);
        }
        items.push_back({int(slot), fallback_glyph.first(), code_point, is_mark(code_point), 0});
    }

    // Canonical order puts a vowel mark before the shadda of the same letter; the shadda goes
    // on the letter first, and the vowel over it (or under the letter).
    constexpr char32_t shadda = 0x0651;
    for (auto mark = items.begin(); mark != items.end();) {
        if (!mark->mark) {
            ++mark;
            continue;
        }
        const auto end = std::find_if(mark, items.end(), [](const GlyphItem& item) { return !item.mark; });
        std::stable_partition(mark, end, [](const GlyphItem& item) { return item.code_point == shadda; });
        mark = end;
    }
    return items;
}

// Where a mark goes, from the origin of the line: onto the anchor that the font gives it on
// its letter (or on the mark before it, for a second mark); where the font has none, centred
// on the letter's advance, just above or below what is drawn there already. A second mark that
// the font would put right on the first (a font that joins such pairs into one glyph of its
// own) goes beyond it instead, so both can be read.
class MarkPlacer
{
public:
    explicit MarkPlacer(const QList<QRawFont>& fonts) : fonts_(fonts) {}

    void start_cluster(const GlyphItem& base, QPointF position)
    {
        base_ = &base;
        base_position_ = position;
        previous_mark_ = nullptr;
        const QRectF ink = fonts_[base.font].boundingRect(base.glyph).translated(position);
        top_ = std::min<qreal>(ink.top(), 0);
        bottom_ = std::max<qreal>(ink.bottom(), 0);
        marks_above_ = QRectF();
        marks_below_ = QRectF();
    }

    QPointF place(const GlyphItem& mark)
    {
        const QRawFont& font = fonts_[mark.font];
        const QRectF ink = font.boundingRect(mark.glyph);
        const bool below = is_below(mark.code_point);
        const qreal gap = font.pixelSize() / 16;
        QRectF& marks_on_side = below ? marks_below_ : marks_above_;

        std::optional<QPointF> position = anchored(mark);
        if (position) {
            const QRectF placed = ink.translated(*position);
            if (marks_on_side.isValid() && placed.intersects(marks_on_side)) {
                position->ry() += below ? marks_on_side.bottom() + gap - placed.top()
                                        : marks_on_side.top() - gap - placed.bottom();
            }
        } else {
            const qreal x = base_position_.x() + base_->advance / 2 - ink.center().x();
            const qreal y = below ? bottom_ + gap - ink.top() : top_ - gap - ink.bottom();
            position = QPointF(x, y);
        }

        const QRectF placed = ink.translated(*position);
        top_ = std::min(top_, placed.top());
        bottom_ = std::max(bottom_, placed.bottom());
        marks_on_side = marks_on_side.isValid() ? marks_on_side.united(placed) : placed;
        previous_mark_ = &mark;
        previous_position_ = *position;
        return *position;
    }

private:
    // The place the font's anchors give the mark, if they give one. A mark-to-mark anchor
    // means the pair was designed to stack, and needs no further care.
    std::optional<QPointF> anchored(const GlyphItem& mark)
    {
        const QRawFont& font = fonts_[mark.font];
        if (mark.font != base_->font || font.unitsPerEm() <= 0)
            return std::nullopt;
        const MarkAnchors& anchors = anchors_of(font);
        if (anchors.empty())
            return std::nullopt;
        const qreal scale = font.pixelSize() / font.unitsPerEm();
        const auto to_line = [scale](QPointF from, QPointF offset) {
            return from + QPointF(offset.x() * scale, -offset.y() * scale);
        };
        if (previous_mark_ && previous_mark_->font == mark.font) {
            if (const auto offset = anchors.on_mark(previous_mark_->glyph, mark.glyph)) {
                marks_above_ = marks_below_ = QRectF();
                return to_line(previous_position_, *offset);
            }
        }
        auto offset = anchors.on_base(base_->glyph, mark.glyph);
        if (!offset)
            offset = anchors.on_ligature(base_->glyph, mark.glyph);
        if (!offset)
            return std::nullopt;
        return to_line(base_position_, *offset);
    }

    const QList<QRawFont>& fonts_;
    const GlyphItem* base_ = nullptr;
    QPointF base_position_;
    const GlyphItem* previous_mark_ = nullptr;
    QPointF previous_position_;
    qreal top_ = 0;     // of everything drawn in the cluster so far
    qreal bottom_ = 0;
    QRectF marks_above_;  // ink of the marks placed above the letter so far
    QRectF marks_below_;
};

// The glyphs of a text in the order received, left to right from the origin. A character's
// glyph comes from the font when it has one, else from a substitute or a fallback font (see
// glyph_items); a combining mark is placed over or under the glyph before it and takes no
// room. Format and control characters (joiners, direction marks) take no room and show no ink.
Glyphs glyphs_of(const QRawFont& font, const QString& text)
{
    Glyphs glyphs;
    if (text.isEmpty() || !font.isValid())
        return glyphs;
    const QList<quint32> indexes = glyph_indexes(font, text);
    if (indexes.isEmpty())
        return glyphs;

    // Most texts: every glyph in the font, no marks, no format characters; drawn one after
    // the other.
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const char16_t c = text[i].unicode();
        plain = (c >= 0x20 && c < 0x7F) || text[i].isSurrogate() || (!is_mark(c) && !invisible(c));
    }
    for (qsizetype i = 0; i < indexes.size() && plain; ++i)
        plain = indexes[i] != 0;
    if (plain) {
        glyphs.indexes = indexes;
        const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
        glyphs.positions.reserve(advances.size());
        for (const QPointF& advance : advances) {
            glyphs.positions.append(QPointF(glyphs.width, 0));
            glyphs.width += advance.x();
        }
        return glyphs;
    }

    QList<QRawFont> fonts{font};
    std::vector<GlyphItem> items = glyph_items(font, text, indexes, fonts);
    for (qsizetype slot = 0; slot < fonts.size(); ++slot) {
        QList<quint32> of_font;
        for (const GlyphItem& item : items) {
            if (item.font == slot)
                of_font.append(item.glyph);
        }
        const QList<QPointF> advances = fonts[slot].advancesForGlyphIndexes(of_font, QRawFont::UseDesignMetrics);
        qsizetype next = 0;
        for (GlyphItem& item : items) {
            if (item.font == slot && next < advances.size())
                item.advance = item.invisible ? 0 : advances[next].x();
            if (item.font == slot)
                ++next;
        }
    }

    glyphs.fallback.resize(fonts.size() - 1);
    for (qsizetype slot = 1; slot < fonts.size(); ++slot)
        glyphs.fallback[slot - 1].font = fonts[slot];
    MarkPlacer marks(fonts);
    bool cluster = false;
    for (const GlyphItem& item : items) {
        QPointF position(glyphs.width, 0);
        if (item.mark && cluster) {
            position = marks.place(item);
        } else {
            marks.start_cluster(item, position);
            cluster = true;
            glyphs.width += item.advance;
        }
        if (item.font == 0) {
            glyphs.indexes.append(item.glyph);
            glyphs.positions.append(position);
        } else {
            FallbackGlyphs& run = glyphs.fallback[item.font - 1];
            run.glyphs.append(item.glyph);
            run.positions.append(position);
        }
    }
    return glyphs;
}

// ---- Layout --------------------------------------------------------------------------------

// A paragraph broken into lines for a given width.
struct BrokenText
{
    const ParagraphStyle* style = nullptr;
    QRawFont font;
    QStringList lines;
    QList<Glyphs> glyphs;  // of each line

    qreal height(int line_count) const { return line_count * style->leading; }
    int line_count() const { return static_cast<int>(lines.size()); }
};

class Flow
{
public:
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

    Layout take() { return std::move(layout_); }

private:
    struct TableFlow;

    void new_page()
    {
        layout_.pages.append(Page());
        y_ = frame_.top();
        page_used_ = false;
    }
    Page& page() { return layout_.pages.last(); }
    qreal room() const { return frame_.bottom() - y_; }

    BrokenText break_text(const Paragraph& paragraph, qreal max_width) const;
    qreal natural_width(const Paragraph& paragraph) const;
    void place_line(const BrokenText& text, int line, qreal left, qreal width, qreal top);

    void place_row(TableFlow& table, int row, const QList<int>& first,
                   const QList<int>& count);
    void finish_grid(TableFlow& table);
    void break_table_page(TableFlow& table, int next_row);

    const Document& document_;
    Layout layout_;
    QRectF frame_;
    qreal y_ = 0;
    bool page_used_ = false;  // anything but a repeated header placed on the current page
};

BrokenText Flow::break_text(const Paragraph& paragraph, qreal max_width) const
{
    BrokenText text;
    text.style = &paragraph.style;
    text.font = font(paragraph.style.font_name, paragraph.style.font_size);
    const QRawFont& measure_font = text.font;
    const auto width = [&measure_font](const QString& run) { return text_width(measure_font, run); };
    text.lines = document_.line_breaker(paragraph.text, width, max_width);
    for (const QString& line : std::as_const(text.lines))
        text.glyphs.append(glyphs_of(measure_font, line));
    return text;
}

qreal Flow::natural_width(const Paragraph& paragraph) const
{
    const BrokenText text = break_text(paragraph, std::numeric_limits<qreal>::infinity());
    qreal widest = 0;
    for (const Glyphs& line : text.glyphs)
        widest = std::max(widest, line.width);
    return widest;
}

void Flow::place_line(const BrokenText& text, int line, qreal left, qreal width, qreal top)
{
    const ParagraphStyle& style = *text.style;
    const Glyphs& glyphs = text.glyphs[line];
    const qreal line_width = glyphs.width;
    qreal x = left;
    if (style.alignment == Alignment::Right)
        x = left + width - line_width;
    else if (style.alignment == Alignment::Center)
        x = left + (width - line_width) / 2;
    // The glyph box (ascent to descent) sits in the middle of the line's leading.
    const qreal baseline = top + (style.leading + text.font.ascent() - text.font.descent()) / 2;
    page().lines.append(TextLine{text.lines[line], style.font_name, style.font_size, QPointF(x, baseline),
                                 line_width, glyphs.indexes, glyphs.positions, glyphs.fallback});
}

void Flow::add(const Paragraph& paragraph)
{
    const BrokenText text = break_text(paragraph, frame_.width());
    for (int line = 0; line < text.line_count(); ++line) {
        if (page_used_ && paragraph.style.leading > room() + tolerance)
            new_page();
        place_line(text, line, frame_.left(), frame_.width(), y_);
        y_ += paragraph.style.leading;
        page_used_ = true;
    }
    y_ += paragraph.style.space_after;
}

void Flow::add(const Spacer& spacer)
{
    if (page_used_ && spacer.height > room() + tolerance) {
        new_page();  // the page break takes the space's place
    } else if (spacer.height > 0) {
        y_ += std::min(spacer.height, std::max<qreal>(room(), 0));
        page_used_ = true;
    }
}

struct Flow::TableFlow
{
    const Table& table;
    int index = 0;
    int columns = 0;
    int header_rows = 0;       // the table's, within its row count
    QList<qreal> lefts;  // left edge of each column, the table's right edge last
    QList<QList<BrokenText>> cells;
    qreal header_height = 0;
    QList<qreal> grid_rows;  // top of the first row placed on this page, then row bottoms

    qreal left() const { return lefts.front(); }
    qreal right() const { return lefts.back(); }
    qreal width(int column) const { return lefts[column + 1] - lefts[column]; }
    const Padding& padding() const { return table.style.padding; }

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

void Flow::place_row(TableFlow& flow, int row, const QList<int>& first,
                     const QList<int>& count)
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

    if (flow.grid_rows.empty())
        flow.grid_rows.push_back(y_);
    y_ += height;
    flow.grid_rows.push_back(y_);
}

void Flow::finish_grid(TableFlow& flow)
{
    const TableStyle& style = flow.table.style;
    if (style.grid_width > 0 && flow.grid_rows.size() >= 2) {
        const qreal top = flow.grid_rows.front();
        const qreal bottom = flow.grid_rows.back();
        for (qreal y : flow.grid_rows)
            page().rules.append(Rule{QLineF(flow.left(), y, flow.right(), y), style.grid_width, style.grid_color});
        for (qreal x : flow.lefts)
            page().rules.append(Rule{QLineF(x, top, x, bottom), style.grid_width, style.grid_color});
    }
    flow.grid_rows.clear();
}

void Flow::break_table_page(TableFlow& flow, int next_row)
{
    finish_grid(flow);
    new_page();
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

void Flow::add(const Table& table, int table_index)
{
    TableFlow flow{table, table_index, 0, 0, {}, {}, 0, {}};
    flow.columns = static_cast<int>(table.column_widths.size());
    for (const auto& row : table.rows)
        flow.columns = std::max(flow.columns, static_cast<int>(row.size()));
    if (flow.columns == 0 || table.rows.isEmpty())
        return;
    const Padding& padding = table.style.padding;
    static const Paragraph empty_cell;
    const auto cell_paragraph = [&](int row, int column) -> const Paragraph& {
        return column < table.rows[row].size() ? table.rows[row][column] : empty_cell;
    };

    // Column widths: given, or fitted to the widest unbroken line of the column. Fitted
    // columns give way when the table would be wider than the frame.
    QList<qreal> widths(flow.columns);
    QList<bool> fitted(flow.columns, false);
    qreal fixed_total = 0;
    qreal fitted_inner = 0;
    for (int column = 0; column < flow.columns; ++column) {
        if (column < static_cast<int>(table.column_widths.size()) && table.column_widths[column]) {
            widths[column] = *table.column_widths[column];
            fixed_total += widths[column];
            continue;
        }
        fitted[column] = true;
        qreal widest = 0;
        for (int row = 0; row < table.rows.size(); ++row)
            widest = std::max(widest, natural_width(cell_paragraph(row, column)));
        widths[column] = widest;
        fitted_inner += widest;
        fixed_total += padding.left + padding.right;
    }
    const qreal room_for_fitted = frame_.width() - fixed_total;
    const qreal shrink =
        fitted_inner > room_for_fitted && room_for_fitted > 0 ? room_for_fitted / fitted_inner : 1;
    for (int column = 0; column < flow.columns; ++column) {
        if (fitted[column])
            widths[column] = widths[column] * shrink + padding.left + padding.right;
    }

    // The table stands centred between the margins.
    qreal total = 0;
    for (qreal width : widths)
        total += width;
    qreal x = frame_.left() + (frame_.width() - total) / 2;
    for (qreal width : widths) {
        flow.lefts.push_back(x);
        x += width;
    }
    flow.lefts.push_back(x);

    flow.cells.resize(table.rows.size());
    for (int row = 0; row < table.rows.size(); ++row) {
        for (int column = 0; column < flow.columns; ++column) {
            flow.cells[row].push_back(break_text(
                cell_paragraph(row, column), flow.width(column) - padding.left - padding.right));
        }
    }
    const QList<int> from_start(flow.columns, 0);
    const int header_rows = std::clamp(table.header_rows, 0, static_cast<int>(table.rows.size()));
    flow.header_rows = header_rows;
    for (int row = 0; row < header_rows; ++row)
        flow.header_height += flow.height(row, from_start, nullptr);

    // Keep the header with the first body row when both fit on a page.
    if (page_used_ && header_rows > 0 && header_rows < table.rows.size()) {
        const qreal together = flow.header_height + flow.height(header_rows, from_start, nullptr);
        if (together > room() + tolerance && together <= frame_.height() + tolerance)
            new_page();
    }

    for (int row = 0; row < table.rows.size(); ++row) {
        QList<int> first(flow.columns, 0);
        for (;;) {
            const qreal rest = flow.height(row, first, nullptr);
            QList<int> count(flow.columns);
            for (int column = 0; column < flow.columns; ++column)
                count[column] = flow.cells[row][column].line_count() - first[column];
            if (rest <= room() + tolerance) {
                place_row(flow, row, first, count);
                break;
            }
            const bool header_again = table.style.repeat_header && row >= header_rows;
            const qreal fresh_room = frame_.height() - (header_again ? flow.header_height : 0);
            if (page_used_ && rest <= fresh_room + tolerance) {
                break_table_page(flow, row);
                continue;
            }
            // Too tall for any page: split the row between lines.
            const qreal inner_room = room() - padding.top - padding.bottom;
            bool any = false;
            bool complete = true;
            QList<int> part(flow.columns, 0);
            for (int column = 0; column < flow.columns; ++column) {
                const qreal leading = flow.cells[row][column].style->leading;
                const int fit = leading > 0 ? static_cast<int>(std::floor((inner_room + tolerance) / leading))
                                            : count[column];
                part[column] = std::clamp(fit, 0, count[column]);
                any = any || part[column] > 0;
                complete = complete && part[column] == count[column];
            }
            if (!any && page_used_) {
                break_table_page(flow, row);
                continue;
            }
            if (!any) {
                // Not even one line fits on an empty page: place one anyway, so the table ends.
                for (int column = 0; column < flow.columns; ++column)
                    part[column] = std::min(1, count[column]);
                complete = true;
                for (int column = 0; column < flow.columns; ++column)
                    complete = complete && part[column] == count[column];
            }
            place_row(flow, row, first, part);
            page_used_ = true;
            if (complete)
                break;
            for (int column = 0; column < flow.columns; ++column)
                first[column] += part[column];
            break_table_page(flow, row);
        }
        page_used_ = true;
    }
    finish_grid(flow);
}

} // namespace

// ---- Public --------------------------------------------------------------------------------

void register_font(const QString& name, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("فایل فونت خوانده نشد: %1 (%2)").arg(path, file.errorString()));
    const QFileInfo info(path);

    // The same unchanged file again (every export registers its font): the registration in
    // place is that font already, and its prepared sizes stay usable.
    FontRegistry& registry = FontRegistry::instance();
    const auto earlier = registry.fonts.constFind(name);
    if (earlier != registry.fonts.constEnd() && earlier->same_file(info))
        return;

    const QByteArray content = file.readAll();
    const QRawFont probe(content, 12, QFont::PreferNoHinting);
    // Glyph outlines in a 'glyf' table are what makes it a TrueType font that can be embedded.
    if (!probe.isValid() || probe.fontTable("glyf").isEmpty())
        fail(QStringLiteral("فایل فونت TrueType معتبر نیست: %1").arg(path));
    const int id = QFontDatabase::addApplicationFont(info.absoluteFilePath());
    if (id < 0)
        fail(QStringLiteral("فونت ثبت نشد: %1").arg(path));

    if (earlier != registry.fonts.constEnd())
        QFontDatabase::removeApplicationFont(earlier->id);
    registry.fonts.insert(name, RegisteredFont{id, probe.familyName(), probe.styleName(),
                                               info.absoluteFilePath(), info.size(),
                                               info.lastModified(), info.metadataChangeTime()});
    registry.clear();  // a font of the earlier file may stand under any name's family
}

bool is_registered(const QString& name)
{
    return FontRegistry::instance().fonts.contains(name);
}

QRawFont font(const QString& name, qreal size)
{
    FontRegistry& registry = FontRegistry::instance();
    const auto key = std::make_pair(name, size);
    const auto found = registry.sized.find(key);
    if (found != registry.sized.end())
        return found->second;

    QFont qt_font(name);
    const auto registered = registry.fonts.constFind(name);
    if (registered != registry.fonts.constEnd()) {
        qt_font.setFamily(registered->family);
        qt_font.setStyleName(registered->style);
    }
    qt_font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(qt_font);
    raw.setPixelSize(size);
    registry.sized.emplace(key, raw);
    return raw;
}

qreal text_width(const QRawFont& font, const QString& text)
{
    return glyphs_of(font, text).width;
}

Layout lay_out(const Document& document)
{
    Flow flow(document);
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

void paint(const Layout& layout, QPdfWriter& writer)
{
    QPainter painter;
    if (!painter.begin(&writer))
        fail(QStringLiteral("نوشتن سند PDF آغاز نشد."));
    const qreal scale = writer.resolution() / 72.0;  // layouts are in points
    for (int index = 0; index < layout.pages.size(); ++index) {
        if (index > 0)
            writer.newPage();
        const Page& page = layout.pages[index];
        painter.resetTransform();
        painter.scale(scale, scale);
        for (const Fill& fill : page.fills)
            painter.fillRect(fill.rect, fill.color);
        painter.setPen(Qt::black);  // glyph runs take the pen's colour; rules change it
        for (const TextLine& line : page.lines) {
            if (line.glyphs.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(font(line.font_name, line.font_size));
            run.setGlyphIndexes(line.glyphs);
            run.setPositions(line.glyph_positions);
            painter.drawGlyphRun(line.origin, run);
        }
        for (const TextLine& line : page.lines) {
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
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(rule.line);
        }
    }
    painter.end();
}

void write_pdf(const Document& document, const QString& file_path)
{
    const Layout layout = lay_out(document);

    QSaveFile file(file_path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("فایل PDF برای نوشتن باز نشد: %1 (%2)").arg(file_path, file.errorString()));
    {
        QPdfWriter writer(&file);
        const QSizeF size = document.page_size;
        const bool landscape = size.width() > size.height();
        const QPageSize page_size(landscape ? size.transposed() : size, QPageSize::Point);
        writer.setPageLayout(QPageLayout(page_size,
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF()));
        paint(layout, writer);
    }
    if (!file.commit())
        fail(QStringLiteral("فایل PDF نوشته نشد: %1 (%2)").arg(file_path, file.errorString()));
}

} // namespace pdf_document
