/*
 * Runs the editing cycle of the work areas: a selected row is read again from the repository into
 * the inputs, and the buttons write the inputs back. selected_area_id links the two halves:
 * select_area sets it, edit_area and delete_area refuse to work without it, and load_areas and
 * clear_form reset it. After a successful write the table is read again and the inputs are
 * cleared. Repository calls started by the buttons or the table run inside failure::attempt.
 */
#include "ui/work_area_form.h"

#include "database/work_area_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/titles.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

WorkAreaForm::WorkAreaForm(QWidget* parent) : QMainWindow(parent)
{
    // setup_ui comes first because the calls below use the widgets it creates.
    ui.setup_ui(this);
    selected_area_id.reset();
    connect_buttons();
    load_areas();
}

void WorkAreaForm::connect_buttons()
{
    connect(ui.add_button, &QPushButton::clicked, this, &WorkAreaForm::add_area);
    connect(ui.edit_button, &QPushButton::clicked, this, &WorkAreaForm::edit_area);
    connect(ui.delete_button, &QPushButton::clicked, this, &WorkAreaForm::delete_area);
    connect(ui.clear_button, &QPushButton::clicked, this, &WorkAreaForm::clear_form);
    // load_areas and select_area handle no failure themselves, so their connections wrap them
    // here; the add, edit and delete slots wrap their own repository calls.
    connect(ui.refresh_button, &QPushButton::clicked, this, [this] {
        failure::attempt(this, QStringLiteral("بارگذاری نواحی انجام نشد."), failure::empty_line,
                         [this] { load_areas(); });
    });
    connect(ui.close_button, &QPushButton::clicked, this, &WorkAreaForm::close);
    connect(ui.areas_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        failure::attempt(this, QStringLiteral("خواندن ناحیه انجام نشد."), failure::empty_line,
                         [this] { select_area(); });
    });
}

void WorkAreaForm::load_areas()
{
    ui.areas_table->setRowCount(0);
    const QList<WorkArea> areas = work_area_repository::get_all_work_areas();
    for (const WorkArea& area : areas) {
        // The row count is the index just past the end: the first area goes to row 0, the second
        // to row 1. The row must exist before setItem, which hands the items to the table.
        const int row = ui.areas_table->rowCount();
        ui.areas_table->insertRow(row);
        const QString status = area.is_active ? QStringLiteral("فعال") : QStringLiteral("غیرفعال");
        // Column 0 has to hold the plain id, since select_area turns that text back into a number.
        const QStringList cells{QString::number(area.id), area.area_name,
                                area.description.value_or(QString()), status};
        for (int column = 0; column < cells.size(); ++column)
            ui.areas_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    selected_area_id.reset();
}

void WorkAreaForm::select_area()
{
    const QModelIndexList rows = ui.areas_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The id cell can be edited in place: one that no longer names a stored area counts
    // as no choice, so Edit and deactivation cannot act on some other area.
    selected_area_id.reset();
    const QTableWidgetItem* id_cell = ui.areas_table->item(rows.first().row(), 0);
    bool is_number = false;
    // A missing cell yields 0 with is_number still false, a text such as "12a" makes it false too,
    // and only a whole number such as "12" goes on to the lookup.
    const qint64 area_id = id_cell ? id_cell->text().toLongLong(&is_number) : 0;
    if (!is_number)
        return;
    const std::optional<WorkArea> area = work_area_repository::get_work_area_by_id(area_id);
    if (!area)
        return;
    // Set only once the record is found, and the inputs are filled from that record rather than
    // from the cells, so the id and the inputs describe the same area.
    selected_area_id = area_id;
    ui.area_name->setText(area->area_name);
    ui.description->setPlainText(area->description.value_or(QString()));
    ui.is_active->setChecked(area->is_active);
}

void WorkAreaForm::add_area()
{
    // Trimming comes before the check, so a name of blanks alone counts as empty and is refused.
    const QString name = ui.area_name->text().trimmed();
    const QString description = ui.description->toPlainText().trimmed();
    if (name.isEmpty()) {
        dialogs::warning(this, titles::error, QStringLiteral("لطفاً نام ناحیه را وارد کنید."));
        return;
    }
    // The check box is not read: a new area is always stored active.
    failure::attempt(this, QStringLiteral("ثبت ناحیه انجام نشد."), failure::empty_line, [&] {
        // If the write throws, the steps after it are skipped and the inputs keep what was typed,
        // ready for another try.
        work_area_repository::add_work_area(name, description);
        dialogs::information(this, QStringLiteral("ثبت موفق"),
                             QStringLiteral("ناحیه با موفقیت ثبت شد."));
        load_areas();
        clear_form();
    });
}

void WorkAreaForm::edit_area()
{
    if (!selected_area_id) {
        dialogs::warning(this, titles::error,
                         QStringLiteral("لطفاً یک ناحیه را از جدول انتخاب کنید."));
        return;
    }
    const QString name = ui.area_name->text().trimmed();
    const QString description = ui.description->toPlainText().trimmed();
    const bool is_active = ui.is_active->isChecked();
    if (name.isEmpty()) {
        dialogs::warning(this, titles::error, QStringLiteral("نام ناحیه نمیتواند خالی باشد."));
        return;
    }
    // A copy, because load_areas and clear_form reset selected_area_id inside the block.
    const qint64 area_id = *selected_area_id;
    failure::attempt(this, QStringLiteral("ویرایش ناحیه انجام نشد."), failure::empty_line, [&] {
        work_area_repository::update_work_area(area_id, name, description, is_active);
        dialogs::information(this, QStringLiteral("ویرایش موفق"),
                             QStringLiteral("اطلاعات ناحیه ویرایش شد."));
        load_areas();
        clear_form();
    });
}

void WorkAreaForm::delete_area()
{
    if (!selected_area_id) {
        dialogs::warning(this, titles::error, QStringLiteral("لطفاً یک ناحیه را انتخاب کنید."));
        return;
    }
    if (!dialogs::ask_yes_no(this, QStringLiteral("تأیید غیرفعال کردن"),
                             QStringLiteral("آیا از غیرفعال کردن این ناحیه مطمئن هستید؟")))
        return;
    const qint64 area_id = *selected_area_id;
    failure::attempt(this, QStringLiteral("غیرفعال کردن ناحیه انجام نشد."), failure::empty_line,
                     [&] {
                         work_area_repository::deactivate_work_area(area_id);
                         dialogs::information(this, QStringLiteral("انجام شد"),
                                              QStringLiteral("ناحیه غیرفعال شد."));
                         load_areas();
                         clear_form();
                     });
}

void WorkAreaForm::clear_form()
{
    ui.area_name->clear();
    ui.description->clear();
    // Matches add_area, which stores a new area as active.
    ui.is_active->setChecked(true);
    selected_area_id.reset();
    // Clearing a selection fires select_area once more; it finds no row and returns, so the inputs
    // emptied above stay empty.
    ui.areas_table->clearSelection();
}
