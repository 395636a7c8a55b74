/*
 * Turns a built window into lines of text, so that two windows can be compared as string lists.
 * describe_layout walks a layout recursively and adds one line per widget or spacer to a shared
 * list, with widget_line writing the details. tab_chain is a separate walk along the focus chain
 * and needs no layout.
 */
#include "support/shown_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace {

void describe_layout(const QLayout* layout, QStringList& lines, int depth);

QString widget_line(const QWidget* shown)
{
    // The meta-object gives the run-time class, so a subclass with its own Q_OBJECT shows under
    // its own name although the pointer is a plain QWidget.
    QString line = QLatin1String(shown->metaObject()->className()) + u' ' + shown->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(shown))
        line += QStringLiteral(" \"%1\" align %2 wrap %3")
                    .arg(label->text())
                    .arg(int(label->alignment()))
                    .arg(label->wordWrap());
    if (const auto* combo = qobject_cast<const QComboBox*>(shown))
        line += QStringLiteral(" entry \"%1\"").arg(combo->currentText());
    if (const auto* spin = qobject_cast<const QSpinBox*>(shown))
        line += QStringLiteral(" value %1 \"%2\"").arg(spin->value()).arg(spin->text());
    if (const auto* box = qobject_cast<const QTextEdit*>(shown))
        line += QStringLiteral(" \"%1\" placeholder \"%2\" font %3 undo %4 scrolled %5")
                    .arg(box->toPlainText(), box->placeholderText(), box->font().toString())
                    .arg(box->document()->isUndoAvailable())
                    .arg(box->verticalScrollBar()->value());
    // The position is relative to the parent widget, and visibility is false until the window is
    // shown, so two layouts compare fairly only in the same state.
    line += QStringLiteral(" name \"%1\" visible %2 at %3,%4 size %5x%6")
                .arg(shown->accessibleName())
                .arg(shown->isVisible())
                .arg(shown->x())
                .arg(shown->y())
                .arg(shown->width())
                .arg(shown->height());
    return line;
}

void describe_layout(const QLayout* layout, QStringList& lines, int depth)
{
    const QString indent(depth * 2, u' ');
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // An item is a widget, a nested layout or a spacer. What is neither of the first two falls
        // through to "stretch".
        if (const QWidget* shown = item->widget()) {
            lines.append(indent + widget_line(shown));
            // Only children managed by the widget's own layout are followed; the inner parts of a
            // widget without a layout get no lines.
            if (shown->layout())
                describe_layout(shown->layout(), lines, depth + 1);
        } else if (item->layout()) {
            describe_layout(item->layout(), lines, depth + 1);
        } else {
            lines.append(indent + QStringLiteral("stretch"));
        }
    }
}

}  // namespace

QStringList tab_chain(QWidget* window)
{
    QStringList chain;
    QWidget* shown = window;
    // The focus chain is a ring, so the walk starts at the window, looks at it too, and ends on
    // coming back to it.
    do {
        // The TabFocus bit is also set in StrongFocus and WheelFocus. A widget with a focus proxy
        // hands its focus on, so it is left out and the proxy is listed at its own place.
        if ((shown->focusPolicy() & Qt::TabFocus) && !shown->focusProxy())
            chain.append(QLatin1String(shown->metaObject()->className()) + u' ' +
                         shown->objectName());
        shown = shown->nextInFocusChain();
    } while (shown != window);
    return chain;
}

QStringList shown_layout(const QLayout* layout)
{
    QStringList lines;
    describe_layout(layout, lines, 0);
    return lines;
}
