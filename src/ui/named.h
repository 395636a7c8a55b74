#pragma once

#include <QString>

// Gives a widget (or action, menu, layout) its member name as object name, so tests and tools
// find it by the name the code uses.
template <typename Object>
Object* named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
