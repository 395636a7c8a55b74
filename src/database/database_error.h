#pragma once

#include <QString>

#include <stdexcept>

// A failure of the store: carries the database's own text, so a window can show it
// after its fixed prefix and look for "UNIQUE" in it.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text)
    {}

    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// A write refused because its date lies in a month the site office has closed: not a fault of
// the program but a rule the user meets, so windows show it as a warning rather than a failure.
class MonthClosedError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};
