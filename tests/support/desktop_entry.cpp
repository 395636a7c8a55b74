/*
 * Undoes the two layers of escaping in a desktop entry. entry_value() fetches the raw text of a
 * key, string_value() removes the string escapes, and exec_arguments() applies that first and then
 * splits the result into arguments.
 */
#include "support/desktop_entry.h"

#include <QFile>

namespace desktop_entry {

QString string_value(const QString& value)
{
    QString text;
    // A backslash at the very end has nothing to escape and is kept.
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += next == QLatin1Char('s') ? QStringLiteral(" ") : QString(next);
        } else {
            text += value[i];
        }
    }
    return text;
}

QStringList exec_arguments(const QString& value)
{
    const QString text = string_value(value);
    QStringList arguments;
    QString current;
    bool quoted = false;
    // Tells an empty quoted argument from no argument: a "" b gives three arguments, while several
    // spaces in a row add none.
    bool started = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // This is the second layer: four backslashes inside quotes in the file are two after
        // string_value() and one here.
        if (quoted && c == QLatin1Char('\\') && i + 1 < text.size()) {
            current += text[++i];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            started = true;
        } else if (!quoted && c == QLatin1Char(' ')) {
            if (started)
                arguments.append(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments.append(current);
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

// Takes the first line that begins with the key and an equals sign, whichever group it is in. Name
// does not match a line with Name[fa]=.
QString entry_value(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QString();
}

}  // namespace desktop_entry
