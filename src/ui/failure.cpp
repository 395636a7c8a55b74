#include "ui/failure.h"

#include "database/database_error.h"
#include "ui/dialogs.h"
#include "ui/titles.h"

namespace failure {

QString text_of(const std::exception& error)
{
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
    return text_of(error).toUpper().contains(QStringLiteral("UNIQUE"));
}

void show_save_failure(QWidget* parent, const std::exception& error,
                       const QString& duplicate_title, const QString& duplicate_text,
                       const QString& prefix)
{
    if (is_unique_violation(error))
        dialogs::warning(parent, duplicate_title, duplicate_text);
    else
        dialogs::critical(parent, titles::error, describe(prefix, QStringLiteral("\n"), error));
}

bool attempt(QWidget* parent, const QString& fixed_text, const QString& separator,
             const std::function<void()>& action)
{
    return attempt(parent, titles::error, fixed_text, separator, action);
}

bool attempt(QWidget* parent, const QString& title, const QString& fixed_text,
             const QString& separator, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        dialogs::critical(parent, title, describe(fixed_text, separator, error));
    } catch (...) {
        dialogs::critical(parent, title, fixed_text + separator + QStringLiteral("خطای ناشناخته"));
    }
    return false;
}

bool guard(QWidget* parent, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        dialogs::critical(parent, titles::error, text_of(error));
    } catch (...) {
        dialogs::critical(parent, titles::error, QStringLiteral("خطای ناشناخته"));
    }
    return false;
}

} // namespace failure
