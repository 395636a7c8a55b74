#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>

// A line of text as glyphs to draw, in the order received: what the PDF documents draw and
// measure their texts with.
namespace pdf_glyphs {

// Glyphs of a line taken from another font than its style's: a font found on the system for
// characters that the style's font lacks. Embedded like the style's font.
struct FallbackGlyphs
{
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;  // from the line's origin
};

struct Glyphs
{
    QList<quint32> indexes;    // from the font asked for
    QList<QPointF> positions;  // of indexes, from the line's origin
    QList<FallbackGlyphs> fallback;
    qreal width = 0;  // the sum of the advances
};

// The glyph and advance of each character of the Basic Multilingual Plane that a font draws by
// itself, read from the font the first time the character is asked for: what measuring and
// placing a line of such characters needs, without asking the font again for every line. One
// table per font and size (pdf_fonts keeps them).
class CharacterGlyphs
{
public:
    struct Glyph
    {
        quint32 index = 0;  // 0: the font has no glyph for the character
        qreal advance = 0;  // design advance, as QRawFont::advancesForGlyphIndexes gives it
        // Drawn by itself one after the other: a glyph of the font, neither a combining mark
        // nor a format or control character.
        bool plain = false;
    };

    explicit CharacterGlyphs(const QRawFont& font);

    // A character that is not half of a surrogate pair.
    const Glyph& glyph(char16_t character);

private:
    struct Entry
    {
        Glyph glyph;
        bool read = false;
    };
    using Block = std::array<Entry, 256>;

    QRawFont font_;
    std::array<std::unique_ptr<Block>, 256> blocks_;  // by the character's high byte
};

// The glyphs of a text in the order received, left to right from the origin. A character's
// glyph comes from the font when it has one, else from a substitute (the nominal letter of a
// presentation form, a canonical decomposition) or from a fallback font of the system; a
// character no font has is left out. A combining mark is placed over or under the glyph before
// it, on the font's anchors where it has them, and takes no room. Format and control
// characters (joiners, direction marks) take no room and show no ink.
Glyphs glyphs_of(const QRawFont& font, const QString& text);

// Width of a text drawn with the font, in points (characters the font lacks measured as drawn,
// from their substitutes or a fallback font).
qreal text_width(const QRawFont& font, const QString& text);

}  // namespace pdf_glyphs
