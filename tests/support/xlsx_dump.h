#pragma once

#include <QJsonObject>
#include <QString>

// A workbook read back by an independent reader: the system Python's openpyxl dumps sheets,
// cells (value, type, font, alignment, borders, fill), merges, row heights, column widths and
// print settings as JSON. Throws std::runtime_error when the file cannot be read.
QJsonObject dump_xlsx(const QString& path);

// The first sheet of the dump.
QJsonObject first_sheet(const QString& path);

// One cell of a dumped sheet ("A1"); an empty object when the cell holds nothing.
QJsonObject cell(const QJsonObject& sheet, const QString& coordinate);
