#pragma once

#include <QByteArray>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <vector>

// Where a font wants its combining marks: the attachment anchors of the mark-to-base,
// mark-to-ligature and mark-to-mark positioning of its OpenType GPOS table. A mark is placed by
// moving its own anchor onto the anchor of the glyph it sits on. Reads the table defensively:
// a damaged or hostile table gives no anchors, never a read outside it.
class MarkAnchors
{
public:
    // From the content of a font's GPOS table (empty: a font without one).
    explicit MarkAnchors(const QByteArray& gpos_table);

    bool empty() const;

    // Offset from the origin of the base glyph to the origin of the mark glyph, in font units
    // (x to the right, y upwards); none when the font has no anchors for the pair.
    std::optional<QPointF> on_base(quint32 base, quint32 mark) const;
    // The same on a ligature glyph, on its last component.
    std::optional<QPointF> on_ligature(quint32 ligature, quint32 mark) const;
    // The same for a mark on another mark (a second mark stacked over the first).
    std::optional<QPointF> on_mark(quint32 first_mark, quint32 mark) const;

private:
    enum class Kind { Base = 4, Ligature = 5, Mark = 6 };
    std::optional<QPointF> find(Kind kind, quint32 target, quint32 mark) const;

    QByteArray table_;
    struct Subtable
    {
        Kind kind;
        int lookup;            // index in the table's lookup list
        std::uint32_t offset;  // from the start of the table
    };
    std::vector<Subtable> subtables_;  // in lookup order
};
