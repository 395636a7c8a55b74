#pragma once

#include <QStringList>

class QLayout;

// Everything a layout shows, in the layout's order, one line per widget, indented by depth:
// the widget's class and object name; a label's text, alignment and wrapping; a combo box's
// entry; a spin box's value and text; a text box's text, placeholder, font and whether it can
// undo; then its accessible name, visibility, place and size. Nested layouts follow their
// widget; spacers are "stretch". Two layouts built differently that give the same lines look
// and behave alike.
QStringList shown_layout(const QLayout* layout);
