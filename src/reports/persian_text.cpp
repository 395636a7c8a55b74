#include "reports/persian_text.h"

#include <QTextBoundaryFinder>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>

#include <optional>
#include <utility>
#include <vector>

namespace persian_text {

namespace {

static_assert(sizeof(UChar) == sizeof(char16_t), "ICU and Qt share UTF-16 code units");

// Widths compare with a little room for rounding in added advances.
constexpr qreal width_tolerance = 1e-6;

const UChar* icu_chars(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

int32_t icu_length(const QString& text)
{
    return static_cast<int32_t>(text.size());
}

// Contextual presentation forms; lam + alef becomes one ligature, so the text may shrink.
QString shape(const QString& text)
{
    if (text.isEmpty())
        return text;
    const int32_t options =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed =
        u_shapeArabic(icu_chars(text), icu_length(text), nullptr, 0, options, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return text;
    QString shaped(needed, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t written = u_shapeArabic(icu_chars(text), icu_length(text),
                                          reinterpret_cast<UChar*>(shaped.data()), needed,
                                          options, &status);
    if (U_FAILURE(status) || written != needed)
        return text;
    return shaped;
}

// Right to left when the first strong character is right to left; left to right otherwise,
// also when there is no strong character.
UBiDiLevel paragraph_level(const QString& text)
{
    return ubidi_getBaseDirection(icu_chars(text), icu_length(text)) == UBIDI_RTL ? 1 : 0;
}

// Paragraph separators of the bidirectional algorithm (line feed, carriage return, U+2029 ...).
bool is_line_break(QChar c)
{
    return u_charDirection(c.unicode()) == U_BLOCK_SEPARATOR;
}

// One line of text (no line break inside) with its levels resolved, reordered in whole or in
// parts. Falls back to the logical text if ICU cannot help, so preparing never fails.
class BidiLine
{
public:
    BidiLine() : paragraph_(ubidi_open()), line_(ubidi_open()) {}
    ~BidiLine()
    {
        if (line_)
            ubidi_close(line_);
        if (paragraph_)
            ubidi_close(paragraph_);
    }
    BidiLine(const BidiLine&) = delete;
    BidiLine& operator=(const BidiLine&) = delete;

    // The text must outlive every later call of visual().
    void set_text(const QString& text, UBiDiLevel level)
    {
        text_ = &text;
        UErrorCode status = U_ZERO_ERROR;
        if (paragraph_ && line_)
            ubidi_setPara(paragraph_, icu_chars(text), icu_length(text), level, nullptr, &status);
        resolved_ = paragraph_ && line_ && U_SUCCESS(status);
    }

    // Visual order of the logical range [start, limit) of the text.
    QString visual(int start, int limit)
    {
        const QString logical = text_->mid(start, limit - start);
        if (start >= limit || !resolved_)
            return logical;
        UErrorCode status = U_ZERO_ERROR;
        UBiDi* source = paragraph_;
        if (start != 0 || limit != text_->size()) {
            ubidi_setLine(paragraph_, start, limit, line_, &status);
            source = line_;
        }
        if (U_FAILURE(status))
            return logical;
        const uint16_t options = UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING;
        QString result(logical.size(), Qt::Uninitialized);
        int32_t written = ubidi_writeReordered(source, reinterpret_cast<UChar*>(result.data()),
                                               icu_length(result), options, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(written);
            status = U_ZERO_ERROR;
            written = ubidi_writeReordered(source, reinterpret_cast<UChar*>(result.data()),
                                           icu_length(result), options, &status);
        }
        if (U_FAILURE(status))
            return logical;
        result.truncate(written);
        return result;
    }

private:
    UBiDi* paragraph_ = nullptr;
    UBiDi* line_ = nullptr;
    const QString* text_ = nullptr;
    bool resolved_ = false;
};

// Calls visit(start, end, next) for every line of the text: `end` is where its line break
// starts (or the text ends), `next` where the next line starts. A carriage return and line
// feed pair is one line break.
template <typename Visit>
void for_each_line(const QString& text, Visit visit)
{
    int start = 0;
    for (;;) {
        int end = start;
        while (end < text.size() && !is_line_break(text[end]))
            ++end;
        if (end == text.size()) {
            visit(start, end, end);
            return;
        }
        int next = end + 1;
        if (text[end] == QLatin1Char('\r') && next < text.size() && text[next] == QLatin1Char('\n'))
            ++next;
        visit(start, end, next);
        start = next;
    }
}

using Range = std::pair<int, int>;

int end_without_spaces(const QString& text, int start, int end)
{
    while (end > start && text[end - 1].isSpace())
        --end;
    return end;
}

// Greedy line filling of one line of text at its break opportunities. A word wider than
// max_width alone is cut between grapheme clusters, at least one cluster per line, so every
// text ends in a finite number of lines. Spaces at a break belong to no line.
std::vector<Range> break_line(const QString& text, const WidthFunction& width, qreal max_width)
{
    std::vector<Range> lines;
    std::optional<Range> current;  // start and end (without trailing spaces) of the open line
    qreal current_width = 0;       // including the open line's trailing spaces
    std::optional<QTextBoundaryFinder> graphemes;

    const auto close_line = [&] {
        if (current)
            lines.push_back(*current);
        current.reset();
        current_width = 0;
    };
    const auto fits = [&](qreal w) { return w <= max_width + width_tolerance; };

    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int chunk_start = 0;
    while (chunk_start < text.size()) {
        int chunk_end = finder.toNextBoundary();
        while (chunk_end != -1 && chunk_end < text.size()
               && !(finder.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
            chunk_end = finder.toNextBoundary();
        if (chunk_end == -1 || chunk_end > text.size())
            chunk_end = text.size();

        const int core_end = end_without_spaces(text, chunk_start, chunk_end);
        const qreal core = core_end > chunk_start ? width(text.mid(chunk_start, core_end - chunk_start)) : 0;
        const qreal spaces = chunk_end > core_end ? width(text.mid(core_end, chunk_end - core_end)) : 0;

        if (current && fits(current_width + core)) {
            if (core_end > chunk_start)
                current->second = core_end;
            current_width += core + spaces;
        } else if (fits(core)) {
            close_line();
            current = Range(chunk_start, core_end);
            current_width = core + spaces;
        } else {
            close_line();
            if (!graphemes)
                graphemes.emplace(QTextBoundaryFinder::Grapheme, text);
            int piece_start = chunk_start;
            qreal piece_width = 0;
            int position = chunk_start;
            while (position < core_end) {
                graphemes->setPosition(position);
                int next = graphemes->toNextBoundary();
                if (next <= position || next > core_end)
                    next = core_end;
                const qreal w = width(text.mid(position, next - position));
                if (position > piece_start && !fits(piece_width + w)) {
                    lines.emplace_back(piece_start, position);
                    piece_start = position;
                    piece_width = 0;
                }
                piece_width += w;
                position = next;
            }
            current = Range(piece_start, core_end);
            current_width = piece_width + spaces;
        }
        chunk_start = chunk_end;
    }
    close_line();
    return lines;
}

} // namespace

QString prepare_text(const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QString shaped = shape(value.toString());
    if (shaped.isEmpty())
        return QString();

    const UBiDiLevel level = paragraph_level(shaped);
    BidiLine bidi;
    QString result;
    result.reserve(shaped.size());
    for_each_line(shaped, [&](int start, int end, int next) {
        const QString line = shaped.mid(start, end - start);
        bidi.set_text(line, level);
        result += bidi.visual(0, line.size());
        result += shaped.mid(end, next - end);  // the line break as it was
    });
    return result;
}

QStringList prepare_lines(const QString& text, const WidthFunction& width, qreal max_width)
{
    QStringList lines;
    const QString shaped = shape(text);
    if (shaped.isEmpty())
        return lines;

    const UBiDiLevel level = paragraph_level(shaped);
    BidiLine bidi;
    for_each_line(shaped, [&](int start, int end, int) {
        const QString line = shaped.mid(start, end - start);
        const std::vector<Range> parts = break_line(line, width, max_width);
        if (parts.empty()) {
            lines.append(QString());
            return;
        }
        bidi.set_text(line, level);
        for (const Range& part : parts)
            lines.append(bidi.visual(part.first, part.second));
    });
    return lines;
}

QStringList break_lines(const QString& text, const WidthFunction& width, qreal max_width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for_each_line(text, [&](int start, int end, int) {
        const QString line = text.mid(start, end - start);
        const std::vector<Range> parts = break_line(line, width, max_width);
        if (parts.empty())
            lines.append(QString());
        for (const Range& part : parts)
            lines.append(line.mid(part.first, part.second - part.first));
    });
    return lines;
}

} // namespace persian_text
