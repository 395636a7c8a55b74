/*
 * Builds the window from top to bottom: a grid of captioned inputs, a row of buttons and the
 * table. Most widgets are created without a parent and get one from the layout they are put into,
 * so a new one has to be added to a layout too. No signals are connected here; PersonnelForm calls
 * setup_ui first in its constructor and then fills the position list and the table.
 */
#include "ui/personnel_ui.h"

#include "ui/remembered_size_delegate.h"

#include "ui/named.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void PersonnelUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("مدیریت پرسنل");
    window->setWindowTitle(title);
    window->resize(1100, 700);

    central_widget = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central_widget);

    info_group = named(new QGroupBox(QStringLiteral("اطلاعات پرسنل")), "info_group");
    info_grid = named(new QGridLayout(info_group), "info_grid");
    // The caption takes the given column and the input the one after it, so a grid row holds two
    // pairs, starting at columns 0 and 2. With row 1 and column 2 the caption lands in cell (1, 2)
    // and the input in (1, 3).
    auto add_field = [this](int row, int column, const QString& label, QLineEdit* input) {
        info_grid->addWidget(caption_for(new QLabel(label), input), row, column);
        info_grid->addWidget(input, row, column + 1);
    };
    personnel_code_input = named(new QLineEdit(), "personnel_code_input");
    first_name_input = named(new QLineEdit(), "first_name_input");
    last_name_input = named(new QLineEdit(), "last_name_input");
    national_code_input = named(new QLineEdit(), "national_code_input");
    phone_input = named(new QLineEdit(), "phone_input");
    start_date_input = named(new QLineEdit(), "start_date_input");
    start_date_input->setPlaceholderText(QStringLiteral("مثلاً 1405/01/01"));
    device_number_input = named(new QLineEdit(), "device_number_input");
    add_field(0, 0, QStringLiteral("کد پرسنلی:"), personnel_code_input);
    add_field(0, 2, QStringLiteral("نام:"), first_name_input);
    add_field(1, 0, QStringLiteral("نام خانوادگی:"), last_name_input);
    add_field(1, 2, QStringLiteral("کد ملی:"), national_code_input);
    add_field(2, 0, QStringLiteral("تلفن:"), phone_input);
    add_field(2, 2, QStringLiteral("تاریخ شروع:"), start_date_input);

    job_position_combo = named(new QComboBox(), "job_position_combo");
    supervisor_check =
        named(new QCheckBox(QStringLiteral("این شخص سرپرست است")), "supervisor_check");
    active_check = named(new QCheckBox(QStringLiteral("پرسنل فعال است")), "active_check");
    // A new person starts as active; PersonnelForm::clear_form sets the same state again.
    active_check->setChecked(true);
    info_grid->addWidget(caption_for(new QLabel(QStringLiteral("سمت / تخصص:")), job_position_combo),
                         3, 0);
    info_grid->addWidget(job_position_combo, 3, 1);
    info_grid->addWidget(supervisor_check, 3, 2);
    info_grid->addWidget(active_check, 3, 3);
    // The person's number on a time clock that numbers people its own way.
    add_field(4, 0, QStringLiteral("شماره در دستگاه:"), device_number_input);
    layout->addWidget(info_group);

    // This row has no parent yet; its buttons get theirs when addLayout puts it into the window's
    // layout.
    auto* buttons = new QHBoxLayout();
    add_button = named(new QPushButton(QStringLiteral("افزودن")), "add_button");
    edit_button = named(new QPushButton(QStringLiteral("ویرایش")), "edit_button");
    delete_button = named(new QPushButton(QStringLiteral("حذف")), "delete_button");
    clear_button = named(new QPushButton(QStringLiteral("پاک کردن")), "clear_button");
    for (QPushButton* button : {add_button, edit_button, delete_button, clear_button})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // The list is what the window is for: it is named after the window.
    table = captioned(named(new QTableWidget(0, 8), "table"), title);
    // The order must match the texts PersonnelForm::load_personnel writes by column number. Column
    // 0 must stay the id, since select_person reads it back as a number.
    table->setHorizontalHeaderLabels({QStringLiteral("شناسه"), QStringLiteral("کد پرسنلی"),
                                      QStringLiteral("نام"), QStringLiteral("نام خانوادگی"),
                                      QStringLiteral("سمت / تخصص"), QStringLiteral("سرپرست"),
                                      QStringLiteral("وضعیت"), QStringLiteral("شماره در دستگاه")});
    QHeaderView* header = table->horizontalHeader();
    // Column 4, the position, takes the width the others leave.
    for (int column = 0; column < table->columnCount(); ++column)
        header->setSectionResizeMode(column, column == 4 ? QHeaderView::Stretch
                                                         : QHeaderView::ResizeToContents);
    // Selecting whole rows, one at a time, lets select_person take the row of the first selected
    // item as the chosen person.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // An edited cell would not reach the database, and an edited id would make select_person read
    // another person.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setItemDelegate(new RememberedSizeDelegate(table));
    layout->addWidget(table);

    window->setCentralWidget(central_widget);
}
