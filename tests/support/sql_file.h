#pragma once

#include <QString>

// Statements on a database file through a connection of the test's own, outside the store:
// to arrange a file the program is to find, and to read back what it wrote.
namespace sql_file {

// Runs the statements in order; returns the first value of the last row of the last
// statement, or the failure's text after "!".
QString sql_value(const QString& database, const QString& sql);

}  // namespace sql_file
