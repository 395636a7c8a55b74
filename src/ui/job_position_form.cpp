/*
 * Lets the user list, add, edit and delete job positions in one window. The table is filled from
 * the repository, and selecting a row copies its cells into the input fields and records the row's
 * id and name. Edit and delete work on that recorded id, so they need a selection first, while add
 * uses only the input fields. After a successful write the form is cleared and the table is read
 * again, so the rows shown follow the store.
 */
#include "ui/job_position_form.h"

#include "database/job_position_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/titles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString kDuplicateTitle = QStringLiteral("نام تکراری");
const QString kChooseFirst = QStringLiteral("ابتدا یک سمت را از جدول انتخاب کنید.");

}  // namespace

JobPositionForm::JobPositionForm(QWidget* parent) : QMainWindow(parent)
{
    // setup_ui comes first: the connections and the first load use the widgets it makes.
    ui.setup_ui(this);
    selected_id.reset();
    connect_buttons();
    load_positions();
}

void JobPositionForm::connect_buttons()
{
    connect(ui.add_button, &QPushButton::clicked, this, &JobPositionForm::add_position);
    connect(ui.edit_button, &QPushButton::clicked, this, &JobPositionForm::edit_position);
    connect(ui.delete_button, &QPushButton::clicked, this, &JobPositionForm::delete_position);
    connect(ui.clear_button, &QPushButton::clicked, this, &JobPositionForm::clear_form);
    connect(ui.table, &QTableWidget::itemSelectionChanged, this, &JobPositionForm::select_position);
}

void JobPositionForm::load_positions()
{
    // Dropping all rows first deletes the old items; if the query then throws, the table stays
    // empty rather than showing old rows.
    ui.table->setRowCount(0);
    const QList<JobPosition> positions = job_position_repository::get_all_job_positions();
    ui.table->setRowCount(int(positions.size()));
    for (int row = 0; row < positions.size(); ++row) {
        const JobPosition& position = positions[row];
        const QString texts[] = {QString::number(position.id), position.position_name,
                                 position.description};
        // select_position relies on this column order (id, name, description) when it reads cells
        // 0, 1 and 2 back. The table takes ownership of the items.
        for (int column = 0; column < 3; ++column)
            ui.table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void JobPositionForm::select_position()
{
    const QList<QTableWidgetItem*> selected = ui.table->selectedItems();
    // Clearing the selection also fires this signal; returning here leaves the fields and the
    // recorded id as they are.
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    auto cell = [this, row](int column) {
        const QTableWidgetItem* item = ui.table->item(row, column);
        return item ? item->text() : QString();
    };
    bool is_number = false;
    // An id cell of "12" gives 12; empty or non-numeric text sets is_number to false, and the
    // former selection stays recorded.
    const qint64 id = cell(0).toLongLong(&is_number);
    if (!is_number)
        return;
    selected_id = id;
    selected_name = cell(1);
    ui.name_input->setText(cell(1));
    ui.description_input->setPlainText(cell(2));
}

void JobPositionForm::add_position()
{
    const QString name = ui.name_input->text().trimmed();
    const QString description = ui.description_input->toPlainText().trimmed();
    if (name.isEmpty()) {
        dialogs::warning(this, titles::warning,
                         QStringLiteral("لطفاً نام سمت یا تخصص را وارد کنید."));
        return;
    }
    // attempt_save runs the lambda before it returns, so the local texts can be captured by
    // reference. If the insert throws, the steps after it are skipped and the typed input stays
    // for correction.
    failure::attempt_save(this, kDuplicateTitle,
                          QStringLiteral("این سمت یا تخصص قبلاً ثبت شده است."),
                          QStringLiteral("خطا در ثبت اطلاعات:"), [&] {
                              job_position_repository::add_job_position(name, description);
                              dialogs::information(this, titles::success,
                                                   QStringLiteral("سمت / تخصص با موفقیت ثبت شد."));
                              clear_form();
                              load_positions();
                          });
}

void JobPositionForm::edit_position()
{
    if (!selected_id) {
        dialogs::warning(this, titles::warning, kChooseFirst);
        return;
    }
    const QString name = ui.name_input->text().trimmed();
    const QString description = ui.description_input->toPlainText().trimmed();
    if (name.isEmpty()) {
        dialogs::warning(this, titles::warning, QStringLiteral("نام سمت نمیتواند خالی باشد."));
        return;
    }
    failure::attempt_save(this, kDuplicateTitle, QStringLiteral("این نام قبلاً ثبت شده است."),
                          QStringLiteral("خطا در ویرایش:"), [&] {
                              // The id must be read before clear_form, which resets selected_id.
                              job_position_repository::update_job_position(*selected_id, name,
                                                                           description);
                              dialogs::information(this, titles::success,
                                                   QStringLiteral("اطلاعات با موفقیت ویرایش شد."));
                              clear_form();
                              load_positions();
                          });
}

void JobPositionForm::delete_position()
{
    if (!selected_id) {
        dialogs::warning(this, titles::warning, kChooseFirst);
        return;
    }
    // The question names the position that will be deleted, not what the name field holds
    // now: a user who chose one row and then typed another name must not be misled.
    if (!dialogs::ask_yes_no(this, titles::confirm_delete,
                             QStringLiteral("آیا از حذف «") + selected_name.trimmed() +
                                 QStringLiteral("» اطمینان دارید؟")))
        return;
    // Plain attempt rather than attempt_save: a failure here gets the critical box, with no
    // separate duplicate warning.
    failure::attempt(this, QStringLiteral("خطا در حذف اطلاعات:"), failure::line_break, [&] {
        job_position_repository::delete_job_position(*selected_id);
        dialogs::information(this, titles::success, QStringLiteral("سمت / تخصص با موفقیت حذف شد."));
        clear_form();
        load_positions();
    });
}

void JobPositionForm::clear_form()
{
    ui.name_input->clear();
    ui.description_input->clear();
    selected_id.reset();
    selected_name.clear();
    // The signal this can raise finds no selected items, so select_position returns early and does
    // not fill the form again.
    ui.table->clearSelection();
}
