#pragma once

#include "database/row.h"

#include <QString>

#include <optional>

// A column that may be null, read into a record's optional field: nothing for null (an absent
// column included), its value otherwise. A 0 stays a value. (A text column: Row::optional_text.)
namespace nullable_column {

inline std::optional<int> count(const Row& row, const char* column)
{
    const int index = row.index_of(column);
    return row.is_null(index) ? std::nullopt : std::optional<int>(row.value(index).toInt());
}

}  // namespace nullable_column
