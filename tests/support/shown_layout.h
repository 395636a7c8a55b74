#pragma once

#include <QStringList>

class QLayout;
class QWidget;

// Everything a layout shows, in the layout's order, one line per widget, indented by depth:
// the widget's class and object name; a label's text, alignment and wrapping; a combo box's
// entry; a spin box's value and text; a text box's text, placeholder, font, whether it can
// undo and how far it is scrolled; then its accessible name, visibility, place and size. Nested
// layouts follow their widget; spacers are "stretch". Two layouts built differently that give the
// same lines look and behave alike.
QStringList shown_layout(const QLayout* layout);

// The widgets the Tab key reaches in the window, in order, as class and object name.
QStringList tab_chain(QWidget* window);
