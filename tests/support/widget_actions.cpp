#include "support/widget_actions.h"

#include "support/program_folder.h"

#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

void click_row(QTableWidget* table, int row)
{
    QTableWidgetItem* item = table->item(row, 0);
    if (!item)
        qFatal("click_row: no row %d", row);
    table->scrollToItem(item);
    const QRect cell = table->visualItemRect(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

QStringList column_texts(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, column);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

QList<int> selected_rows(const QTableWidget* table)
{
    QList<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QVariantList> table_rows(const TestProgramFolder& folder, const QString& table)
{
    QList<QVariantList> rows;
    for (const Row& record : folder.query("SELECT * FROM " + table + " ORDER BY id")) {
        QVariantList values;
        for (int i = 0; i < record.count(); ++i)
            values.append(record.value(i));
        rows.append(values);
    }
    return rows;
}

QStringList table_names(const TestProgramFolder& folder)
{
    QStringList names;
    for (const Row& record :
         folder.query("SELECT name FROM sqlite_master WHERE type = 'table'"
                      " AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        names.append(record.value(0).toString());
    return names;
}

QList<HostileText> hostile_texts()
{
    QString long_text;
    while (long_text.size() < 10000)
        long_text += QStringLiteral("نام\u200Cخانوادگی طولانی ");
    long_text.truncate(10000);
    long_text[long_text.size() - 1] = QLatin1Char('x');  // no trailing space to trim

    return {
        {"quotes", QStringLiteral("O'Brien \"the\" `quoted` ''")},
        {"sql", QStringLiteral("'); DROP TABLE personnel;--")},
        {"wildcards", QStringLiteral("100% _a_ %_%")},
        {"backslashes", QStringLiteral("C:\\path\\to\\ \\n \\\\")},
        {"direction marks", QStringLiteral("\u200Fعلی\u200E abc \u200Fرضا\u200E")},
        {"zero-width non-joiner", QStringLiteral("می\u200Cروم \u200C")},
        {"emoji", QStringLiteral("👷\u200D♂️ 🏗️ 😀")},
        {"10,000 characters", long_text},
    };
}
