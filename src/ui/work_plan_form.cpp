/*
 * Lets the user put together a day's work plan and store it. The pickers feed the lists of the
 * editing area, add_group turns that area into a Group in groups and a table row, and save_plan
 * writes all groups for the chosen date, then reloads them. Index i of groups and row i of the
 * table are the same group, so both have to change together. editing_row says whether add_group
 * adds or replaces, and loaded_plan_id says which stored plan may be replaced without a question.
 */
#include "ui/work_plan_form.h"

#include "database/attendance_repository.h"
#include "database/work_area_repository.h"
#include "database/work_plan_repository.h"
#include "records/person_name.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"
#include "ui/missing_records.h"
#include "ui/plain_text.h"
#include "ui/titles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// This is also the role in which QComboBox::addItem keeps its data argument, so ids added with an
// item's text are found again by currentData and findData with this role.
constexpr int kIdRole = Qt::UserRole;

// The add button shows one of these two texts, which tells the user whether a click appends a
// group or replaces the one being edited.
const QString kAddGroupText = QStringLiteral("افزودن گروه");
const QString kSaveEditText = QStringLiteral("ذخیره ویرایش");

}  // namespace

// Returns true only when the user agrees. The numbers are joined into one piece of the question:
// groups 2 and 5 appear as "2، 5". Being static, it needs a parent widget but no form.
bool WorkPlanForm::confirm_report_loss(QWidget* parent, const QList<int>& group_numbers)
{
    QStringList numbers;
    for (const int number : group_numbers)
        numbers.append(QString::number(number));
    return dialogs::ask_yes_no(
        parent, QStringLiteral("ذخیره پلن"),
        QStringLiteral(
            "برای گروه(های) %1 این تاریخ گزارش کار ثبت شده است. با ذخیره این پلن، "
            "گزارش آن گروه‌ها حذف می‌شود. ادامه می‌دهید؟")
            .arg(numbers.join(QStringLiteral("، "))),
        dialogs::Default::No);
}

namespace {

// Sorts a combo's (text, id) items by text in plain character order.
void sort_by_text(QComboBox* combo)
{
    // The items are copied out, sorted and put back, because the texts and ids have to move
    // together. Refilling makes the first item current, so an earlier choice in the combo is not
    // kept.
    std::vector<std::pair<QString, QVariant>> items;
    items.reserve(std::size_t(combo->count()));
    for (int i = 0; i < combo->count(); ++i)
        items.emplace_back(combo->itemText(i), combo->itemData(i, kIdRole));
    // QString compares by character code, so "و" (U+0648) comes before "پ" (U+067E). The stable
    // sort keeps people with equal texts in the order they had.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    combo->clear();
    for (const auto& [text, id] : items)
        combo->addItem(text, id);
}

// Constructing an item with the list as its parent already appends it and gives the list
// ownership; a further addItem is not needed.
void fill_list(QListWidget* list, const QList<WorkPlanForm::Entry>& entries)
{
    list->clear();
    for (const WorkPlanForm::Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, list);
        item->setData(kIdRole, entry.id);
    }
}

// The reverse of fill_list: reads ids and texts back in list order, so a group taken into the
// editing area and stored unchanged keeps its entries and their order.
QList<WorkPlanForm::Entry> list_entries(const QListWidget* list)
{
    QList<WorkPlanForm::Entry> entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append({list->item(i)->data(kIdRole).toLongLong(), list->item(i)->text()});
    return entries;
}

QList<qint64> ids_of(const QList<WorkPlanForm::Entry>& entries)
{
    QList<qint64> ids;
    ids.reserve(entries.size());
    for (const WorkPlanForm::Entry& entry : entries)
        ids.append(entry.id);
    return ids;
}

// One entry per line, so a table cell with three members is three lines high; fit_rows then has to
// adjust the row.
QString texts_of(const QList<WorkPlanForm::Entry>& entries)
{
    QStringList texts;
    texts.reserve(entries.size());
    for (const WorkPlanForm::Entry& entry : entries)
        texts.append(entry.text);
    return texts.join(u'\n');
}

bool list_contains(const QListWidget* list, const QVariant& id)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kIdRole) == id)
            return true;
    return false;
}

// An empty combo has index -1, and an item added without an id has null data, which toLongLong
// would turn into 0. Both are refused here, before such an entry can reach a group.
bool has_usable_current(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 && !combo->currentText().isEmpty() &&
           !combo->currentData(kIdRole).isNull();
}

}  // namespace

// Opens with the candidates and areas loaded but with an empty table: a plan already stored for
// the date is read only by refresh_form. Until then loaded_plan_id is empty, so saving over a
// stored plan asks first.
WorkPlanForm::WorkPlanForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    group_number = 1;
    editing_row.reset();

    connect(ui.add_member_button, &QPushButton::clicked, this, &WorkPlanForm::add_member);
    connect(ui.remove_member_button, &QPushButton::clicked, this, &WorkPlanForm::remove_member);
    connect(ui.add_area_button, &QPushButton::clicked, this, &WorkPlanForm::add_area);
    connect(ui.remove_area_button, &QPushButton::clicked, this, &WorkPlanForm::remove_area);
    connect(ui.add_group_button, &QPushButton::clicked, this, &WorkPlanForm::add_group);
    connect(ui.clear_group_button, &QPushButton::clicked, this, &WorkPlanForm::clear_group);
    connect(ui.save_button, &QPushButton::clicked, this, &WorkPlanForm::save_plan);
    connect(ui.refresh_button, &QPushButton::clicked, this, [this] {
        failure::attempt(this, QStringLiteral("بازخوانی پلن انجام نشد."), failure::empty_line,
                         [this] { refresh_form(); });
    });
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    // A new date reloads only the candidates. The groups, their numbers and loaded_plan_id stay,
    // which is what lets a plan be carried to another day.
    connect(ui.plan_date, &JalaliDateEdit::dateChanged, this, [this] {
        failure::attempt(this, QStringLiteral("بارگذاری پرسنل حاضر در این تاریخ انجام نشد."),
                         failure::empty_line, [this] { load_personnel(); });
    });

    // A failure while loading is shown, and the window opens with what it had loaded.
    failure::attempt(this, QStringLiteral("بارگذاری پرسنل و نواحی فعالیت انجام نشد."),
                     failure::empty_line, [this] {
                         load_personnel();
                         load_work_areas();
                     });
}

// The picker works with Jalali dates, while the repositories are asked with this Gregorian string.
QString WorkPlanForm::get_plan_date() const
{
    return ui.plan_date->get_gregorian_string();
}

// Refills both pickers for the chosen date. The current supervisor has to be read before the
// combos are cleared, since clearing loses it. When a group is being edited, editing_row must be a
// valid index of groups.
void WorkPlanForm::load_personnel()
{
    const QString date = get_plan_date();
    // The supervisor chosen in the editing area; for a group being edited that shows none
    // (its supervisor was not offered), the group's own.
    QVariant chosen_supervisor = ui.supervisor_combo->currentData(kIdRole);
    if (chosen_supervisor.isNull() && editing_row)
        chosen_supervisor = groups.at(*editing_row).supervisor.id;
    ui.supervisor_combo->clear();
    ui.member_combo->clear();

    // People who are members in the date's stored plan are not offered again: with 3, 5 and 7
    // present and 3 and 7 planned, only 5 is listed. The set comes from the stored plan, not from
    // the groups in the table, and supervisors are not filtered by it.
    QSet<qint64> planned;
    if (const auto plan = work_plan_repository::get_full_work_plan(date))
        for (const PlanGroup& group : plan->groups)
            for (const PlanMember& member : group.members)
                planned.insert(member.personnel_id);

    for (const PresentPerson& person : attendance_repository::get_present_supervisors_by_date(date))
        ui.supervisor_combo->addItem(format_person(person), person.personnel_id);
    for (const PresentPerson& person : attendance_repository::get_present_personnel_by_date(date))
        if (!planned.contains(person.personnel_id))
            ui.member_combo->addItem(format_person(person), person.personnel_id);

    // The chosen supervisor stays chosen when the new date offers them. A group being edited
    // whose supervisor is not offered is left without one, so that saving the edit asks for a
    // supervisor rather than silently giving the group the first candidate.
    if (!chosen_supervisor.isNull()) {
        // findData gives -1 when the supervisor is not offered. That value is passed on only
        // during an edit, where it empties the choice; otherwise the candidate the combo selected
        // while being refilled stays current.
        const int index = ui.supervisor_combo->findData(chosen_supervisor, kIdRole);
        if (index >= 0 || editing_row)
            ui.supervisor_combo->setCurrentIndex(index);
    }
}

// Only active areas are offered for new choices. Groups that already hold another area keep it,
// because their entries carry their own id and text.
void WorkPlanForm::load_work_areas()
{
    ui.area_combo->clear();
    for (const WorkArea& area : work_area_repository::get_active_work_areas())
        ui.area_combo->addItem(area.area_name, area.id);
}

// Moves the chosen person from the picker to the group's list, so the same person is not offered
// for the next choice.
void WorkPlanForm::add_member()
{
    QComboBox* combo = ui.member_combo;
    if (!has_usable_current(combo))
        return;
    // Candidates reloaded by a date change offer again the people already in the group;
    // a person is a member of one group once.
    const QVariant id = combo->currentData(kIdRole);
    if (list_contains(ui.members_list, id))
        return;
    // The new item copies the text before removeItem below, which changes what the combo's current
    // item is.
    auto* item = new QListWidgetItem(combo->currentText(), ui.members_list);
    item->setData(kIdRole, id);
    combo->removeItem(combo->currentIndex());
    // Makes the first remaining candidate ready for the next click. Once the combo is empty its
    // index is -1, and has_usable_current stops further additions.
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void WorkPlanForm::remove_member()
{
    const int row = ui.members_list->currentRow();
    if (row < 0)
        return;
    // takeItem removes the item from the list and hands over its ownership, so the unique_ptr
    // deletes it at the end, after its text and id have gone back to the picker.
    const std::unique_ptr<QListWidgetItem> item(ui.members_list->takeItem(row));
    ui.member_combo->addItem(item->text(), item->data(kIdRole));
    sort_by_text(ui.member_combo);
}

// Unlike a member, an area stays in its picker after being added, so another group can be given
// the same one. Only a repeat within this group is ignored.
void WorkPlanForm::add_area()
{
    QComboBox* combo = ui.area_combo;
    if (!has_usable_current(combo))
        return;
    const QVariant id = combo->currentData(kIdRole);
    if (list_contains(ui.areas_list, id))
        return;
    auto* item = new QListWidgetItem(combo->currentText(), ui.areas_list);
    item->setData(kIdRole, id);
}

// The picker never lost the area, so there is nothing to put back; the item taken from the list
// only has to be deleted.
void WorkPlanForm::remove_area()
{
    const int row = ui.areas_list->currentRow();
    if (row >= 0)
        delete ui.areas_list->takeItem(row);
}

// Serves both adding a group and saving an edit. The checks run in order, and the first one that
// fails shows its message and returns with the editing area, groups and the table untouched. A
// description of spaces alone counts as empty because it is trimmed first.
void WorkPlanForm::add_group()
{
    const QString description = description_text().trimmed();
    if (ui.supervisor_combo->currentIndex() < 0 ||
        ui.supervisor_combo->currentData(kIdRole).isNull()) {
        dialogs::warning(this, titles::error, QStringLiteral("لطفاً سرپرست را انتخاب کنید."));
        return;
    }
    if (ui.members_list->count() == 0) {
        dialogs::warning(this, titles::error,
                         QStringLiteral("حداقل یک عضو برای گروه انتخاب کنید."));
        return;
    }
    if (ui.areas_list->count() == 0) {
        dialogs::warning(this, titles::error, QStringLiteral("حداقل یک ناحیه انتخاب کنید."));
        return;
    }
    if (description.isEmpty()) {
        dialogs::warning(this, titles::error, QStringLiteral("شرح کار را وارد کنید."));
        return;
    }

    // The group takes copies of the ids and texts, so later changes in the pickers or lists do not
    // reach it.
    Group group;
    group.supervisor = {ui.supervisor_combo->currentData(kIdRole).toLongLong(),
                        ui.supervisor_combo->currentText()};
    group.members = list_entries(ui.members_list);
    group.areas = list_entries(ui.areas_list);
    group.description = description;
    if (editing_row) {
        // An edited group keeps its number.
        group.number = groups.at(*editing_row).number;
        // Replacing the element at its own index keeps groups and the table in step. show_group
        // reads from groups, so it has to come after the assignment.
        groups[*editing_row] = group;
        show_group(*editing_row);
        stop_editing();
    } else {
        // With group_number at 3 the new group gets 3 and the next one 4. delete_group does not
        // lower the counter, so after deleting group 2 of three the numbers are 1 and 3 and the
        // next is 4.
        group.number = group_number++;
        append_group(group);
    }
    // The lists are emptied without returning the members to the picker, so people just placed in
    // a group are not offered from there again.
    clear_group();
    fit_rows();
    update_active_personnel_count();
}

// Copies the group into the editing area, overwriting what was there. The group and its row stay
// as they are until add_group stores the edit, so clear_group can drop it without loss.
void WorkPlanForm::edit_group(QPushButton* button)
{
    const int row = find_row(button);
    if (row < 0)
        return;
    editing_row = row;
    const Group& group = groups.at(row);

    // A supervisor who is not among the day's candidates cannot be shown; the choice is then
    // left empty, so that saving the edit asks for a supervisor rather than silently giving
    // the group whoever the list showed last.
    ui.supervisor_combo->setCurrentIndex(
        ui.supervisor_combo->findData(group.supervisor.id, kIdRole));

    fill_list(ui.members_list, group.members);
    fill_list(ui.areas_list, group.areas);
    ui.work_description->setPlainText(group.description);
    ui.add_group_button->setText(kSaveEditText);
}

// Removes a group and offers its members again. The row is looked up first, because the members,
// the edit and both removals below depend on it.
void WorkPlanForm::delete_group(QPushButton* button)
{
    const int row = find_row(button);
    if (row < 0)
        return;
    // A reload of the picker may already have brought a member back, so only those it does not
    // hold are added.
    for (const Entry& member : groups.at(row).members)
        if (ui.member_combo->findData(member.id, kIdRole) < 0)
            ui.member_combo->addItem(member.text, member.id);

    // The edit follows its group: deleting the edited group ends the edit, deleting a group
    // above it moves it one row up, so the edit never lands on another group.
    if (editing_row) {
        // While row 3 is being edited, deleting row 1 makes it row 2; deleting row 4 changes
        // nothing; deleting row 3 itself empties the editing area.
        if (*editing_row == row)
            clear_group();
        else if (*editing_row > row)
            editing_row = *editing_row - 1;
    }
    // Both removals use the same index. Leaving one out would make each later row show and act on
    // a different group.
    groups.removeAt(row);
    ui.groups_table->removeRow(row);
    sort_by_text(ui.member_combo);
    fit_rows();
    update_active_personnel_count();
}

// Empties the lists and the description and ends an edit, leaving the edited group as it was in
// the table. The supervisor choice is kept.
void WorkPlanForm::clear_group()
{
    ui.members_list->clear();
    ui.areas_list->clear();
    ui.work_description->clear();
    stop_editing();
}

// Everything before attempt_dated_write only reads or asks, so a failure or a No up to there
// leaves the stored plan and the table unchanged. Only what is in groups is saved; an edit still
// open in the editing area is not part of it.
void WorkPlanForm::save_plan()
{
    if (groups.isEmpty()) {
        dialogs::warning(this, titles::error, QStringLiteral("حداقل یک گروه ایجاد کنید."));
        return;
    }
    QList<work_plan_repository::GroupRecord> records;
    records.reserve(groups.size());
    // Only ids are stored for people and areas; the display texts are built again when the plan is
    // loaded.
    for (const Group& group : groups)
        records.append({group.number, group.supervisor.id, group.description, ids_of(group.members),
                        ids_of(group.areas)});

    const QString save_failed_title = QStringLiteral("خطا در ذخیره");
    const QString save_failed_text = QStringLiteral("ذخیره پلن انجام نشد.");
    const QString date = get_plan_date();
    // Filled inside the lambda and used after it, so it is declared outside. An empty
    // loaded_plan_id is compared as -1: a stored plan with id 12 then leads to the question, while
    // a loaded id of 12 does not.
    std::optional<WorkPlan> stored;
    if (!failure::attempt(this, save_failed_title, save_failed_text, failure::empty_line,
                          [&] { stored = work_plan_repository::get_work_plan_by_date(date); }))
        return;
    // Carrying a plan to another day is a date change and a save; a stored plan that the
    // table was not loaded from is replaced only when the user says so.
    if (stored && stored->id != loaded_plan_id.value_or(-1) &&
        !dialogs::ask_yes_no(
            this, QStringLiteral("ذخیره پلن"),
            QStringLiteral("برای این تاریخ پلن کاری ثبت شده است. پلن جدید جایگزین آن شود؟"),
            dialogs::Default::No))
        return;
    // The day's end-of-day report follows the new plan by group number; what was reported for
    // a group this plan drops is deleted only when the user says so.
    QList<int> numbers;
    for (const Group& group : groups)
        numbers.append(group.number);
    // If reports exist for groups 1, 2 and 3 and the new plan has 1 and 3, this holds 2. The same
    // list is shown to the user and then passed to replace_work_plan, so the write names the
    // groups the user agreed to.
    QList<int> dropped;
    if (!failure::attempt(this, save_failed_title, save_failed_text, failure::empty_line, [&] {
            dropped = work_plan_repository::reported_groups_dropped(date, numbers);
        }))
        return;
    if (!dropped.isEmpty() && !confirm_report_loss(this, dropped))
        return;
    if (!failure::attempt_dated_write(
            this, titles::error, save_failed_title, save_failed_text, failure::empty_line, [&] {
                loaded_plan_id = work_plan_repository::replace_work_plan(date, records, dropped);
            }))
        return;
    dialogs::information(this, titles::save_succeeded,
                         QStringLiteral("پلن کاری با موفقیت ذخیره شد."));
    // The plan is stored; a failure of the reload that follows is not a failed save.
    failure::attempt(this, QStringLiteral("پلن ذخیره شد، اما بازخوانی آن انجام نشد."),
                     failure::empty_line, [this] { refresh_form(); });
}

// Discards the unsaved groups and starts again from the database. The label is set to zero here
// because load_saved_plan returns before counting when the date has no plan.
void WorkPlanForm::refresh_form()
{
    groups.clear();
    ui.groups_table->setRowCount(0);
    loaded_plan_id.reset();
    group_number = 1;
    // This has to run before load_personnel: groups is already empty, and an editing_row left set
    // would make load_personnel index into it.
    clear_group();
    ui.active_personnel_label->setText(QStringLiteral("0 نفر"));
    load_personnel();
    load_work_areas();
    load_saved_plan();
}

// Fills groups and the table from the date's stored plan, or tells the user that there is none. It
// does not end an open edit; refresh_form does that before the call.
void WorkPlanForm::load_saved_plan()
{
    const auto plan = work_plan_repository::get_full_work_plan(get_plan_date());
    if (!plan) {
        dialogs::information(this, QStringLiteral("بازخوانی"),
                             QStringLiteral("برای این تاریخ پلن کاری ذخیره نشده است."));
        return;
    }
    groups.clear();
    ui.groups_table->setRowCount(0);
    group_number = 1;
    loaded_plan_id = plan->plan.id;
    // The people present on the date are read once for the whole plan, not once for each
    // group's supervisor. A supervisor not present shows as "پرسنل شماره " and the id.
    QHash<qint64, QString> present;
    // If a person comes up more than once, the first text is kept.
    for (const PresentPerson& person :
         attendance_repository::get_present_personnel_by_date(get_plan_date()))
        if (!present.contains(person.personnel_id))
            present.insert(person.personnel_id, format_person(person));
    for (const PlanGroup& stored : plan->groups) {
        Group group;
        group.number = stored.group_number;
        const auto supervisor = present.constFind(stored.supervisor_id);
        group.supervisor = {stored.supervisor_id,
                            supervisor != present.constEnd()
                                ? *supervisor
                                : missing_records::person_text(stored.supervisor_id)};
        // Members and areas whose rows are gone are kept by their ids, so that saving the
        // plan again stores what it stored before.
        for (const PlanMember& member : stored.members)
            group.members.append(
                {member.personnel_id,
                 member.person ? person_text(member.person->position_name,
                                             member.person->first_name, member.person->last_name)
                               : missing_records::person_text(member.personnel_id)});
        for (const PlanArea& area : stored.areas)
            group.areas.append(
                {area.work_area_id,
                 area.area_name ? *area.area_name : missing_records::area_text(area.work_area_id)});
        group.description = stored.work_description;
        append_group(group);
        // Keeps the next number above every stored one, whatever their order: stored numbers 1, 4
        // and 2 move it to 2, 5 and 5, so a new group becomes 5.
        group_number = std::max(group_number, group.number + 1);
    }
    fit_rows();
    update_active_personnel_count();
}

// A missing position becomes an empty string, which person_text shows in the same way as a
// position that is stored empty.
QString WorkPlanForm::format_person(const PresentPerson& person)
{
    return person_text(person.position_name.value_or(QString()), person.first_name,
                       person.last_name);
}

QString WorkPlanForm::person_text(const QString& position_name, const QString& first_name,
                                  const QString& last_name)
{
    return (position_name.isEmpty() ? QStringLiteral("بدون سمت") : position_name) +
           QStringLiteral(" - ") + person_name::full(first_name, last_name);
}

// Members are added up group by group, but a supervisor of several groups counts once: two groups
// with 3 and 4 members under the same supervisor give 7 + 1 = 8.
void WorkPlanForm::update_active_personnel_count()
{
    qsizetype members = 0;
    QSet<qint64> supervisors;
    for (const Group& group : groups) {
        members += group.members.size();
        supervisors.insert(group.supervisor.id);
    }
    ui.active_personnel_label->setText(QString::number(members + supervisors.size()) +
                                       QStringLiteral(" نفر"));
}

// Rows shift when a group is deleted, so a button cannot carry a fixed row number; its row is
// found at each click by looking for the cell that contains it.
int WorkPlanForm::find_row(const QPushButton* button) const
{
    const QTableWidget* table = ui.groups_table;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QWidget* cell = table->cellWidget(row, WorkPlanUI::kOperations);
        if (cell && button && cell->isAncestorOf(button))
            return row;
    }
    return -1;
}

QString WorkPlanForm::description_text() const
{
    return plain_text(ui.work_description);
}

// The cell is returned without a parent, and setCellWidget gives it to the table. Each button
// passes itself to its slot, not a row, so that find_row can locate it.
QWidget* WorkPlanForm::create_operations_cell()
{
    auto* cell = new QWidget();
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* edit = new QPushButton(QStringLiteral("ویرایش"), cell);
    edit->setObjectName(QStringLiteral("edit_button"));
    auto* remove = new QPushButton(QStringLiteral("حذف"), cell);
    remove->setObjectName(QStringLiteral("delete_button"));
    layout->addWidget(edit);
    layout->addWidget(remove);
    connect(edit, &QPushButton::clicked, this, [this, edit] { edit_group(edit); });
    connect(remove, &QPushButton::clicked, this, [this, remove] { delete_group(remove); });
    return cell;
}

// The row count before the insertion is the new group's index: with two rows it is 2, the third
// element. groups has to be extended first, since show_group reads groups.at(row).
void WorkPlanForm::append_group(const Group& group)
{
    groups.append(group);
    const int row = ui.groups_table->rowCount();
    ui.groups_table->insertRow(row);
    show_group(row);
    ui.groups_table->setCellWidget(row, WorkPlanUI::kOperations, create_operations_cell());
}

// setItem replaces and deletes the item already in a cell, so this serves new and edited rows
// alike. The operations column is not written, so an edited row keeps its buttons.
void WorkPlanForm::show_group(int row)
{
    const Group& group = groups.at(row);
    const QString texts[] = {QString::number(group.number), group.supervisor.text,
                             texts_of(group.members), texts_of(group.areas), group.description};
    // Matches texts entry by entry; adding a column means extending both arrays and the loop bound
    // of 5.
    const int columns[] = {WorkPlanUI::kNumber, WorkPlanUI::kSupervisor, WorkPlanUI::kMembers,
                           WorkPlanUI::kAreas, WorkPlanUI::kDescription};
    for (int i = 0; i < 5; ++i)
        ui.groups_table->setItem(row, columns[i], new QTableWidgetItem(texts[i]));
}

// The row and the button text change together, so the button never offers to save an edit that has
// ended.
void WorkPlanForm::stop_editing()
{
    editing_row.reset();
    ui.add_group_button->setText(kAddGroupText);
}

void WorkPlanForm::fit_rows()
{
    ui.groups_table->resizeRowsToContents();
}
