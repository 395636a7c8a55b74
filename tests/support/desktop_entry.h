#pragma once

#include <QString>
#include <QStringList>

// Reading a desktop menu entry as the desktop does, for the tests of the shipped entries.
namespace desktop_entry {

// A desktop entry's string value with its escapes (\s, \\, ...) undone.
QString string_value(const QString& value);

// A desktop entry's Exec value as its arguments: string escapes first, then the quoting of
// arguments, then %% as a literal percent sign.
QStringList exec_arguments(const QString& value);

// The raw value of the key in the desktop entry file.
QString entry_value(const QString& path, const QString& key);

}  // namespace desktop_entry
