#pragma once

#include <QList>
#include <QSqlRecord>

#include <optional>

// One result row of a store query: values by the select list's column names
// (aliases included) and by position from 0, exactly as SQLite stored them.
using Row = QSqlRecord;
using Rows = QList<QSqlRecord>;
using OptionalRow = std::optional<QSqlRecord>;
