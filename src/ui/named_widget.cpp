/*
 * Turns a widget lookup that did not find exactly one match into a logged, thrown error.
 */
#include "ui/named_widget.h"

#include <QDebug>

#include <stdexcept>

void named_widget::fail(const QObject& parent, const QString& name, const char* type,
                        qsizetype found)
{
    // With found 0 the text reads: QMainWindow has no QLabel named "x", not one; with 2 it says
    // "has 2".
    const QString text = QString::fromLatin1(parent.metaObject()->className()) +
                         QStringLiteral(" has ") +
                         (found == 0 ? QStringLiteral("no") : QString::number(found)) +
                         QLatin1Char(' ') + QString::fromLatin1(type) +
                         QStringLiteral(" named \"") + name + QStringLiteral("\", not one");
    qCritical().noquote() << text;
    throw std::logic_error(text.toStdString());
}
