/*
 * Builds the widget tree of the daily sheet in one call: the date box on top, then the recording
 * method with the key hint, the table and the buttons. It fills the member pointers, so setup_ui
 * has to run before any of them is used. No signals are connected and no rows are added here. The
 * table's columns have two orders: the logical one of the enum, used for items and header labels,
 * and the visual one, which the header moves produce.
 */
#include "ui/attendance_ui.h"

#include "ui/jalali_date_edit.h"
#include "ui/named.h"
#include "ui/remembered_size_delegate.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void AttendanceUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("حضور و غیاب روزانه");
    window->setWindowTitle(title);
    window->resize(1400, 700);

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);

    auto* date_box = new QGroupBox(QStringLiteral("تاریخ حضور و غیاب"));
    auto* date_lines = new QVBoxLayout(date_box);
    auto* date_layout = new QHBoxLayout();
    date_lines->addLayout(date_layout);
    attendance_date = named(new JalaliDateEdit(), "attendance_date");
    date_layout->addWidget(caption_for(new QLabel(QStringLiteral("تاریخ:")), attendance_date));
    date_layout->addWidget(attendance_date);
    load_button = named(new QPushButton(QStringLiteral("بارگذاری")), "load_button");
    date_layout->addWidget(load_button);
    date_layout->addStretch();
    day_kind_label = named(new QLabel(), "day_kind_label");
    // font() gives a copy, so the bold version has to be set back on the label.
    QFont bold = day_kind_label->font();
    bold.setBold(true);
    day_kind_label->setFont(bold);
    date_lines->addWidget(day_kind_label);
    layout->addWidget(date_box);

    auto* method_box = new QGroupBox(QStringLiteral("روش ثبت حضور"));
    auto* method_layout = new QHBoxLayout(method_box);
    attendance_method = named(new QComboBox(), "attendance_method");
    method_layout->addWidget(
        caption_for(new QLabel(QStringLiteral("روش ثبت ورود و خروج:")), attendance_method));
    // The second argument is the entry's item data: the code travels with the entry, independent
    // of the Persian text shown.
    attendance_method->addItem(QStringLiteral("ثبت دستی"), QStringLiteral("manual"));
    attendance_method->addItem(QStringLiteral("ثبت خودکار"), QStringLiteral("automatic"));
    method_layout->addWidget(attendance_method);
    method_layout->addStretch();
    status_keys_hint =
        named(new QLabel(QStringLiteral(
                  "وضعیت ردیف‌های انتخاب‌شده با کلیدها: 1 "
                  "حاضر، 2 غایب، "
                  "3 مرخصی، 4 مأموریت")),
              "status_keys_hint");
    method_layout->addWidget(status_keys_hint);
    layout->addWidget(method_box);

    // The sheet is what the window is for: it is named after the window.
    attendance_table =
        captioned(named(new QTableWidget(0, kColumnCount), "attendance_table"), title);
    // Labels go by logical index, so this list follows the Column enum and not the order seen on
    // screen.
    attendance_table->setHorizontalHeaderLabels(
        {QStringLiteral("حضور"), QStringLiteral("کد پرسنلی"), QStringLiteral("نام و نام خانوادگی"),
         QStringLiteral("سمت / تخصص"), QStringLiteral("ورود"), QStringLiteral("خروج"),
         QStringLiteral("تأخیر"), QStringLiteral("تعجیل"), QStringLiteral("کارکرد"),
         QStringLiteral("اضافهکاری"), QStringLiteral("روش ثبت"), QStringLiteral("توضیحات"),
         QStringLiteral("وضعیت"), QStringLiteral("مرخصی ساعتی"), QStringLiteral("شب‌کاری"),
         QStringLiteral("کار در روز تعطیل")});
    attendance_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Plain typing is left out of the triggers, so a digit pressed on a selected row does not open
    // a cell editor and can serve as a status key.
    attendance_table->setEditTriggers(QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed);
    QHeaderView* header = attendance_table->horizontalHeader();
    // Applies to every section, so the modes of single columns have to be set after it.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(kPresence, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kCode, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kStatus, QHeaderView::ResizeToContents);
    // The status reads with the presence box, the hourly leave with the times.
    header->moveSection(header->visualIndex(kStatus), header->visualIndex(kPresence) + 1);
    // Each move brings a section from the right to the place just after its anchor. Positions are
    // looked up anew because earlier moves shift them: the check-out is logical 5 but visual 6
    // once the status sits second, so the leave goes from visual 13 to 7.
    header->moveSection(header->visualIndex(kLeave), header->visualIndex(kCheckOut) + 1);
    // The night shift and the work on a day off read with the other minutes.
    header->moveSection(header->visualIndex(kNight), header->visualIndex(kOvertime) + 1);
    // The overtime is by now at visual 11 and the night shift at 12, so this section moves from 15
    // to 13; its items are still reached through logical column 15.
    header->moveSection(header->visualIndex(kHolidayWork), header->visualIndex(kNight) + 1);
    header->setSectionResizeMode(kNight, QHeaderView::ResizeToContents);
    // The columns sized to their contents hold few distinct texts in hundreds of rows.
    attendance_table->setItemDelegate(new RememberedSizeDelegate(attendance_table));
    history_action =
        named(new QAction(QStringLiteral("سابقه تغییرات"), attendance_table), "history_action");
    attendance_table->addAction(history_action);
    // With this policy the context menu is made of the table's own actions, which is why
    // history_action is added to the table.
    attendance_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(attendance_table);

    auto* buttons = new QHBoxLayout();
    save_button = named(new QPushButton(QStringLiteral("ذخیره حضور روزانه")), "save_button");
    refresh_button = named(new QPushButton(QStringLiteral("بهروزرسانی")), "refresh_button");
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    buttons->addWidget(save_button);
    buttons->addWidget(refresh_button);
    buttons->addStretch();
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
