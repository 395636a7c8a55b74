#include "ui/work_plan_form.h"

#include "database/attendance_repository.h"
#include "database/work_area_repository.h"
#include "database/work_plan_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kIdRole = Qt::UserRole;

const QString kAddGroupText = QStringLiteral("افزودن گروه");
const QString kSaveEditText = QStringLiteral("ذخیره ویرایش");
const QString kErrorTitle = QStringLiteral("خطا");

// A person or an area that a stored plan names by an id whose row is gone.
QString missing_person_text(const QVariant& personnel_id)
{
    return QStringLiteral("پرسنل شماره ") + QString::number(personnel_id.toLongLong());
}

QString missing_area_text(const QVariant& work_area_id)
{
    return QStringLiteral("ناحیه شماره ") + QString::number(work_area_id.toLongLong());
}

QString person_text(const QVariant& position, const QVariant& first_name,
                    const QVariant& last_name)
{
    const QString position_name = position.toString();
    return (position_name.isEmpty() ? QStringLiteral("بدون سمت") : position_name)
        + QStringLiteral(" - ") + first_name.toString() + u' ' + last_name.toString();
}

// The present-personnel queries give personnel_id, first_name, last_name, position_name.
QString candidate_text(const Row& row)
{
    return person_text(row.value(3), row.value(1), row.value(2));
}

// Sorts a combo's (text, id) items by text in plain character order.
void sort_by_text(QComboBox* combo)
{
    std::vector<std::pair<QString, QVariant>> items;
    items.reserve(std::size_t(combo->count()));
    for (int i = 0; i < combo->count(); ++i)
        items.emplace_back(combo->itemText(i), combo->itemData(i, kIdRole));
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    combo->clear();
    for (const auto& [text, id] : items)
        combo->addItem(text, id);
}

// The (id, text) pairs of a member or area cell: its id list paired by position with the
// lines of its text, as far as both go.
QList<std::pair<QVariant, QString>> cell_entries(const QTableWidgetItem* item)
{
    QList<std::pair<QVariant, QString>> entries;
    if (!item)
        return entries;
    const QVariantList ids = item->data(kIdRole).toList();
    const QStringList lines = item->text().split(u'\n');
    for (int i = 0; i < std::min(ids.size(), lines.size()); ++i)
        entries.append({ids.at(i), lines.at(i)});
    return entries;
}

void fill_list(QListWidget* list, const QList<std::pair<QVariant, QString>>& entries)
{
    list->clear();
    for (const auto& [id, text] : entries) {
        auto* item = new QListWidgetItem(text, list);
        item->setData(kIdRole, id);
    }
}

std::pair<QStringList, QVariantList> list_entries(const QListWidget* list)
{
    QStringList texts;
    QVariantList ids;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->item(i)->text());
        ids.append(list->item(i)->data(kIdRole));
    }
    return {texts, ids};
}

bool list_contains(const QListWidget* list, const QVariant& id)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kIdRole) == id)
            return true;
    return false;
}

bool has_usable_current(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 && !combo->currentText().isEmpty()
        && !combo->currentData(kIdRole).isNull();
}

} // namespace

WorkPlanForm::WorkPlanForm(QWidget* parent)
    : QMainWindow(parent)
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

QString WorkPlanForm::get_plan_date() const { return ui.plan_date->get_gregorian_string(); }

void WorkPlanForm::load_personnel()
{
    const QString date = get_plan_date();
    // The supervisor chosen in the editing area; for a group being edited that shows none
    // (its supervisor was not offered), the group's own.
    QVariant chosen_supervisor = ui.supervisor_combo->currentData(kIdRole);
    if (chosen_supervisor.isNull() && editing_row)
        if (const QTableWidgetItem* item = ui.groups_table->item(*editing_row, WorkPlanUI::kSupervisor))
            chosen_supervisor = item->data(kIdRole);
    ui.supervisor_combo->clear();
    ui.member_combo->clear();

    QSet<qint64> planned;
    if (const auto plan = work_plan_repository::get_full_work_plan(date))
        for (const auto& entry : plan->groups)
            for (const Row& member : entry.members)
                planned.insert(member.value(QStringLiteral("personnel_id")).toLongLong());

    for (const Row& row : attendance_repository::get_present_supervisors_by_date(date))
        ui.supervisor_combo->addItem(candidate_text(row), row.value(0));
    for (const Row& row : attendance_repository::get_present_personnel_by_date(date))
        if (!planned.contains(row.value(0).toLongLong()))
            ui.member_combo->addItem(candidate_text(row), row.value(0));

    // The chosen supervisor stays chosen when the new date offers them. A group being edited
    // whose supervisor is not offered is left without one, so that saving the edit asks for a
    // supervisor rather than silently giving the group the first candidate.
    if (!chosen_supervisor.isNull()) {
        const int index = ui.supervisor_combo->findData(chosen_supervisor, kIdRole);
        if (index >= 0 || editing_row)
            ui.supervisor_combo->setCurrentIndex(index);
    }
}

void WorkPlanForm::load_work_areas()
{
    ui.area_combo->clear();
    for (const Row& row : work_area_repository::get_active_work_areas())
        ui.area_combo->addItem(row.value(1).toString(), row.value(0));
}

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
    auto* item = new QListWidgetItem(combo->currentText(), ui.members_list);
    item->setData(kIdRole, id);
    combo->removeItem(combo->currentIndex());
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void WorkPlanForm::remove_member()
{
    const int row = ui.members_list->currentRow();
    if (row < 0)
        return;
    const std::unique_ptr<QListWidgetItem> item(ui.members_list->takeItem(row));
    ui.member_combo->addItem(item->text(), item->data(kIdRole));
    sort_by_text(ui.member_combo);
}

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

void WorkPlanForm::remove_area()
{
    const int row = ui.areas_list->currentRow();
    if (row >= 0)
        delete ui.areas_list->takeItem(row);
}

void WorkPlanForm::add_group()
{
    const QString description = description_text().trimmed();
    if (ui.supervisor_combo->currentIndex() < 0
        || ui.supervisor_combo->currentData(kIdRole).isNull()) {
        dialogs::warning(this, kErrorTitle, QStringLiteral("لطفاً سرپرست را انتخاب کنید."));
        return;
    }
    if (ui.members_list->count() == 0) {
        dialogs::warning(this, kErrorTitle, QStringLiteral("حداقل یک عضو برای گروه انتخاب کنید."));
        return;
    }
    if (ui.areas_list->count() == 0) {
        dialogs::warning(this, kErrorTitle, QStringLiteral("حداقل یک ناحیه انتخاب کنید."));
        return;
    }
    if (description.isEmpty()) {
        dialogs::warning(this, kErrorTitle, QStringLiteral("شرح کار را وارد کنید."));
        return;
    }

    QTableWidget* table = ui.groups_table;
    const bool is_new = !editing_row;
    const int row = is_new ? table->rowCount() : *editing_row;
    if (is_new) {
        table->insertRow(row);
        set_text_cell(row, WorkPlanUI::kNumber, QString::number(group_number));
    }
    set_text_cell(row, WorkPlanUI::kSupervisor, ui.supervisor_combo->currentText(),
                  ui.supervisor_combo->currentData(kIdRole));
    const auto [member_texts, member_ids] = list_entries(ui.members_list);
    set_list_cell(row, WorkPlanUI::kMembers, member_texts, member_ids);
    const auto [area_texts, area_ids] = list_entries(ui.areas_list);
    set_list_cell(row, WorkPlanUI::kAreas, area_texts, area_ids);
    set_text_cell(row, WorkPlanUI::kDescription, description);
    table->setCellWidget(row, WorkPlanUI::kOperations, create_operations_cell());

    if (is_new)
        ++group_number;
    else
        stop_editing();
    clear_group();
    fit_rows();
    update_active_personnel_count();
}

void WorkPlanForm::edit_group(QPushButton* button)
{
    const int row = find_row(button);
    if (row < 0)
        return;
    editing_row = row;
    QTableWidget* table = ui.groups_table;

    // A supervisor who is not among the day's candidates cannot be shown; the choice is then
    // left empty, so that saving the edit asks for a supervisor rather than silently giving
    // the group whoever the list showed last.
    const QTableWidgetItem* supervisor = table->item(row, WorkPlanUI::kSupervisor);
    const int index = supervisor ? ui.supervisor_combo->findData(supervisor->data(kIdRole), kIdRole)
                                 : -1;
    ui.supervisor_combo->setCurrentIndex(index);

    fill_list(ui.members_list, cell_entries(table->item(row, WorkPlanUI::kMembers)));
    fill_list(ui.areas_list, cell_entries(table->item(row, WorkPlanUI::kAreas)));
    const QTableWidgetItem* description = table->item(row, WorkPlanUI::kDescription);
    ui.work_description->setPlainText(description ? description->text() : QString());
    ui.add_group_button->setText(kSaveEditText);
}

void WorkPlanForm::delete_group(QPushButton* button)
{
    const int row = find_row(button);
    if (row < 0)
        return;
    for (const auto& [id, text] : cell_entries(ui.groups_table->item(row, WorkPlanUI::kMembers)))
        if (ui.member_combo->findData(id, kIdRole) < 0)
            ui.member_combo->addItem(text, id);

    // The edit follows its group: deleting the edited group ends the edit, deleting a group
    // above it moves it one row up, so the edit never lands on another group.
    if (editing_row) {
        if (*editing_row == row)
            clear_group();
        else if (*editing_row > row)
            editing_row = *editing_row - 1;
    }
    ui.groups_table->removeRow(row);
    sort_by_text(ui.member_combo);
    fit_rows();
    update_active_personnel_count();
}

void WorkPlanForm::clear_group()
{
    ui.members_list->clear();
    ui.areas_list->clear();
    ui.work_description->clear();
    stop_editing();
}

void WorkPlanForm::save_plan()
{
    QTableWidget* table = ui.groups_table;
    if (table->rowCount() == 0) {
        dialogs::warning(this, kErrorTitle, QStringLiteral("حداقل یک گروه ایجاد کنید."));
        return;
    }
    try {
        const QString date = get_plan_date();
        QList<work_plan_repository::GroupRecord> groups;
        groups.reserve(table->rowCount());
        auto ids_of = [table](int row, int column) {
            QList<qint64> ids;
            if (const QTableWidgetItem* item = table->item(row, column))
                for (const QVariant& id : item->data(kIdRole).toList())
                    ids.append(id.toLongLong());
            return ids;
        };
        for (int row = 0; row < table->rowCount(); ++row) {
            work_plan_repository::GroupRecord group;
            group.group_number = table->item(row, WorkPlanUI::kNumber)->text().toInt();
            group.supervisor_id =
                table->item(row, WorkPlanUI::kSupervisor)->data(kIdRole).toLongLong();
            group.description = table->item(row, WorkPlanUI::kDescription)->text();
            group.member_ids = ids_of(row, WorkPlanUI::kMembers);
            group.area_ids = ids_of(row, WorkPlanUI::kAreas);
            groups.append(group);
        }
        // Carrying a plan to another day is a date change and a save; a stored plan that the
        // table was not loaded from is replaced only when the user says so.
        const OptionalRow stored = work_plan_repository::get_work_plan_by_date(date);
        if (stored && stored->value(QStringLiteral("id")).toLongLong() != loaded_plan_id.value_or(-1)
            && !dialogs::ask_yes_no(this, QStringLiteral("ذخیره پلن"),
                                    QStringLiteral("برای این تاریخ پلن کاری ثبت شده است. پلن جدید جایگزین آن شود؟"), dialogs::Default::No))
            return;
        loaded_plan_id = work_plan_repository::replace_work_plan(date, groups);
    } catch (const std::exception& error) {
        dialogs::critical(this, QStringLiteral("خطا در ذخیره"),
                          failure::describe(QStringLiteral("ذخیره پلن انجام نشد."),
                                            QStringLiteral("\n\n"), error));
        return;
    }
    dialogs::information(this, QStringLiteral("ذخیره موفق"),
                         QStringLiteral("پلن کاری با موفقیت ذخیره شد."));
    // The plan is stored; a failure of the reload that follows is not a failed save.
    failure::attempt(this, QStringLiteral("پلن ذخیره شد، اما بازخوانی آن انجام نشد."),
                     failure::empty_line, [this] { refresh_form(); });
}

void WorkPlanForm::refresh_form()
{
    ui.groups_table->setRowCount(0);
    loaded_plan_id.reset();
    group_number = 1;
    clear_group();
    ui.active_personnel_label->setText(QStringLiteral("0 نفر"));
    load_personnel();
    load_work_areas();
    load_saved_plan();
}

void WorkPlanForm::load_saved_plan()
{
    const auto plan = work_plan_repository::get_full_work_plan(get_plan_date());
    if (!plan) {
        dialogs::information(this, QStringLiteral("بازخوانی"),
                             QStringLiteral("برای این تاریخ پلن کاری ذخیره نشده است."));
        return;
    }
    QTableWidget* table = ui.groups_table;
    table->setRowCount(0);
    group_number = 1;
    loaded_plan_id = plan->plan.value(QStringLiteral("id")).toLongLong();
    for (const auto& entry : plan->groups) {
        const int number = entry.group.value(QStringLiteral("group_number")).toInt();
        const QVariant supervisor_id = entry.group.value(QStringLiteral("supervisor_id"));
        QStringList member_texts;
        QVariantList member_ids;
        // Members and areas whose rows are gone are kept by their ids, so that saving the
        // plan again stores what it stored before.
        for (const Row& member : entry.members) {
            const QVariant id = member.value(QStringLiteral("personnel_id"));
            member_texts.append(member.is_null(QStringLiteral("personnel_code"))
                                    ? missing_person_text(id)
                                    : format_person(member));
            member_ids.append(id);
        }
        QStringList area_texts;
        QVariantList area_ids;
        for (const Row& area : entry.areas) {
            const QVariant id = area.value(QStringLiteral("work_area_id"));
            area_texts.append(area.is_null(QStringLiteral("area_name"))
                                  ? missing_area_text(id)
                                  : area.value(QStringLiteral("area_name")).toString());
            area_ids.append(id);
        }

        const int row = table->rowCount();
        table->insertRow(row);
        set_text_cell(row, WorkPlanUI::kNumber, QString::number(number));
        set_text_cell(row, WorkPlanUI::kSupervisor, get_person_text(supervisor_id.toLongLong()),
                      supervisor_id);
        set_list_cell(row, WorkPlanUI::kMembers, member_texts, member_ids);
        set_list_cell(row, WorkPlanUI::kAreas, area_texts, area_ids);
        set_text_cell(row, WorkPlanUI::kDescription,
                      entry.group.value(QStringLiteral("work_description")).toString());
        table->setCellWidget(row, WorkPlanUI::kOperations, create_operations_cell());
        group_number = std::max(group_number, number + 1);
    }
    fit_rows();
    update_active_personnel_count();
}

QString WorkPlanForm::format_person(const Row& row)
{
    return person_text(row.value(QStringLiteral("position_name")),
                       row.value(QStringLiteral("first_name")),
                       row.value(QStringLiteral("last_name")));
}

QString WorkPlanForm::get_person_text(qint64 personnel_id)
{
    for (const Row& row : attendance_repository::get_present_personnel_by_date(get_plan_date()))
        if (row.value(0).toLongLong() == personnel_id)
            return candidate_text(row);
    return missing_person_text(personnel_id);
}

void WorkPlanForm::update_active_personnel_count()
{
    QTableWidget* table = ui.groups_table;
    qsizetype members = 0;
    QSet<qint64> supervisors;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem* item = table->item(row, WorkPlanUI::kMembers))
            members += item->data(kIdRole).toList().size();
        if (const QTableWidgetItem* item = table->item(row, WorkPlanUI::kSupervisor))
            supervisors.insert(item->data(kIdRole).toLongLong());
    }
    ui.active_personnel_label->setText(QString::number(members + supervisors.size())
                                       + QStringLiteral(" نفر"));
}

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
    // The raw text keeps what was typed (a no-break space stays one); only the editor's own
    // paragraph and line separators become line breaks.
    QString text = ui.work_description->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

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

void WorkPlanForm::set_text_cell(int row, int column, const QString& text, const QVariant& id)
{
    auto* item = new QTableWidgetItem(text);
    if (id.isValid())
        item->setData(kIdRole, id);
    ui.groups_table->setItem(row, column, item);
}

void WorkPlanForm::set_list_cell(int row, int column, const QStringList& texts,
                                 const QVariantList& ids)
{
    auto* item = new QTableWidgetItem(texts.join(u'\n'));
    item->setData(kIdRole, ids);
    ui.groups_table->setItem(row, column, item);
}

void WorkPlanForm::stop_editing()
{
    editing_row.reset();
    ui.add_group_button->setText(kAddGroupText);
}

void WorkPlanForm::fit_rows() { ui.groups_table->resizeRowsToContents(); }
