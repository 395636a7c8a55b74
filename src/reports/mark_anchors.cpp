/*
 * Finds where a font's GPOS table wants a mark placed relative to the glyph it attaches to. The
 * constructor follows the feature list to the lookups and keeps just the offsets of the usable
 * subtables; the anchors are read from the stored bytes again at each query. Reading goes through
 * a bounds-checked reader whose ok flag sticks: after one failure, further reads with that flag
 * give 0, so a group of reads can be tested once at the end. The order in which subtables are
 * stored is the order in which they are applied.
 */
#include "reports/mark_anchors.h"

#include <algorithm>
#include <set>

namespace {

// Big-endian reads that fail (ok = false, value 0) instead of reading past the table.
class Reader
{
public:
    // Keeps a reference to the bytes, so a Reader must not outlive the array it was built from.
    explicit Reader(const QByteArray& data) : data_(data) {}

    std::uint16_t u16(std::uint64_t at, bool& ok) const
    {
        // Positions are 64-bit, so adding up the table's 16- and 32-bit offsets cannot wrap round
        // and slip under this test. The last two bytes, at size - 2, are still readable.
        if (!ok || at + 2 > std::uint64_t(data_.size())) {
            ok = false;
            return 0;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_.constData()) + at;
        return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    }

    std::int16_t s16(std::uint64_t at, bool& ok) const
    {
        // The same bits taken as two's complement: 0xFF38 becomes -200.
        return static_cast<std::int16_t>(u16(at, ok));
    }

    std::uint32_t u32(std::uint64_t at, bool& ok) const
    {
        const std::uint32_t high = u16(at, ok);
        return (high << 16) | u16(at + 2, ok);
    }

    bool tag(std::uint64_t at, const char* expected, bool& ok) const
    {
        // A tag that merely differs gives false and leaves ok alone; only running past the end
        // clears it.
        if (!ok || at + 4 > std::uint64_t(data_.size())) {
            ok = false;
            return false;
        }
        return std::equal(expected, expected + 4, data_.constData() + at);
    }

    // Index of the glyph in the coverage table at `at`, or none.
    std::optional<std::uint32_t> coverage(std::uint64_t at, quint32 glyph) const
    {
        // The flag is local, so a damaged coverage table counts as "glyph not covered" and does
        // not disturb the caller's own flag.
        bool ok = true;
        const std::uint16_t format = u16(at, ok);
        const std::uint16_t count = u16(at + 2, ok);
        if (!ok || glyph > 0xFFFF)
            return std::nullopt;
        std::uint32_t low = 0;
        std::uint32_t high = count;
        // Binary search in [low, high); it relies on the entries being in ascending glyph order,
        // as OpenType requires.
        while (low < high && ok) {
            const std::uint32_t middle = (low + high) / 2;
            if (format == 1) {
                const std::uint16_t value = u16(at + 4 + 2ull * middle, ok);
                // A failed read yields 0, which would match glyph 0, so ok is tested before the
                // index is returned.
                if (value == glyph)
                    return ok ? std::optional<std::uint32_t>(middle) : std::nullopt;
                if (value < glyph)
                    low = middle + 1;
                else
                    high = middle;
            } else if (format == 2) {
                // A range takes six bytes: first glyph, last glyph, coverage index of the first.
                // The range 40 to 49 with first index 12 gives glyph 43 the index 15.
                const std::uint64_t range = at + 4 + 6ull * middle;
                const std::uint16_t start = u16(range, ok);
                const std::uint16_t end = u16(range + 2, ok);
                const std::uint16_t first_index = u16(range + 4, ok);
                if (glyph < start)
                    high = middle;
                else if (glyph > end)
                    low = middle + 1;
                else
                    return ok ? std::optional<std::uint32_t>(first_index + (glyph - start))
                              : std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<QPointF> anchor(std::uint64_t at) const
    {
        bool ok = true;
        const std::uint16_t format = u16(at, ok);
        const std::int16_t x = s16(at + 2, ok);
        const std::int16_t y = s16(at + 4, ok);
        // The three formats begin with the same x and y; what formats 2 and 3 add after them is
        // not used.
        if (!ok || format < 1 || format > 3)
            return std::nullopt;
        return QPointF(x, y);
    }

private:
    const QByteArray& data_;
};

// The GPOS lookup type that wraps another: its subtable names the real type and holds a 32-bit
// offset to the real subtable, counted from the wrapper's own start.
constexpr std::uint16_t extension_type = 9;

}  // namespace

MarkAnchors::MarkAnchors(const QByteArray& gpos_table) : table_(gpos_table)
{
    const Reader read(table_);
    bool ok = true;
    // An empty table fails this first read and leaves the object without subtables.
    if (read.u16(0, ok) != 1 || !ok)
        return;
    const std::uint16_t feature_list = read.u16(6, ok);
    const std::uint16_t lookup_list = read.u16(8, ok);
    if (!ok)
        return;

    // The lookups of the features that position marks, whatever the script.
    std::set<std::uint16_t> lookups;
    const std::uint16_t features = read.u16(feature_list, ok);
    for (std::uint32_t feature = 0; ok && feature < features; ++feature) {
        // Records follow the two-byte count, six bytes apiece: a tag, then an offset from the
        // start of the feature list. Record 3 starts at feature_list + 20.
        const std::uint64_t record = feature_list + 2ull + 6ull * feature;
        const bool wanted = read.tag(record, "mark", ok) || read.tag(record, "mkmk", ok);
        const std::uint64_t table = feature_list + std::uint64_t(read.u16(record + 4, ok));
        if (!ok || !wanted)
            continue;
        const std::uint16_t count = read.u16(table + 2, ok);
        for (std::uint32_t i = 0; ok && i < count; ++i)
            lookups.insert(read.u16(table + 4 + 2ull * i, ok));
    }
    if (!ok)
        return;

    const std::uint16_t lookup_count = read.u16(lookup_list, ok);
    // The set runs in ascending order without duplicates. That gives subtables_ the lookup order
    // find() depends on, and lets the first index out of range end the loop, since those after it
    // are larger still.
    for (const std::uint16_t index : lookups) {
        if (!ok || index >= lookup_count)
            break;
        const std::uint64_t lookup =
            lookup_list + std::uint64_t(read.u16(lookup_list + 2 + 2ull * index, ok));
        const std::uint16_t type = read.u16(lookup, ok);
        const std::uint16_t subtable_count = read.u16(lookup + 4, ok);
        for (std::uint32_t i = 0; ok && i < subtable_count; ++i) {
            std::uint64_t subtable = lookup + read.u16(lookup + 6 + 2ull * i, ok);
            std::uint16_t subtable_type = type;
            if (type == extension_type) {
                subtable_type = read.u16(subtable + 2, ok);
                subtable += read.u32(subtable + 4, ok);
            }
            // Offsets are stored in 32 bits; a larger one would be cut down to a wrong place.
            if (!ok || subtable > 0xFFFFFFFFull)
                break;
            // The accepted types 4 to 6 are the numeric values of Kind, so the cast needs no
            // mapping.
            if (subtable_type >= 4 && subtable_type <= 6 && read.u16(subtable, ok) == 1)
                subtables_.push_back(Subtable{static_cast<Kind>(subtable_type), index,
                                              static_cast<std::uint32_t>(subtable)});
        }
    }
    // One failed read discards what was collected before it, so a damaged table gives no anchors
    // rather than some.
    if (!ok)
        subtables_.clear();
}

bool MarkAnchors::empty() const
{
    return subtables_.empty();
}

std::optional<QPointF> MarkAnchors::on_base(quint32 base, quint32 mark) const
{
    return find(Kind::Base, base, mark);
}

std::optional<QPointF> MarkAnchors::on_ligature(quint32 ligature, quint32 mark) const
{
    return find(Kind::Ligature, ligature, mark);
}

std::optional<QPointF> MarkAnchors::on_mark(quint32 first_mark, quint32 mark) const
{
    return find(Kind::Mark, first_mark, mark);
}

// Every kind has the same head: format, coverage of the attaching marks, coverage of what they
// attach to, number of mark classes, the array of marks and the array of targets. Within a
// lookup the first subtable that applies counts; a later lookup that applies moves the mark
// again, as a shaping engine applying the lookups in order would.
std::optional<QPointF> MarkAnchors::find(Kind kind, quint32 target, quint32 mark) const
{
    const Reader read(table_);
    std::optional<QPointF> found;
    // No lookup has index -1, so nothing is skipped until a first subtable has applied.
    int applied_lookup = -1;
    for (const Subtable& subtable : subtables_) {
        if (subtable.kind != kind || subtable.lookup == applied_lookup)
            continue;
        const std::uint64_t at = subtable.offset;
        // A new flag for each subtable: damage in one skips that one and the search goes on.
        bool ok = true;
        const std::uint16_t mark_coverage = read.u16(at + 2, ok);
        const std::uint16_t target_coverage = read.u16(at + 4, ok);
        const std::uint16_t class_count = read.u16(at + 6, ok);
        const std::uint64_t marks = at + read.u16(at + 8, ok);
        const std::uint64_t targets = at + read.u16(at + 10, ok);
        if (!ok)
            continue;
        const auto mark_index = read.coverage(at + mark_coverage, mark);
        const auto target_index =
            mark_index ? read.coverage(at + target_coverage, target) : std::nullopt;
        if (!target_index)
            continue;

        if (*mark_index >= read.u16(marks, ok))
            continue;
        const std::uint64_t mark_record = marks + 2 + 4ull * *mark_index;
        const std::uint16_t mark_class = read.u16(mark_record, ok);
        const std::uint64_t mark_anchor = marks + read.u16(mark_record + 2, ok);
        // Checked before the anchor position is computed, because class and index both serve as
        // array subscripts there.
        if (!ok || mark_class >= class_count || *target_index >= read.u16(targets, ok))
            continue;

        // The anchors of the target: one per mark class; a ligature has them per component.
        std::uint64_t anchors = targets + 2 + 2ull * class_count * *target_index;
        // Anchor offsets count from the array of targets, except for a ligature, where they count
        // from that ligature's own table.
        std::uint64_t anchors_base = targets;
        if (kind == Kind::Ligature) {
            anchors_base = targets + read.u16(targets + 2 + 2ull * *target_index, ok);
            const std::uint16_t components = read.u16(anchors_base, ok);
            if (!ok || components == 0)
                continue;
            // Skips the components before the last: with 2 classes and 3 components the last one's
            // anchors start 2 + 8 bytes in.
            anchors = anchors_base + 2 + 2ull * class_count * (components - 1u);
        }
        const std::uint16_t target_anchor = read.u16(anchors + 2ull * mark_class, ok);
        // Offset 0 means the target has no anchor for this class of marks.
        if (!ok || target_anchor == 0)
            continue;

        const auto from = read.anchor(mark_anchor);
        const auto to = read.anchor(anchors_base + target_anchor);
        if (!from || !to)
            continue;
        // A target anchor at (300, 700) and a mark anchor at (120, 650) move the mark by (180,
        // 50).
        found = *to - *from;
        applied_lookup = subtable.lookup;
    }
    return found;
}
