/*
 * Builds the widgets of the window and keeps pointers to those the form uses. Everything hangs
 * under one central widget, which the window owns, so the pointers are valid only as long as the
 * window lives. The table is created without rows; the form adds them and connects the buttons.
 */
#include "ui/month_close_ui.h"

#include "ui/named.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void MonthCloseUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("بستن ماه");
    window->setWindowTitle(title);
    window->resize(520, 640);

    auto* central = named(new QWidget(window), "central_widget");
    // The layout is installed on the central widget, so each widget added to it becomes that
    // widget's child and needs no delete.
    auto* layout = new QVBoxLayout(central);

    title_label = named(new QLabel(title), "title_label");
    layout->addWidget(title_label);
    hint_label = named(
        new QLabel(QStringLiteral(
            "ارقام ماه بسته (حضور و غیاب، پلن کاری و گزارش کار روزانه) تا باز شدن "
            "دوباره آن تغییر نمی‌کند؛ گزارش‌ها همچنان آن "
            "را "
            "نشان "
            "می‌دهند.")),
        "hint_label");
    hint_label->setWordWrap(true);
    layout->addWidget(hint_label);

    // The two columns and the header texts follow the order of the Column enum; a new column has
    // to be added in all three places.
    months_table = named(new QTableWidget(0, 2), "months_table");
    months_table->setAccessibleName(QStringLiteral("ماه‌ها"));
    months_table->setHorizontalHeaderLabels({QStringLiteral("ماه"), QStringLiteral("وضعیت")});
    months_table->horizontalHeader()->setSectionResizeMode(kMonth, QHeaderView::Stretch);
    months_table->horizontalHeader()->setSectionResizeMode(kState, QHeaderView::ResizeToContents);
    months_table->verticalHeader()->hide();
    months_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row, single selection is what the form's selected_row counts on: selectedRows reports
    // only rows selected in full, and the form uses just the first.
    months_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    months_table->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(months_table);

    auto* buttons = new QHBoxLayout();
    close_month_button = named(new QPushButton(QStringLiteral("بستن ماه")), "close_month_button");
    reopen_month_button =
        named(new QPushButton(QStringLiteral("باز کردن ماه")), "reopen_month_button");
    buttons->addWidget(close_month_button);
    buttons->addWidget(reopen_month_button);
    // The stretch takes the spare width, so the buttons keep their size at the leading edge.
    buttons->addStretch();
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
