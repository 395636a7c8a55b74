/*
 * Gives a report's table its row height and header look.
 */
#include "ui/report_table_style.h"

#include <QHeaderView>
#include <QTableWidget>

namespace report_table_style {

void apply(QTableWidget* table)
{
    table->verticalHeader()->setDefaultSectionSize(32);
    QHeaderView* header = table->horizontalHeader();
    header->setMinimumHeight(35);
    // Works on a copy of the header's font, so the family stays and only weight and size change.
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(10);
    header->setFont(font);
}

}  // namespace report_table_style
