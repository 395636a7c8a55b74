/*
 * Lists recent months in a table and closes or reopens the chosen one in the month lock store. The
 * constructor builds the rows once; load_months then refreshes only their state, from the store,
 * after each change. A table row number is also the index into months, which the selection, the
 * buttons and both actions rely on. Both actions run through failure::attempt and re-read the
 * store rather than setting the state themselves.
 */
#include "ui/month_close_form.h"

#include "calculations/jalali_date.h"
#include "database/month_lock_repository.h"
#include "records/jalali_month.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <utility>

namespace {

const QString kTitle = QStringLiteral("بستن ماه");
const QString kOpen = QStringLiteral("باز");
const QString kClosed = QStringLiteral("بسته");

QString month_title(int year, int month)
{
    return JalaliCalendar::MONTHS.at(month - 1) + u' ' + QString::number(year);
}

// The month as the store locks it: its text and the stored dates of its first and last day.
month_lock_repository::Month lock_of(int year, int month)
{
    const JalaliMonth listed{year, month};
    return {year, month, month_title(year, month), listed.first_stored(), listed.last_stored()};
}

}  // namespace

MonthCloseForm::MonthCloseForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);

    // This month and the 23 before it, latest first.
    const JalaliDate today = JalaliDate::today();
    // Steps back month by month, passing from month 1 to month 12 of the year before. Started in
    // month 2 of 1403, the rows run 1403/2, 1403/1, 1402/12 and end at 1401/3.
    int year = today.year();
    int month = today.month();
    for (int i = 0; i < month_count; ++i) {
        months.append({year, month, false});
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    ui.months_table->setRowCount(int(months.size()));
    // Row n shows months[n], so sorting or inserting rows in the table alone would make the
    // actions hit another month. The state items start empty but must exist here, because
    // load_months writes into them without a null check.
    for (int row = 0; row < months.size(); ++row) {
        ui.months_table->setItem(
            row, MonthCloseUI::kMonth,
            new QTableWidgetItem(month_title(months[row].year, months[row].month)));
        ui.months_table->setItem(row, MonthCloseUI::kState, new QTableWidgetItem());
    }

    connect(ui.close_month_button, &QPushButton::clicked, this,
            &MonthCloseForm::close_selected_month);
    connect(ui.reopen_month_button, &QPushButton::clicked, this,
            &MonthCloseForm::reopen_selected_month);
    connect(ui.months_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MonthCloseForm::update_buttons);
    // Comes last: it needs the rows and items above, and it sets the buttons for the first time.
    load_months();
}

void MonthCloseForm::load_months()
{
    // The store is read in full before a row is touched, so a read that throws leaves the flags
    // and the table as they were. Closed months older than the listed ones match no row and are
    // ignored.
    QList<std::pair<int, int>> closed;
    for (const auto& lock : month_lock_repository::get_closed_months())
        closed.append({lock.month.year, lock.month.month});
    for (int row = 0; row < months.size(); ++row) {
        ListedMonth& listed = months[row];
        listed.closed = closed.contains(std::pair<int, int>(listed.year, listed.month));
        ui.months_table->item(row, MonthCloseUI::kState)->setText(listed.closed ? kClosed : kOpen);
    }
    // A month's state can change while the selection stays, and then selectionChanged is not
    // emitted; without this call the buttons would keep the old state.
    update_buttons();
}

std::optional<int> MonthCloseForm::selected_row() const
{
    const QModelIndexList rows = ui.months_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

void MonthCloseForm::update_buttons()
{
    const std::optional<int> row = selected_row();
    // With no row chosen the test stops at the empty optional, so months is not indexed and both
    // buttons are disabled. With a row chosen exactly one is enabled.
    ui.close_month_button->setEnabled(row && !months[*row].closed);
    ui.reopen_month_button->setEnabled(row && months[*row].closed);
}

void MonthCloseForm::close_selected_month()
{
    // The slot is public and can be called without the button, so an empty selection is handled
    // here as well.
    const std::optional<int> row = selected_row();
    if (!row) {
        dialogs::warning(this, kTitle, QStringLiteral("ابتدا ماهی را از جدول انتخاب کنید."));
        return;
    }
    const ListedMonth listed = months[*row];
    failure::attempt(
        this, QStringLiteral("بستن ماه %1 انجام نشد.").arg(month_title(listed.year, listed.month)),
        failure::empty_line, [&] {
            // The re-read is reached only when close_month returns normally; the table then shows
            // what the store holds, and the buttons swap.
            month_lock_repository::close_month(lock_of(listed.year, listed.month));
            load_months();
        });
}

void MonthCloseForm::reopen_selected_month()
{
    const std::optional<int> row = selected_row();
    if (!row) {
        dialogs::warning(this, kTitle, QStringLiteral("ابتدا ماهی را از جدول انتخاب کنید."));
        return;
    }
    const ListedMonth listed = months[*row];
    const QString title = month_title(listed.year, listed.month);
    if (!dialogs::ask_yes_no(this, kTitle,
                             QStringLiteral("ماه %1 دوباره باز شود؟ پس از آن، ارقام این ماه را "
                                            "می‌توان تغییر داد.")
                                 .arg(title),
                             dialogs::Default::No))
        return;
    failure::attempt(this, QStringLiteral("باز کردن ماه %1 انجام نشد.").arg(title),
                     failure::empty_line, [&] {
                         // Takes just the year and month, while closing also hands over the
                         // month's title and its first and last stored dates.
                         month_lock_repository::reopen_month(listed.year, listed.month);
                         load_months();
                     });
}
