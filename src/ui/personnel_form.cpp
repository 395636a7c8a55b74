#include "ui/personnel_form.h"

#include "database/job_position_repository.h"
#include "database/personnel_repository.h"
#include "records/person_name.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/quiet_fill.h"
#include "ui/titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <iterator>
#include <optional>

namespace {

const QString kDuplicateTitle = QStringLiteral("کد تکراری");
const QString kDuplicateText = QStringLiteral("این کد پرسنلی قبلاً ثبت شده است.");
const QString kDuplicateDeviceNumberText =
    QStringLiteral("این شماره در دستگاه برای شخص دیگری ثبت شده است.");
const QString kChooseFirst = QStringLiteral("ابتدا یک پرسنل را از جدول انتخاب کنید.");

// The personnel code and the device number are both unique; the database names the column of
// a violation in its text.
QString duplicate_text(const QString& failure_text)
{
    return failure_text.contains(QStringLiteral("personnel.device_number"))
               ? kDuplicateDeviceNumberText
               : kDuplicateText;
}

// The seven text inputs as the user left them, trimmed.
struct PersonTexts
{
    QString personnel_code;
    QString first_name;
    QString last_name;
    QString national_code;
    QString phone;
    QString start_date;
    QString device_number;
};

PersonTexts read_texts(const PersonnelUI& ui)
{
    return {ui.personnel_code_input->text().trimmed(), ui.first_name_input->text().trimmed(),
            ui.last_name_input->text().trimmed(),      ui.national_code_input->text().trimmed(),
            ui.phone_input->text().trimmed(),          ui.start_date_input->text().trimmed(),
            ui.device_number_input->text().trimmed()};
}

// The person the inputs describe, with the position chosen (its name as the job title) and the
// two check boxes.
Person person_of(const PersonTexts& texts, std::optional<qint64> position_id,
                 const QString& position_name, bool is_supervisor, bool is_active)
{
    Person person;
    person.personnel_code = texts.personnel_code;
    person.first_name = texts.first_name;
    person.last_name = texts.last_name;
    person.national_code = texts.national_code;
    person.job_title = position_name;
    person.phone = texts.phone;
    person.start_date = texts.start_date;
    person.job_position_id = position_id;
    person.device_number = texts.device_number;
    person.supervisor_flag = is_supervisor ? 1 : 0;
    person.active_flag = is_active ? 1 : 0;
    return person;
}

}  // namespace

PersonnelForm::PersonnelForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    selected_id.reset();
    load_job_positions();
    connect_buttons();
    load_personnel();
}

void PersonnelForm::connect_buttons()
{
    connect(ui.add_button, &QPushButton::clicked, this, &PersonnelForm::add_person);
    connect(ui.edit_button, &QPushButton::clicked, this, &PersonnelForm::edit_person);
    connect(ui.delete_button, &QPushButton::clicked, this, &PersonnelForm::delete_person);
    connect(ui.clear_button, &QPushButton::clicked, this, &PersonnelForm::clear_form);
    connect(ui.table, &QTableWidget::itemSelectionChanged, this, &PersonnelForm::select_person);
}

void PersonnelForm::load_job_positions()
{
    ui.job_position_combo->clear();
    for (const JobPosition& position : job_position_repository::get_all_job_positions())
        ui.job_position_combo->addItem(position.position_name, position.id);
}

void PersonnelForm::load_personnel()
{
    ui.table->setRowCount(0);
    const QList<Person> persons = personnel_repository::get_all_personnel();
    ui.table->setRowCount(int(persons.size()));
    // 40,000 items for 5,000 persons; nothing here listens to a single item's change.
    fill_quietly(ui.table, [&] {
        for (int row = 0; row < persons.size(); ++row) {
            const Person& person = persons[row];
            const QString texts[] = {
                QString::number(person.id),
                person.personnel_code,
                person.first_name,
                person.last_name,
                person.position_name.value_or(QString()),  // none shows as empty text
                person.is_supervisor() ? QStringLiteral("بله") : QStringLiteral("خیر"),
                person.is_marked_active() ? QStringLiteral("فعال") : QStringLiteral("غیرفعال"),
                person.device_number.value_or(QString()),  // none shows as empty text
            };
            for (int column = 0; column < int(std::size(texts)); ++column)
                ui.table->setItem(row, column, new QTableWidgetItem(texts[column]));
        }
    });
}

void PersonnelForm::select_person()
{
    const QList<QTableWidgetItem*> selected = ui.table->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem* id_item = ui.table->item(selected.first()->row(), 0);
    bool is_number = false;
    const qint64 id = id_item ? id_item->text().toLongLong(&is_number) : 0;
    if (!is_number)
        return;

    // The choice counts only once the person has been read: a person that is gone, or a
    // failed read, must not leave the inputs of an earlier person aimed at this id.
    selected_id.reset();
    selected_name.clear();
    std::optional<Person> person;
    if (!failure::attempt(this, QStringLiteral("خطا در خواندن اطلاعات پرسنل:"), failure::line_break,
                          [&] { person = personnel_repository::get_personnel_by_id(id); }) ||
        !person)
        return;
    selected_id = id;
    selected_name = person_name::full(person->first_name.trimmed(), person->last_name.trimmed());

    ui.personnel_code_input->setText(person->personnel_code);
    ui.first_name_input->setText(person->first_name);
    ui.last_name_input->setText(person->last_name);
    ui.national_code_input->setText(person->national_code);
    ui.phone_input->setText(person->phone);
    ui.start_date_input->setText(person->start_date);
    ui.device_number_input->setText(person->device_number.value_or(QString()));

    // A person without a position, or with one that no longer exists, shows no choice: the
    // previous person's position must not be taken for this one's and stored by Edit.
    int position_index = -1;
    if (person->job_position_id)
        for (int index = 0; index < ui.job_position_combo->count(); ++index)
            if (ui.job_position_combo->itemData(index).toLongLong() == *person->job_position_id) {
                position_index = index;
                break;
            }
    ui.job_position_combo->setCurrentIndex(position_index);

    ui.supervisor_check->setChecked(person->is_supervisor());
    ui.active_check->setChecked(person->is_marked_active());
}

void PersonnelForm::add_person()
{
    const PersonTexts texts = read_texts(ui);
    if (ui.job_position_combo->currentIndex() < 0) {
        dialogs::warning(this, titles::warning,
                         QStringLiteral("لطفاً ابتدا یک سمت یا تخصص انتخاب کنید."));
        return;
    }
    const qint64 position_id = ui.job_position_combo->currentData().toLongLong();
    const QString position_name = ui.job_position_combo->currentText();
    if (texts.personnel_code.isEmpty()) {
        dialogs::warning(this, titles::warning, QStringLiteral("کد پرسنلی را وارد کنید."));
        return;
    }
    if (texts.first_name.isEmpty()) {
        dialogs::warning(this, titles::warning, QStringLiteral("نام را وارد کنید."));
        return;
    }
    if (texts.last_name.isEmpty()) {
        dialogs::warning(this, titles::warning, QStringLiteral("نام خانوادگی را وارد کنید."));
        return;
    }
    failure::attempt_save(
        this, kDuplicateTitle, duplicate_text, QStringLiteral("خطا در ثبت پرسنل:"), [&] {
            personnel_repository::add_personnel(person_of(texts, position_id, position_name,
                                                          ui.supervisor_check->isChecked(),
                                                          ui.active_check->isChecked()));
            dialogs::information(this, titles::success, QStringLiteral("پرسنل با موفقیت ثبت شد."));
            clear_form();
            load_personnel();
        });
}

void PersonnelForm::edit_person()
{
    if (!selected_id) {
        dialogs::warning(this, titles::warning, kChooseFirst);
        return;
    }
    const PersonTexts texts = read_texts(ui);
    // Unlike Add, Edit needs no position: with none chosen (an empty list, or a person shown
    // without one) it stores none.
    std::optional<qint64> position_id;
    if (ui.job_position_combo->currentIndex() >= 0)
        position_id = ui.job_position_combo->currentData().toLongLong();
    const QString position_name = ui.job_position_combo->currentText();
    if (texts.personnel_code.isEmpty() || texts.first_name.isEmpty() || texts.last_name.isEmpty()) {
        dialogs::warning(this, titles::warning,
                         QStringLiteral("کد، نام و نام خانوادگی الزامی است."));
        return;
    }
    // The device number is always passed: the input shows the stored one, so an emptied input
    // clears it.
    failure::attempt_save(
        this, kDuplicateTitle, duplicate_text, QStringLiteral("خطا در ویرایش:"), [&] {
            Person person =
                person_of(texts, position_id, position_name, ui.supervisor_check->isChecked(),
                          ui.active_check->isChecked());
            person.id = *selected_id;
            personnel_repository::update_personnel(person,
                                                   personnel_repository::DeviceNumber::Write);
            dialogs::information(this, titles::success,
                                 QStringLiteral("اطلاعات پرسنل با موفقیت ویرایش شد."));
            clear_form();
            load_personnel();
        });
}

void PersonnelForm::delete_person()
{
    if (!selected_id) {
        dialogs::warning(this, titles::warning, kChooseFirst);
        return;
    }
    // The question names the person who will be deleted, not what the name fields hold now:
    // a user who chose one row and then typed another name must not be misled.
    if (!dialogs::ask_yes_no(this, titles::confirm_delete,
                             QStringLiteral("آیا از حذف «") + selected_name +
                                 QStringLiteral("» اطمینان دارید؟")))
        return;
    failure::attempt(this, QStringLiteral("خطا در حذف پرسنل:"), failure::line_break, [&] {
        personnel_repository::delete_personnel(*selected_id);
        dialogs::information(this, titles::success, QStringLiteral("پرسنل با موفقیت حذف شد."));
        clear_form();
        load_personnel();
    });
}

void PersonnelForm::clear_form()
{
    for (QLineEdit* input :
         {ui.personnel_code_input, ui.first_name_input, ui.last_name_input, ui.national_code_input,
          ui.phone_input, ui.start_date_input, ui.device_number_input})
        input->clear();
    if (ui.job_position_combo->count() > 0)
        ui.job_position_combo->setCurrentIndex(0);
    ui.supervisor_check->setChecked(false);
    ui.active_check->setChecked(true);
    selected_id.reset();
    selected_name.clear();
    ui.table->clearSelection();
}
