/*
 * Acts on widgets as a user would and reads tables, combo boxes and database tables back as plain
 * lists, so that tests can compare them in one go. The database helpers go through the test
 * folder's query.
 */
#include "support/widget_actions.h"

#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

void click_row(QTableWidget* table, int row)
{
    // Column 0 must hold an item; without one the whole test program is ended, since a click
    // elsewhere would only give a confusing failure later.
    QTableWidgetItem* item = table->item(row, 0);
    if (!item)
        qFatal("click_row: no row %d", row);
    // Scrolling comes before the rectangle is taken: the rectangle is in viewport coordinates, and
    // that of a row out of view would put the click outside the viewport.
    table->scrollToItem(item);
    const QRect cell = table->visualItemRect(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

QStringList column_texts(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, column);
        // A cell without an item gives an empty text, so the list has one entry per row and its
        // indexes match the table's.
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

QStringList combo_texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QList<int> selected_rows(const QTableWidget* table)
{
    QList<int> rows;
    // selectedRows lists only rows selected in full, in no promised order, hence the sort below.
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QVariantList> table_rows(const TestProgramFolder& folder, const QString& table)
{
    QList<QVariantList> rows;
    // A table name cannot be bound as a parameter, so it is joined into the statement. The table
    // needs an id column, which makes the order repeatable.
    for (const Row& record : folder.query("SELECT * FROM " + table + " ORDER BY id"))
        rows.append(field_values(record));
    return rows;
}

QStringList table_names(const TestProgramFolder& folder)
{
    QStringList names;
    // Names that start with sqlite_ belong to SQLite itself, such as sqlite_sequence, and are left
    // out.
    for (const Row& record : folder.query("SELECT name FROM sqlite_master WHERE type = 'table'"
                                          " AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        names.append(record.value(0).toString());
    return names;
}
