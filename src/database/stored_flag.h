#pragma once

#include <QVariant>

namespace stored_flag {

// A stored flag that counts as set only when it is exactly the integer 1: another number, a
// real, a text or a null is not set.
inline bool is_one(const QVariant& value)
{
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return false;
    return value.toLongLong() == 1;
}

}  // namespace stored_flag
