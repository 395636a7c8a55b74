#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A workbook read back by an independent reader: the system Python's openpyxl dumps sheets,
// cells (value, type, font, alignment, borders, fill), merges, row heights, column widths and
// print settings as JSON. Throws std::runtime_error when the file cannot be read.
QJsonObject dump_xlsx(const QString& path);

// The first sheet of the dump.
QJsonObject first_sheet(const QString& path);

// One cell of a dumped sheet ("A1"); an empty object when the cell holds nothing.
QJsonObject cell(const QJsonObject& sheet, const QString& coordinate);

// The print set-up that every report sheet shares, as "name: value" lines read from a dumped
// sheet: orientation, paper, fitting, margins and centring. Compared with
// report_page_setup(), a difference names the setting.
QStringList page_setup(const QJsonObject& sheet);
// A4 landscape, one page wide and as many tall as needed, margins 0.3 / 0.5 / 0.2 inch,
// centred horizontally.
QStringList report_page_setup();

// The text of one section ("left", "center", "right") of the dumped page footer or header.
QString footer_text(const QJsonObject& sheet, const QString& section);
QString header_text(const QJsonObject& sheet, const QString& section);
