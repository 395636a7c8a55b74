#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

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
