#pragma once

#include <QString>

class QLabel;
class QWidget;

// Gives a widget (or action, menu, layout) its member name as object name, so tests and tools
// find it by the name the code uses.
template <typename Object>
Object* named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A caption as a screen reader says it: the text of the label beside a field without the colon
// and the spaces around it ("کد پرسنلی:" is said "کد پرسنلی").
QString caption_text(const QString& caption);

// Gives an input, a box, a total or a value label its caption as accessible name. Without a
// name of its own, Qt names a widget inside a group box after the box's title (so every field
// of a box is announced alike), a combo box after its current entry and a label after the
// value it shows. A date field passes the name on to its line, which is what a screen reader
// reaches; a label keeps the value it shows readable, as its accessible description.
void set_caption(QWidget* widget, const QString& caption);

template <typename Widget>
Widget* captioned(Widget* widget, const QString& caption)
{
    set_caption(widget, caption);
    return widget;
}

// Makes the label the caption of the field: the field takes the label's text as accessible name
// (as captioned does), and the label becomes the field's buddy. A screen reader on Linux learns
// a combo box's caption only through that link: Qt names a combo box there after its entry.
QLabel* caption_for(QLabel* label, QWidget* field);
