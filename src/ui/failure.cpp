/*
 * Runs the actions of windows and turns whatever they throw into a message box and a false result.
 * The shorter overloads forward to the fuller ones, which reach run with the action and a lambda
 * that shows the failure. A failed save goes on to show_save_failure, which picks a warning for a
 * uniqueness violation and a critical box otherwise. A write refused for a closed month is caught
 * inside the action, before run can see it. Nothing is kept between calls.
 */
#include "ui/failure.h"

#include "database/database_error.h"
#include "ui/dialogs.h"
#include "ui/titles.h"

namespace failure {

QString text_of(const std::exception& error)
{
    // The pointer form of the cast gives null for any other type instead of throwing, so the code
    // falls through to what(), whose bytes are read as UTF-8.
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->text();
    return QString::fromUtf8(error.what());
}

QString describe(const QString& prefix, const QString& separator, const std::exception& error)
{
    return prefix + separator + text_of(error);
}

bool is_unique_violation(const std::exception& error)
{
    // Upper-casing first makes "unique constraint" match as well; the exception's type plays no
    // part.
    return text_of(error).toUpper().contains(QStringLiteral("UNIQUE"));
}

void show_save_failure(QWidget* parent, const std::exception& error, const QString& duplicate_title,
                       const QString& duplicate_text, const QString& prefix)
{
    // The lambda fits only the DuplicateText overload, so this call does not recurse; it ignores
    // the failure text it is given.
    show_save_failure(
        parent, error, duplicate_title, [&](const QString&) { return duplicate_text; }, prefix);
}

void show_save_failure(QWidget* parent, const std::exception& error, const QString& duplicate_title,
                       const DuplicateText& duplicate_text, const QString& prefix)
{
    if (is_unique_violation(error))
        dialogs::warning(parent, duplicate_title, duplicate_text(text_of(error)));
    else
        dialogs::critical(parent, titles::error, describe(prefix, line_break, error));
}

namespace {

const QString kUnknownFailure = QStringLiteral("خطای ناشناخته");

// Runs the action; a failure is handed to show: the exception, or nullptr when what was
// thrown is no std::exception.
bool run(const std::function<void()>& action,
         const std::function<void(const std::exception*)>& show)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // The pointer is good only while this handler runs, so show must not keep it.
        show(&error);
    } catch (...) {
        show(nullptr);
    }
    return false;
}

}  // namespace

bool attempt(QWidget* parent, const QString& fixed_text, const QString& separator,
             const std::function<void()>& action)
{
    return attempt(parent, titles::error, fixed_text, separator, action);
}

bool attempt(QWidget* parent, const QString& title, const QString& fixed_text,
             const QString& separator, const std::function<void()>& action)
{
    return run(action, [&](const std::exception* error) {
        dialogs::critical(parent, title,
                          error ? describe(fixed_text, separator, *error)
                                : fixed_text + separator + kUnknownFailure);
    });
}

bool attempt_dated_write(QWidget* parent, const QString& warning_title, const QString& fixed_text,
                         const QString& separator, const std::function<void()>& action)
{
    return attempt_dated_write(parent, warning_title, titles::error, fixed_text, separator, action);
}

bool attempt_dated_write(QWidget* parent, const QString& warning_title, const QString& title,
                         const QString& fixed_text, const QString& separator,
                         const std::function<void()>& action)
{
    // The refusal is caught first, before attempt sees it as one more DatabaseError.
    bool refused = false;
    // A refusal handled in the inner catch lets the wrapper return normally, so attempt reports
    // true for it; refused carries the difference out. Any other exception passes the inner catch
    // and gets attempt's critical box.
    const bool done = attempt(parent, title, fixed_text, separator, [&] {
        try {
            action();
        } catch (const MonthClosedError& refusal) {
            refused = true;
            dialogs::warning(parent, warning_title, refusal.text());
        }
    });
    return done && !refused;
}

bool guard(QWidget* parent, const std::function<void()>& action)
{
    return attempt(parent, QString(), QString(), action);
}

bool attempt_save(QWidget* parent, const QString& duplicate_title, const QString& duplicate_text,
                  const QString& prefix, const std::function<void()>& action)
{
    return attempt_save(
        parent, duplicate_title, [&](const QString&) { return duplicate_text; }, prefix, action);
}

bool attempt_save(QWidget* parent, const QString& duplicate_title,
                  const DuplicateText& duplicate_text, const QString& prefix,
                  const std::function<void()>& action)
{
    return run(action, [&](const std::exception* error) {
        // Without a std::exception there is no text to search for a uniqueness violation, so that
        // case goes straight to the critical box.
        if (error)
            show_save_failure(parent, *error, duplicate_title, duplicate_text, prefix);
        else
            dialogs::critical(parent, titles::error, prefix + line_break + kUnknownFailure);
    });
}

}  // namespace failure
