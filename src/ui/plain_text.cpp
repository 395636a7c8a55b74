/*
 * Copies a text box's raw text and turns Qt's separators into ordinary line breaks.
 */
#include "ui/plain_text.h"

#include <QTextDocument>
#include <QTextEdit>

QString plain_text(const QTextEdit* edit)
{
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}
