/*
 * Lays out the official holidays window: title, year row, hint, table and two rows of buttons.
 * setup_ui makes the widgets and keeps pointers to them, but connects nothing and reads no
 * holidays. The selection settings of the table matter to the window's actions, which work on
 * whole selected rows.
 */
#include "ui/official_holidays_ui.h"

#include "ui/month_choice.h"
#include "ui/named.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void OfficialHolidaysUI::setup_ui(QMainWindow* window)
{
    // One text serves as window title, visible heading and accessible name of the table, so the
    // three cannot drift apart.
    const QString title = QStringLiteral("تعطیلات رسمی");
    window->setWindowTitle(title);
    window->resize(900, 640);

    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    title_label = named(new QLabel(title), "title_label");
    layout->addWidget(title_label);

    auto* year_row = new QHBoxLayout();
    year_combo = named(new QComboBox(), "year_combo");
    year_combo->setMinimumWidth(100);
    month_choice::fill_years(year_combo);
    year_row->addWidget(caption_for(new QLabel(QStringLiteral("سال:")), year_combo));
    year_row->addWidget(year_combo);
    year_row->addStretch();
    labour_day_check =
        named(new QCheckBox(QStringLiteral("روز کارگر (۱۱ اردیبهشت) جزو تعطیلات است")),
              "labour_day_check");
    // This is the default when no labour-day choice has been stored; the window replaces it with a
    // stored one before it connects the signal.
    labour_day_check->setChecked(true);
    year_row->addWidget(labour_day_check);
    layout->addLayout(year_row);

    hint_label = named(
        new QLabel(QStringLiteral(
            "تاریخ تعطیلات قمری از تقویم محاسبه می‌شود و تا "
            "اعلام رسمی «تخمینی» "
            "است؛ پس از اعلام، آن را تأیید کنید یا همه را یک "
            "روز جابه‌جا کنید.")),
        "hint_label");
    // Without wrapping, the long hint would stay on one line and force the window to be at least
    // that wide.
    hint_label->setWordWrap(true);
    layout->addWidget(hint_label);

    // The list is what the window is for: it is named after the window.
    holidays_table = captioned(named(new QTableWidget(0, kColumnCount), "holidays_table"), title);
    // The order must match the texts of table_line, which fill the cells by column number.
    holidays_table->setHorizontalHeaderLabels({QStringLiteral("تاریخ"), QStringLiteral("روز هفته"),
                                               QStringLiteral("نام"), QStringLiteral("نوع"),
                                               QStringLiteral("وضعیت")});
    QHeaderView* header = holidays_table->horizontalHeader();
    // The mode for all columns has to come first: set after the next line, it would undo the
    // stretch that gives the name column the spare width.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kName, QHeaderView::Stretch);
    holidays_table->verticalHeader()->hide();
    // Cells cannot be edited in place, which leaves the double click free to open the edit dialog.
    holidays_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are needed because selected_rows asks for selectedRows, which leaves out a row
    // with only some of its cells selected.
    holidays_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ctrl and Shift pick several rows, which deleting and confirming handle together; editing
    // takes the topmost.
    holidays_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(holidays_table);

    // Apart from adding, the buttons of this row act on the selected holidays; those of the next
    // row, except closing, act on the whole chosen year.
    auto* row_buttons = new QHBoxLayout();
    add_button = named(new QPushButton(QStringLiteral("افزودن")), "add_button");
    edit_button = named(new QPushButton(QStringLiteral("ویرایش")), "edit_button");
    delete_button = named(new QPushButton(QStringLiteral("حذف")), "delete_button");
    confirm_button = named(new QPushButton(QStringLiteral("تأیید تاریخ")), "confirm_button");
    confirm_button->setToolTip(QStringLiteral(
        "تاریخ تعطیلی‌های انتخاب‌شده دیگر تخمینی نیست"));
    // The order in the braces is the order of the buttons in the row.
    for (QPushButton* button : {add_button, edit_button, delete_button, confirm_button})
        row_buttons->addWidget(button);
    row_buttons->addStretch();
    layout->addLayout(row_buttons);

    auto* year_buttons = new QHBoxLayout();
    add_fixed_button =
        named(new QPushButton(QStringLiteral("افزودن تعطیلات ثابت")), "add_fixed_button");
    propose_lunar_button =
        named(new QPushButton(QStringLiteral("پیشنهاد تعطیلات قمری")), "propose_lunar_button");
    earlier_button = named(new QPushButton(QStringLiteral("یک روز زودتر")), "earlier_button");
    later_button = named(new QPushButton(QStringLiteral("یک روز دیرتر")), "later_button");
    earlier_button->setToolTip(QStringLiteral("همهٔ تعطیلات تخمینی این سال یک روز زودتر "
                                              "می‌شوند"));
    later_button->setToolTip(QStringLiteral("همهٔ تعطیلات تخمینی این سال یک روز دیرتر "
                                            "می‌شوند"));
    for (QPushButton* button :
         {add_fixed_button, propose_lunar_button, earlier_button, later_button})
        year_buttons->addWidget(button);
    // The stretch takes the spare width and so keeps the close button apart from the buttons that
    // change the list.
    year_buttons->addStretch();
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    year_buttons->addWidget(close_button);
    layout->addLayout(year_buttons);

    // The window takes ownership of central and, through it, of the widgets laid out above.
    window->setCentralWidget(central);
}
