#include "reports/persian_text.h"

#include <QTextBoundaryFinder>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>

#include <algorithm>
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

// A combining mark that belongs to the character before it: it takes that character's
// direction and joining (it is transparent), and it is drawn over or under it.
bool is_mark(char32_t c)
{
    return u_charDirection(static_cast<UChar32>(c)) == U_DIR_NON_SPACING_MARK;
}

// Paragraph separators of the bidirectional algorithm (line feed, carriage return, U+2029 ...).
bool is_line_break(QChar c)
{
    return u_charDirection(c.unicode()) == U_BLOCK_SEPARATOR;
}

// Whether text[i] is a mark that belongs to the character before it; a mark at the start of
// the text or of a line has nothing to belong to and stands for itself.
bool is_attached_mark(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (i == 0 || c.unicode() < 0x0300)  // no mark comes before the combining diacritics
        return false;
    char32_t code_point = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        code_point = QChar::surrogateToUcs4(c, text[i + 1]);
    else if (c.isLowSurrogate())
        return false;  // the second half of a pair goes with the first
    if (!is_mark(code_point))
        return false;
    qsizetype before = i - 1;
    if (text[before].isLowSurrogate() && before > 0 && text[before - 1].isHighSurrogate())
        --before;
    return !is_line_break(text[before]);
}

// Length in code units of the marks that belong to the character ending just before `from`.
qsizetype marks_length(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && is_attached_mark(text, end))
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return end - from;
}

bool is_lam_alef_ligature(char16_t c)
{
    return c >= 0xFEF5 && c <= 0xFEFC;
}

// ICU's contextual presentation forms; lam + alef becomes one ligature, so the text may shrink.
QString shape_letters(const QString& letters)
{
    if (letters.isEmpty())
        return letters;
    const int32_t options =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed =
        u_shapeArabic(icu_chars(letters), icu_length(letters), nullptr, 0, options, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return letters;
    QString shaped(needed, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t written =
        u_shapeArabic(icu_chars(letters), icu_length(letters),
                      reinterpret_cast<UChar*>(shaped.data()), needed, options, &status);
    if (U_FAILURE(status) || written != needed)
        return letters;
    return shaped;
}

// Presentation forms of the letters alone. The marks are taken out first (they are
// transparent to joining, and ICU would turn them into spacing forms of their own, some on a
// kashida) and put back after the shaped form of their letter, so a mark stays a combining
// character that the drawing places over or under its letter. A lam-alef ligature carries
// the marks of both its letters.
QString shape(const QString& text)
{
    bool any_mark = false;
    for (qsizetype i = 1; i < text.size() && !any_mark; ++i)
        any_mark = is_attached_mark(text, i);
    if (!any_mark)
        return shape_letters(text);

    // The letters, and for each letter the marks that follow it.
    QString letters;
    QStringList marks;
    letters.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        letters.append(text.mid(i, units));
        i += units;
        const qsizetype length = marks_length(text, i);
        if (units == 2)
            marks.append(QString());  // the marks go after the pair's second half
        marks.append(text.mid(i, length));
        i += length;
    }

    const QString shaped = shape_letters(letters);
    // Shaping changes the length only where lam + alef became one ligature; should it ever do
    // otherwise, the text is shaped with its marks as ICU does it.
    QString result;
    result.reserve(text.size());
    qsizetype letter = 0;
    for (const QChar c : shaped) {
        if (letter >= letters.size())
            return shape_letters(text);
        result.append(c);
        result.append(marks[letter]);
        const bool ligature = is_lam_alef_ligature(c.unicode()) && letters[letter] != c &&
                              letter + 1 < letters.size();
        if (ligature)
            result.append(marks[++letter]);
        ++letter;
    }
    return letter == letters.size() ? result : shape_letters(text);
}

// Runs of digits joined by "-" or "/" (dates such as 2026-09-04 or 1405/06/13). After
// Arabic-script letters the bidirectional algorithm takes such digits for Arabic numbers and
// reverses the parts around a hyphen (04-09-2026); isolated as left to right they read as
// written. Calls visit(start, end) for each run.
template <typename Visit>
void for_each_joined_number(const QString& text, Visit visit)
{
    const auto digit = [&text](qsizetype i) {
        return i < text.size() && QChar::category(text[i].unicode()) == QChar::Number_DecimalDigit;
    };
    const auto joiner = [&text](qsizetype i) {
        return i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('/'));
    };
    qsizetype i = 0;
    while (i < text.size()) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (digit(i))
            ++i;
        bool joined = false;
        while (joiner(i) && digit(i + 1)) {
            ++i;
            while (digit(i))
                ++i;
            joined = true;
        }
        if (joined)
            visit(start, i);
    }
}

// Right to left when the first strong character is right to left; left to right otherwise,
// also when there is no strong character.
UBiDiLevel paragraph_level(const QString& text)
{
    return ubidi_getBaseDirection(icu_chars(text), icu_length(text)) == UBIDI_RTL ? 1 : 0;
}

// Isolate initiator and pop, put around a run of joined numbers for the algorithm only.
constexpr char16_t left_to_right_isolate = 0x2066;
constexpr char16_t pop_directional_isolate = 0x2069;

// One line of text (no line break inside) with its levels resolved, reordered in whole or in
// parts. The algorithm sees the line without the marks that belong to a character, and with
// every run of joined numbers isolated; the marks come back after their character, so they
// stay where the drawing expects them, and the isolates are not written. Falls back to the
// logical text if ICU cannot help, so preparing never fails.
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

    // The text must outlive every later call of visual(), which is called with the ranges
    // whose starts are given (a mark at the start of a range stands for itself there).
    void set_text(const QString& text, UBiDiLevel level, const std::vector<int>& range_starts = {0})
    {
        text_ = &text;
        seen_.clear();
        origin_.clear();
        first_seen_.assign(std::size_t(text.size()) + 1, 0);
        range_start_.assign(std::size_t(text.size()) + 1, false);
        for (int start : range_starts)
            range_start_[std::size_t(start)] = true;
        attached_.assign(std::size_t(text.size()) + 1, false);
        for (qsizetype i = 0; i < text.size(); ++i)
            attached_[std::size_t(i)] = !range_start_[std::size_t(i)] && is_attached_mark(text, i);

        isolated_start_.assign(std::size_t(text.size()), false);
        isolated_end_.assign(std::size_t(text.size()), false);
        for_each_joined_number(text, [this](qsizetype start, qsizetype end) {
            isolated_start_[std::size_t(start)] = true;
            isolated_end_[std::size_t(end - 1)] = true;
        });
        seen_.reserve(text.size() + 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            first_seen_[std::size_t(i)] = int(seen_.size());
            if (isolated_start_[std::size_t(i)])
                add_seen(left_to_right_isolate, -1);
            if (attached(i)) {
                if (text[i].isHighSurrogate() && i + 1 < text.size()) {
                    ++i;  // both halves of the mark stay out
                    first_seen_[std::size_t(i)] = int(seen_.size());
                }
                continue;
            }
            add_seen(text[i], int(i));
            if (isolated_end_[std::size_t(i)])
                add_seen(pop_directional_isolate, -1);
        }
        first_seen_[std::size_t(text.size())] = int(seen_.size());

        UErrorCode status = U_ZERO_ERROR;
        if (paragraph_ && line_)
            ubidi_setPara(paragraph_, icu_chars(seen_), icu_length(seen_), level, nullptr, &status);
        resolved_ = paragraph_ && line_ && U_SUCCESS(status);
    }

    // Visual order of the logical range [start, limit) of the text.
    QString visual(int start, int limit)
    {
        const auto logical = [&] { return text_->mid(start, limit - start); };
        if (start >= limit || !resolved_)
            return logical();
        const int seen_start = first_seen_[std::size_t(start)];
        const int seen_limit = first_seen_[std::size_t(limit)];
        if (seen_start >= seen_limit)
            return logical();
        UErrorCode status = U_ZERO_ERROR;
        UBiDi* source = paragraph_;
        if (seen_start != 0 || seen_limit != seen_.size()) {
            ubidi_setLine(paragraph_, seen_start, seen_limit, line_, &status);
            source = line_;
        }
        const int32_t runs = U_SUCCESS(status) ? ubidi_countRuns(source, &status) : 0;
        if (U_FAILURE(status))
            return logical();

        QString result;
        result.reserve(limit - start);
        for (int32_t run = 0; run < runs; ++run) {
            int32_t run_start = 0;
            int32_t length = 0;
            const bool right_to_left =
                ubidi_getVisualRun(source, run, &run_start, &length) == UBIDI_RTL;
            run_start += seen_start;
            if (!right_to_left) {
                for (int32_t i = run_start; i < run_start + length; ++i)
                    write(result, i, 1, false);
                continue;
            }
            // Backwards by code point, mirrored.
            for (int32_t i = run_start + length - 1; i >= run_start; --i) {
                if (seen_[i].isLowSurrogate() && i > run_start && seen_[i - 1].isHighSurrogate()) {
                    --i;
                    write(result, i, 2, true);
                } else {
                    write(result, i, 1, true);
                }
            }
        }
        return result;
    }

private:
    void add_seen(QChar c, int origin)
    {
        seen_.append(c);
        origin_.push_back(origin);
    }

    // The character at seen_[i] (units code units) with the marks that belong to it.
    void write(QString& result, int32_t i, int units, bool mirrored)
    {
        const int origin = origin_[std::size_t(i)];
        if (origin < 0)
            return;  // an isolate of ours
        char32_t c = seen_[i].unicode();
        if (units == 2)
            c = QChar::surrogateToUcs4(seen_[i], seen_[i + 1]);
        if (mirrored)
            c = static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c)));
        if (QChar::requiresSurrogates(c)) {
            result.append(QChar(QChar::highSurrogate(c)));
            result.append(QChar(QChar::lowSurrogate(c)));
        } else {
            result.append(QChar(char16_t(c)));
        }
        qsizetype end = origin + units;
        while (end < text_->size() && attached(end))
            end += (*text_)[end].isHighSurrogate() && end + 1 < text_->size() ? 2 : 1;
        if (end > origin + units)
            result.append(QStringView(*text_).mid(origin + units, end - origin - units));
    }

    bool attached(qsizetype i) const { return attached_[std::size_t(i)]; }

    UBiDi* paragraph_ = nullptr;
    UBiDi* line_ = nullptr;
    const QString* text_ = nullptr;
    QString seen_;                 // what the algorithm sees
    std::vector<int> origin_;      // for each unit seen, its index in the text; -1: an isolate
    std::vector<int> first_seen_;  // for each index of the text (and its end), the first unit seen
    std::vector<bool> range_start_;     // for each index of the text, whether a range starts there
    std::vector<bool> attached_;        // for each index of the text, whether a mark belongs there
    std::vector<bool> isolated_start_;  // whether an isolated run of numbers starts / ends there
    std::vector<bool> isolated_end_;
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
        while (chunk_end != -1 && chunk_end < text.size() &&
               !(finder.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
            chunk_end = finder.toNextBoundary();
        if (chunk_end == -1 || chunk_end > text.size())
            chunk_end = text.size();

        const int core_end = end_without_spaces(text, chunk_start, chunk_end);
        const qreal core =
            core_end > chunk_start ? width(text.mid(chunk_start, core_end - chunk_start)) : 0;
        const qreal spaces =
            chunk_end > core_end ? width(text.mid(core_end, chunk_end - core_end)) : 0;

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

}  // namespace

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

QString isolate_numbers(const QString& text)
{
    // Most texts of a workbook's cells (names, areas, descriptions) hold no "-" or "/", so no
    // joined number: they are told apart with one quick scan, before any character's direction
    // is looked up.
    if (!text.contains(QLatin1Char('-')) && !text.contains(QLatin1Char('/')))
        return text;
    const bool right_to_left = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const QChar::Direction direction = c.direction();
        return direction == QChar::DirR || direction == QChar::DirAL;
    });
    if (!right_to_left)
        return text;
    QString result;
    qsizetype copied = 0;
    for_each_joined_number(text, [&](qsizetype start, qsizetype end) {
        result += QStringView(text).mid(copied, start - copied);
        result += QChar(left_to_right_isolate);
        result += QStringView(text).mid(start, end - start);
        result += QChar(pop_directional_isolate);
        copied = end;
    });
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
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
        std::vector<int> starts;
        for (const Range& part : parts)
            starts.push_back(part.first);
        bidi.set_text(line, level, starts);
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

}  // namespace persian_text
