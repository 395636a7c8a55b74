/*
 * Builds the window for managing work areas: a title, a form with name, description and an active
 * tick, a row of buttons and a table of areas, stacked from top to bottom. setup_ui creates each
 * widget, keeps a pointer to it in a member and hands it to the layout. Nothing is connected here
 * and the table starts with no rows, so behaviour and data have to be added after setup_ui has
 * run.
 */
#include "ui/work_area_ui.h"

#include "ui/named.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void WorkAreaUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("مدیریت نواحی فعالیت");
    window->setWindowTitle(title);
    window->resize(900, 600);

    // The layout installs itself on central, so widgets added to it, directly or through a nested
    // row, become children of central and are destroyed with it. The member pointers own nothing.
    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    title_label = named(new QLabel(title), "title_label");
    layout->addWidget(title_label);

    auto* name_row = new QHBoxLayout();
    area_name_label = named(new QLabel(QStringLiteral("نام ناحیه:")), "area_name_label");
    area_name = named(new QLineEdit(), "area_name");
    area_name->setPlaceholderText(QStringLiteral("مثلاً: ساختمان اداری"));
    name_row->addWidget(caption_for(area_name_label, area_name));
    name_row->addWidget(area_name);
    // The row has no parent widget until this call; here its label and field are handed to
    // central.
    layout->addLayout(name_row);

    description_label = named(new QLabel(QStringLiteral("توضیحات:")), "description_label");
    description = named(new QPlainTextEdit(), "description");
    layout->addWidget(caption_for(description_label, description));
    description->setMaximumHeight(80);
    description->setPlaceholderText(QStringLiteral("توضیحات مربوط به ناحیه را وارد کنید..."));
    layout->addWidget(description);

    is_active = named(new QCheckBox(QStringLiteral("ناحیه فعال است")), "is_active");
    // The box starts ticked, so an area entered in the form counts as active unless the user
    // clears it.
    is_active->setChecked(true);
    layout->addWidget(is_active);

    auto* buttons = new QHBoxLayout();
    add_button = named(new QPushButton(QStringLiteral("افزودن")), "add_button");
    edit_button = named(new QPushButton(QStringLiteral("ویرایش")), "edit_button");
    delete_button = named(new QPushButton(QStringLiteral("غیرفعال کردن")), "delete_button");
    clear_button = named(new QPushButton(QStringLiteral("پاک کردن فرم")), "clear_button");
    refresh_button = named(new QPushButton(QStringLiteral("تازه سازی")), "refresh_button");
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    // The order in this list is the order of the buttons in the row.
    for (QPushButton* button :
         {add_button, edit_button, delete_button, clear_button, refresh_button, close_button})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // Cells keep Qt's default edit triggers: they can be edited in place, but nothing
    // stores such an edit and the next reload replaces it.
    // The list is what the window is for: it is named after the window.
    areas_table = captioned(named(new QTableWidget(0, 4), "areas_table"), title);
    // The labels fix the column order that the resize modes below refer to by number, so the two
    // have to change together.
    areas_table->setHorizontalHeaderLabels({QStringLiteral("شناسه"), QStringLiteral("نام ناحیه"),
                                            QStringLiteral("توضیحات"), QStringLiteral("وضعیت")});
    // Columns 0 and 3 are as wide as their contents; 1 and 2 share what is left. With 880 pixels
    // and contents of 60 and 100, each of the two gets 360.
    QHeaderView* header = areas_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // A click selects a whole row, and one row at most, so a selection stands for a single area.
    areas_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    areas_table->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(areas_table);

    window->setCentralWidget(central);
}
