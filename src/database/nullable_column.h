#pragma once

#include "database/row.h"

#include <QString>

#include <optional>

// A column that may be null, read into a record's optional field: nothing for null (an absent
// column included), its value otherwise. An empty text or a 0 stays a value.
namespace nullable_column {

inline std::optional<QString> text(const Row& row, const char* column)
{
    return row.is_null(column) ? std::nullopt
                               : std::optional<QString>(row.value(column).toString());
}

inline std::optional<int> count(const Row& row, const char* column)
{
    return row.is_null(column) ? std::nullopt : std::optional<int>(row.value(column).toInt());
}

}  // namespace nullable_column
