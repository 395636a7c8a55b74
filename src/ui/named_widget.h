#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Finds a window's widget (or action, menu, layout) by the object name named() gave it, for the
// tests, the benchmarks and the tools, which reach a window only from outside: the window keeps
// its widgets to itself.
namespace named_widget {

// Says which lookup failed (on standard error) and throws std::logic_error with the same text:
// a test that looks for a widget the window does not have fails there, loudly, rather than
// running on with a null pointer.
[[noreturn]] void fail(const QObject& parent, const QString& name, const char* wanted,
                       qsizetype found);

}  // namespace named_widget

// The one W among the descendants of parent that is named `name`; fails when there is none or
// more than one. Only W's count: a date field named "date_edit" holds a line named "date_edit"
// too, and each is found by its own type.
template <typename W>
W* widget(const QObject& parent, const QString& name)
{
    const QList<W*> found = parent.findChildren<W*>(name);
    if (found.size() != 1)
        named_widget::fail(parent, name, W::staticMetaObject.className(), found.size());
    return found.first();
}

template <typename W>
W* widget(const QObject& parent, const char* name)
{
    return widget<W>(parent, QString::fromLatin1(name));
}
