#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace failure {

// The failure's own text (a DatabaseError's database text, any other exception's message).
QString text_of(const std::exception& error);

// The text shown for a failure: a fixed prefix, the separator (a line break or an empty
// line, as each window says), then the failure's own text.
QString describe(const QString& prefix, const QString& separator, const std::exception& error);

// True for a violated uniqueness rule of the database: the word UNIQUE anywhere in the
// failure's text, whatever its case.
bool is_unique_violation(const std::exception& error);

// The warning text of a uniqueness violation, chosen by the failure's own text: a register
// with several unique columns tells them apart by the column the database names in it.
using DuplicateText = std::function<QString(const QString& failure_text)>;

// Shows a failed save of a register: a uniqueness violation as a warning with its own title and
// text, any other failure as a critical box "خطا" with the prefix, a line break and its text.
void show_save_failure(QWidget* parent, const std::exception& error, const QString& duplicate_title,
                       const QString& duplicate_text, const QString& prefix);
void show_save_failure(QWidget* parent, const std::exception& error, const QString& duplicate_title,
                       const DuplicateText& duplicate_text, const QString& prefix);

// The separators between a fixed text and the failure's own text.
inline const QString line_break = QStringLiteral("\n");
inline const QString empty_line = QStringLiteral("\n\n");

// Runs a user action that can fail. On failure shows the critical box "خطا" with the fixed
// text, the separator and the failure's own text; no exception ever reaches Qt's event loop.
// Returns whether the action succeeded.
bool attempt(QWidget* parent, const QString& fixed_text, const QString& separator,
             const std::function<void()>& action);
// The same with the critical box under a title of the window's own.
bool attempt(QWidget* parent, const QString& title, const QString& fixed_text,
             const QString& separator, const std::function<void()>& action);

// As attempt, for a write of dated figures: when the store refuses it because its date lies in
// a closed month, the refusal is shown alone as a warning under warning_title (the title the
// window gives its other warnings of the action) instead of as a failure. The window's input
// is the user's to keep: nothing of it is touched either way.
bool attempt_dated_write(QWidget* parent, const QString& warning_title, const QString& fixed_text,
                         const QString& separator, const std::function<void()>& action);
bool attempt_dated_write(QWidget* parent, const QString& warning_title, const QString& title,
                         const QString& fixed_text, const QString& separator,
                         const std::function<void()>& action);

// As attempt with neither fixed text nor separator: the critical box "خطا" shows the
// failure's own text alone.
bool guard(QWidget* parent, const std::function<void()>& action);

// Runs the save of a register entry; a failure is shown as show_save_failure shows it.
// Returns whether the save succeeded.
bool attempt_save(QWidget* parent, const QString& duplicate_title, const QString& duplicate_text,
                  const QString& prefix, const std::function<void()>& action);
bool attempt_save(QWidget* parent, const QString& duplicate_title,
                  const DuplicateText& duplicate_text, const QString& prefix,
                  const std::function<void()>& action);

}  // namespace failure
