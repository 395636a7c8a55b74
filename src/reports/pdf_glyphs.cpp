#include "reports/pdf_glyphs.h"

#include "reports/mark_anchors.h"
#include "reports/pdf_fonts.h"

#include <QChar>
#include <QRectF>

#include <algorithm>
#include <optional>
#include <vector>

namespace pdf_glyphs {

namespace {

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
    return combining_class == 29 || combining_class == 32 ||
           (combining_class >= 200 && combining_class <= 222);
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
    case 0x06C0:
        return {0x0647, hamza_above};
    case 0xFBA4:
        return {0xFEE9, hamza_above};
    case 0xFBA5:
        return {0xFEEA, hamza_above};
    default:
        break;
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

QList<quint32> glyph_indexes(const QRawFont& font, const QString& text)
{
    QList<quint32> indexes(text.size());
    int count = static_cast<int>(text.size());
    if (!font.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), indexes.data(),
                                   &count))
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
            if (part_glyphs.size() == parts.size() &&
                std::find(part_glyphs.begin(), part_glyphs.end(), 0u) == part_glyphs.end()) {
                for (qsizetype part = 0; part < parts.size(); ++part)
                    items.push_back({0, part_glyphs[part], parts[part], is_mark(parts[part]), 0});
                continue;
            }
        }
        const QRawFont fallback = pdf_fonts::fallback_font(font, code_point);
        if (!fallback.isValid())
            continue;
        const QList<quint32> fallback_glyph =
            glyph_indexes(fallback, QString::fromUcs4(&code_point, 1));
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
        const auto end =
            std::find_if(mark, items.end(), [](const GlyphItem& item) { return !item.mark; });
        std::stable_partition(mark, end,
                              [](const GlyphItem& item) { return item.code_point == shadda; });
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
        const MarkAnchors& anchors = pdf_fonts::mark_anchors(font);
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
    qreal top_ = 0;  // of everything drawn in the cluster so far
    qreal bottom_ = 0;
    QRectF marks_above_;  // ink of the marks placed above the letter so far
    QRectF marks_below_;
};

// The glyphs of a text every character of which is plain in the font (see CharacterGlyphs),
// handed to visit(glyph) one after the other; false, after a part of them, for any other text.
template <typename Visit>
bool visit_plain(CharacterGlyphs& table, const QString& text, Visit visit)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return false;
        const CharacterGlyphs::Glyph& glyph = table.glyph(c.unicode());
        if (!glyph.plain)
            return false;
        visit(glyph);
    }
    return true;
}

}  // namespace

CharacterGlyphs::CharacterGlyphs(const QRawFont& font) : font_(font) {}

const CharacterGlyphs::Glyph& CharacterGlyphs::glyph(char16_t character)
{
    std::unique_ptr<Block>& block = blocks_[character >> 8];
    if (!block)
        block = std::make_unique<Block>();
    Entry& entry = (*block)[character & 0xFF];
    if (!entry.read) {
        entry.read = true;
        const QChar c(character);
        quint32 index = 0;
        int count = 1;
        if (font_.glyphIndexesForChars(&c, 1, &index, &count) && count == 1 && index != 0) {
            QPointF advance;
            font_.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
            entry.glyph.index = index;
            entry.glyph.advance = advance.x();
            entry.glyph.plain = !is_mark(character) && !invisible(character);
        }
    }
    return entry.glyph;
}

Glyphs glyphs_of(const QRawFont& font, const QString& text)
{
    Glyphs glyphs;
    if (text.isEmpty() || !font.isValid())
        return glyphs;

    // Most texts: every character has a glyph of its own in the font, no marks, no format
    // characters; drawn one after the other.
    glyphs.indexes.reserve(text.size());
    glyphs.positions.reserve(text.size());
    const bool all_plain = visit_plain(pdf_fonts::character_glyphs(font), text,
                                       [&glyphs](const CharacterGlyphs::Glyph& glyph) {
                                           glyphs.indexes.append(glyph.index);
                                           glyphs.positions.append(QPointF(glyphs.width, 0));
                                           glyphs.width += glyph.advance;
                                       });
    if (all_plain)
        return glyphs;
    glyphs = Glyphs();

    const QList<quint32> indexes = glyph_indexes(font, text);
    if (indexes.isEmpty())
        return glyphs;

    // The same for a text with characters beyond the Basic Multilingual Plane (surrogate
    // pairs), which the table leaves to the font.
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const char16_t c = text[i].unicode();
        plain = (c >= 0x20 && c < 0x7F) || text[i].isSurrogate() || (!is_mark(c) && !invisible(c));
    }
    for (qsizetype i = 0; i < indexes.size() && plain; ++i)
        plain = indexes[i] != 0;
    if (plain) {
        glyphs.indexes = indexes;
        const QList<QPointF> advances =
            font.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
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
        const QList<QPointF> advances =
            fonts[slot].advancesForGlyphIndexes(of_font, QRawFont::UseDesignMetrics);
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

qreal text_width(const QRawFont& font, const QString& text)
{
    if (font.isValid()) {
        qreal width = 0;
        if (visit_plain(pdf_fonts::character_glyphs(font), text,
                        [&width](const CharacterGlyphs::Glyph& glyph) { width += glyph.advance; }))
            return width;
    }
    return glyphs_of(font, text).width;
}

}  // namespace pdf_glyphs
