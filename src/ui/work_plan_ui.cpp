/*
 * Builds the daily work plan window as three stacked parts and a row of buttons: the date with the
 * head count, the editing area for one group, and the table of finished groups. setup_ui creates
 * the widgets and fills the member pointers, which WorkPlanForm then connects and fills with data.
 * It has to run before any of those pointers is used, and it sets only what the widgets look like
 * and allow, with no plan data of its own.
 */
#include "ui/work_plan_ui.h"

#include "ui/jalali_date_edit.h"
#include "ui/named.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

void WorkPlanUI::setup_ui(QMainWindow* window)
{
    const QString title = QStringLiteral("پلن کاری روزانه");
    window->setWindowTitle(title);
    window->resize(900, 600);

    // Each box and row below ends up in this widget's layout, so Qt's parent chain destroys the
    // widgets with the window.
    auto* central = named(new QWidget(window), "central_widget");
    auto* layout = new QVBoxLayout(central);

    title_label = named(new QLabel(title), "title_label");
    title_label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(title_label);

    auto* plan_box = named(new QGroupBox(QStringLiteral("اطلاعات پلن")), "plan_box");
    auto* plan_row = new QHBoxLayout(plan_box);
    plan_date = named(new JalaliDateEdit(), "plan_date");
    plan_row->addWidget(caption_for(new QLabel(QStringLiteral("تاریخ پلن:")), plan_date));
    plan_date->setMinimumWidth(130);
    plan_row->addWidget(plan_date);
    // Starts with the text that refresh_form also sets for an empty table;
    // update_active_personnel_count replaces it when groups change.
    active_personnel_label = named(new QLabel(QStringLiteral("0 نفر")), "active_personnel_label");
    plan_row->addWidget(
        caption_for(new QLabel(QStringLiteral("تعداد افراد فعال:")), active_personnel_label));
    // The font is copied, changed and set back, so only the weight differs from the label's own
    // font.
    QFont bold = active_personnel_label->font();
    bold.setBold(true);
    active_personnel_label->setFont(bold);
    plan_row->addWidget(active_personnel_label);
    // The stretch takes the spare width, so the date and the count stay together at the start of
    // the row.
    plan_row->addStretch();
    layout->addWidget(plan_box);

    auto* group_box = named(new QGroupBox(QStringLiteral("اطلاعات گروه کاری")), "group_box");
    auto* group_layout = new QVBoxLayout(group_box);

    auto* supervisor_row = new QHBoxLayout();
    supervisor_combo = named(new QComboBox(), "supervisor_combo");
    supervisor_row->addWidget(caption_for(new QLabel(QStringLiteral("سرپرست:")), supervisor_combo));
    supervisor_combo->setMinimumWidth(300);
    supervisor_row->addWidget(supervisor_combo);
    supervisor_row->addStretch();
    group_layout->addLayout(supervisor_row);

    // The caption above a row is the caption of the row's picker and of its list.
    member_combo = named(new QComboBox(), "member_combo");
    QLabel* members_caption = caption_for(new QLabel(QStringLiteral("اعضای گروه:")), member_combo);
    // The caption stands above the row instead of inside it. Its text is used again for
    // members_list, so the caption has to be created first.
    group_layout->addWidget(members_caption);
    auto* member_row = new QHBoxLayout();
    member_combo->setMinimumWidth(250);
    add_member_button = named(new QPushButton(QStringLiteral("افزودن عضو")), "add_member_button");
    members_list = captioned(named(new QListWidget(), "members_list"), members_caption->text());
    // remove_member takes out the list's current row, one at a time, which matches a single
    // selection.
    members_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list keeps to a low strip and scrolls when the group has more members than fit.
    members_list->setMaximumHeight(45);
    remove_member_button =
        named(new QPushButton(QStringLiteral("حذف عضو")), "remove_member_button");
    member_row->addWidget(member_combo);
    member_row->addWidget(add_member_button);
    member_row->addWidget(members_list);
    member_row->addWidget(remove_member_button);
    member_row->addStretch();
    group_layout->addLayout(member_row);

    area_combo = named(new QComboBox(), "area_combo");
    QLabel* areas_caption = caption_for(new QLabel(QStringLiteral("ناحیههای فعالیت:")), area_combo);
    group_layout->addWidget(areas_caption);
    auto* area_row = new QHBoxLayout();
    area_combo->setMinimumWidth(250);
    add_area_button = named(new QPushButton(QStringLiteral("افزودن ناحیه")), "add_area_button");
    areas_list = captioned(named(new QListWidget(), "areas_list"), areas_caption->text());
    // As with the members, removal works on one current row at a time.
    areas_list->setSelectionMode(QAbstractItemView::SingleSelection);
    areas_list->setMaximumHeight(40);
    remove_area_button = named(new QPushButton(QStringLiteral("حذف ناحیه")), "remove_area_button");
    area_row->addWidget(area_combo);
    area_row->addWidget(add_area_button);
    area_row->addWidget(areas_list);
    area_row->addWidget(remove_area_button);
    area_row->addStretch();
    group_layout->addLayout(area_row);

    work_description = named(new QTextEdit(), "work_description");
    group_layout->addWidget(caption_for(new QLabel(QStringLiteral("شرح کار:")), work_description));
    // Pasted text loses its formatting, which suits a description that the form handles as plain
    // text throughout.
    work_description->setAcceptRichText(false);
    work_description->setMaximumHeight(35);
    work_description->setPlaceholderText(QStringLiteral("شرح فعالیت این گروه را وارد کنید..."));
    group_layout->addWidget(work_description);

    auto* group_buttons = new QHBoxLayout();
    group_buttons->addStretch();
    // This has to be the same text as kAddGroupText in the form, which stop_editing puts back
    // after an edit; otherwise the button would change its name after the first one.
    add_group_button = named(new QPushButton(QStringLiteral("افزودن گروه")), "add_group_button");
    clear_group_button =
        named(new QPushButton(QStringLiteral("پاک کردن فرم")), "clear_group_button");
    group_buttons->addWidget(add_group_button);
    group_buttons->addWidget(clear_group_button);
    group_layout->addLayout(group_buttons);
    layout->addWidget(group_box);

    const QString table_caption = QStringLiteral("گروههای کاری ثبت شده");
    auto* table_box = named(new QGroupBox(table_caption), "table_box");
    auto* table_layout = new QVBoxLayout(table_box);
    groups_table =
        captioned(named(new QTableWidget(0, kColumnCount), "groups_table"), table_caption);
    // The labels have to follow the order of the column constants, such as kNumber and
    // kOperations, through which the form fills the cells.
    groups_table->setHorizontalHeaderLabels(
        {QStringLiteral("گروه"), QStringLiteral("سرپرست"), QStringLiteral("اعضا"),
         QStringLiteral("ناحیههای فعالیت"), QStringLiteral("شرح کار"), QStringLiteral("عملیات")});
    groups_table->setMinimumHeight(100);
    // Long descriptions wrap within their column, and resizeRowsToContents in the form then makes
    // the row high enough to show them.
    groups_table->setWordWrap(true);
    groups_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells only show what groups holds. Text typed into a cell would not reach groups and so
    // would not be saved; changes go through the edit button.
    groups_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The operations column is the last one, so it takes the width left over by the others.
    groups_table->horizontalHeader()->setStretchLastSection(true);
    // New rows start at this height until fit_rows adjusts them to their contents.
    groups_table->verticalHeader()->setDefaultSectionSize(35);
    table_layout->addWidget(groups_table);
    layout->addWidget(table_box);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    save_button = named(new QPushButton(QStringLiteral("ذخیره پلن")), "save_button");
    refresh_button = named(new QPushButton(QStringLiteral("بازخوانی")), "refresh_button");
    close_button = named(new QPushButton(QStringLiteral("بستن")), "close_button");
    buttons->addWidget(save_button);
    buttons->addWidget(refresh_button);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    window->setCentralWidget(central);
}
