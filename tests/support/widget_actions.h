#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QTableWidget;
class TestProgramFolder;

// Clicks the first cell of the row, as a user picks a row of a table (the table's window
// should be shown, so that the cell has a place on the screen).
void click_row(QTableWidget* table, int row);

// The texts of one column, top to bottom.
QStringList column_texts(const QTableWidget* table, int column);

// The texts of a combo box's entries, in order.
QStringList combo_texts(const QComboBox* combo);

// The rows of the table that are selected, in order.
QList<int> selected_rows(const QTableWidget* table);

// Every row of a database table, by id, each as the list of its values.
QList<QVariantList> table_rows(const TestProgramFolder& folder, const QString& table);

// Names of the program's tables, sorted.
QStringList table_names(const TestProgramFolder& folder);
