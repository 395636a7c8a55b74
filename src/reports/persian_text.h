#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Persian text made ready for a PDF builder that places characters left to right in the
// order it receives them: Arabic-script letters are shaped into their presentation forms and
// every line is reordered into visual order by the bidirectional algorithm.
namespace persian_text {

// Any value in, a text in visual order out. Null gives the empty text; an integer its
// decimal digits. Shaping turns every Arabic-script letter into its contextual presentation
// form (lam + alef into the ligature); everything else passes unchanged and breaks joining.
// One paragraph direction for the whole text comes from its first strong character (left to
// right when there is none); each line between line breaks is then reordered by itself, the
// breaks keeping their places, with mirrored characters mirrored in right-to-left runs.
// Never fails.
QString prepare_text(const QVariant& value);

// Width of a run of shaped text in logical order (advances add up, so order does not matter).
using WidthFunction = std::function<qreal(const QString&)>;

// The same preparation for a paragraph laid out in lines no wider than max_width: the logical
// text is shaped, its levels resolved over each whole line of the text, then broken at line
// break opportunities (inside a word only when the word alone is too wide) and each resulting
// line is reordered by itself. The lines come first to last, so a right-to-left sentence
// starts on the first line. Line breaks in the text always end a line; spaces at a soft break
// are dropped. An empty text gives no line.
QStringList prepare_lines(const QString& text, const WidthFunction& width, qreal max_width);

// The text in logical order with every run of digits joined by "-" or "/" (a date such as
// 2026-09-04 or 1405/06/13) wrapped in a left-to-right isolate, when the text holds a
// right-to-left letter; any other text comes back unchanged. For a program that lays the text
// out itself (a spreadsheet), so that the date reads as written inside a Persian sentence.
QString isolate_numbers(const QString& text);

// The same line breaking for a text drawn as it is: no shaping, no reordering.
QStringList break_lines(const QString& text, const WidthFunction& width, qreal max_width);

}  // namespace persian_text
