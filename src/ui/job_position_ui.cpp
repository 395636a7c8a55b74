/*
 * Builds the whole widget tree of the positions window and leaves each widget in a public pointer
 * of JobPositionUI for the form that holds it. It connects no signals and loads no rows, so the
 * table starts with three columns and no data. Most widgets are created without a parent and get
 * one when their layout comes under central_widget, which the window owns at the end. The pointers
 * are null until setup_ui has run.
 */
#include "ui/job_position_ui.h"

#include "ui/named.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void JobPositionUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("مدیریت سمتها و تخصصها");
    window->setWindowTitle(title);
    window->resize(800, 550);

    central_widget = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central_widget);

    info_group = named(new QGroupBox(QStringLiteral("اطلاعات سمت / تخصص")), "info_group");
    auto* info_layout = new QVBoxLayout(info_group);
    auto* name_row = new QHBoxLayout();
    name_label = named(new QLabel(QStringLiteral(" سمت / تخصص:")), "name_label");
    name_input = named(new QLineEdit(), "name_input");
    name_input->setPlaceholderText(QStringLiteral("مثلاً برقکار"));
    name_row->addWidget(caption_for(name_label, name_input));
    name_row->addWidget(name_input);
    info_layout->addLayout(name_row);
    description_label = named(new QLabel(QStringLiteral("توضیحات:")), "description_label");
    description_input = named(new QPlainTextEdit(), "description_input");
    info_layout->addWidget(caption_for(description_label, description_input));
    // The cap keeps a long description from growing the group; further text scrolls inside the
    // box.
    description_input->setMaximumHeight(80);
    info_layout->addWidget(description_input);
    layout->addWidget(info_group);

    auto* buttons = new QHBoxLayout();
    add_button = named(new QPushButton(QStringLiteral("افزودن")), "add_button");
    edit_button = named(new QPushButton(QStringLiteral("ویرایش")), "edit_button");
    delete_button = named(new QPushButton(QStringLiteral("حذف")), "delete_button");
    clear_button = named(new QPushButton(QStringLiteral("پاک کردن")), "clear_button");
    for (QPushButton* button : {add_button, edit_button, delete_button, clear_button})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // The list is what the window is for: it is named after the window.
    table = captioned(named(new QTableWidget(0, 3), "table"), title);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("شناسه"), QStringLiteral(" سمت / تخصص"), QStringLiteral("توضیحات")});
    QHeaderView* header = table->horizontalHeader();
    // The first two columns follow their contents and the description stretches over the width
    // left, so the columns fill the table.
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    // One click picks a whole row and at most one row is selected, so a selection stands for a
    // single position. Cells cannot be typed into.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table takes the height the window gains; the inputs keep theirs.
    layout->addWidget(table, 1);

    window->setCentralWidget(central_widget);
}
