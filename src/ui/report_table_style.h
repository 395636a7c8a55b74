#pragma once

class QTableWidget;

// The look the report windows give their tables: rows 32 high, a header at least 35 high in a
// bold 10-point font.
namespace report_table_style {

void apply(QTableWidget* table);

}  // namespace report_table_style
