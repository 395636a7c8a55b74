/*
 * Runs the official holidays window, which lists one Jalali year's holidays and changes them
 * through the holiday repository. The list in holidays and the table rows share their index, so an
 * action turns the selected rows into records by position. Changes go through write, which shows a
 * failure and then reads the list again, replacing holidays. An action must therefore take the ids
 * or records it needs before it calls write. The fixed and lunar proposals pass through holiday_of
 * to become records that can be stored.
 */
#include "ui/official_holidays_form.h"

#include "calculations/jalali_date.h"
#include "calculations/official_holidays.h"
#include "calculations/work_calendar.h"
#include "database/holiday_repository.h"
#include "database/program_settings_repository.h"
#include "records/stored_date.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/holiday_dialog.h"
#include "ui/month_choice.h"
#include "ui/titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kTitle = QStringLiteral("تعطیلات رسمی");
const QString kChooseFirst =
    QStringLiteral("ابتدا تعطیلی‌ای را از جدول انتخاب کنید.");

// Days either side of a computed lunar day within which a listed holiday of the same name is
// taken for the same occasion.
constexpr int kSameOccasionDays = 7;

// The id is left 0, as for a holiday entered by hand; the ids used for editing and deleting come
// from the records read back. The estimated flag is taken from the proposal.
Holiday holiday_of(const official_holidays::ProposedHoliday& proposed)
{
    return Holiday{0, stored_date::text(proposed.date), proposed.name, proposed.kind,
                   proposed.estimated};
}

// "N ... افزوده شد." and, when some were left out, how many were already listed.
QString added_text(int added, int left_out, const QString& what, int year)
{
    // With 3 added and 2 left out the text has two lines; with none left out the second line is
    // dropped.
    QString text = QStringLiteral("%1 %2 سال %3 افزوده شد.").arg(added).arg(what).arg(year);
    if (left_out > 0)
        text += QStringLiteral("\n%1 مورد از پیش ثبت شده بود.").arg(left_out);
    return text;
}

}  // namespace

namespace official_holidays_form {

QString state_text(bool estimated)
{
    return estimated ? QStringLiteral("تخمینی") : QStringLiteral("تأیید شده");
}

// load_holidays reads this list by column number, so it needs one text for each table column, in
// the same order as the headings set in setup_ui.
QStringList table_line(const Holiday& holiday)
{
    const QDate day = stored_date::date(holiday.holiday_date);
    return {stored_date::jalali(holiday.holiday_date).to_string(),
            work_calendar::weekday_label(work_calendar::weekday_of(day)), holiday.name,
            holiday_dialog::kind_text(holiday.kind), state_text(holiday.estimated)};
}

}  // namespace official_holidays_form

const QString OfficialHolidaysForm::labour_day_key = QStringLiteral("official_holidays.labour_day");

// The order matters: the year and the check box are set before the signals are connected, so
// setting them neither reads the list twice nor writes the setting back.
OfficialHolidaysForm::OfficialHolidaysForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    month_choice::select_year(ui.year_combo, JalaliDate::today());
    // Only a stored "0" clears the tick. With no stored setting the box keeps the tick that
    // setup_ui gave it.
    if (const auto included = program_settings_repository::get_setting(labour_day_key))
        ui.labour_day_check->setChecked(*included != QLatin1String("0"));
    load_holidays();
    connect_widgets();
}

void OfficialHolidaysForm::connect_widgets()
{
    // Each action shows its own failures; the guard shows what it does not catch (the calendar
    // failing outside a write), so that nothing reaches Qt's event loop.
    const auto guarded = [this](const std::function<void()>& action) {
        // The action is captured by value because the connection outlives this function's local
        // variables.
        return [this, action] { failure::guard(this, action); };
    };
    // reload and remember_labour_day are connected without the guard, as their whole work already
    // runs inside failure::attempt.
    connect(ui.year_combo, &QComboBox::currentIndexChanged, this, &OfficialHolidaysForm::reload);
    connect(ui.labour_day_check, &QCheckBox::toggled, this,
            &OfficialHolidaysForm::remember_labour_day);
    connect(ui.add_button, &QPushButton::clicked, this, guarded([this] { add_holiday(); }));
    connect(ui.edit_button, &QPushButton::clicked, this, guarded([this] { edit_holiday(); }));
    // The row and column the signal carries are dropped; edit_holiday goes by the selection, as it
    // does for the button.
    connect(ui.holidays_table, &QTableWidget::cellDoubleClicked, this,
            guarded([this] { edit_holiday(); }));
    connect(ui.delete_button, &QPushButton::clicked, this, guarded([this] { delete_holidays(); }));
    connect(ui.confirm_button, &QPushButton::clicked, this, guarded([this] { confirm_dates(); }));
    connect(ui.add_fixed_button, &QPushButton::clicked, this,
            guarded([this] { add_fixed_holidays(); }));
    connect(ui.propose_lunar_button, &QPushButton::clicked, this,
            guarded([this] { propose_lunar_holidays(); }));
    connect(ui.earlier_button, &QPushButton::clicked, this,
            guarded([this] { shift_estimated_holidays(-1); }));
    connect(ui.later_button, &QPushButton::clicked, this,
            guarded([this] { shift_estimated_holidays(1); }));
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
}

int OfficialHolidaysForm::selected_year() const
{
    // The year comes from the entry's data, not its text; with no entry chosen this gives 0.
    return ui.year_combo->currentData().toInt();
}

void OfficialHolidaysForm::load_holidays()
{
    const official_holidays::YearDays year = official_holidays::year_days(selected_year());
    // The read comes before the table is touched, so if it throws, the old list and the old rows
    // both stay and still match.
    holidays = holiday_repository::get_holidays_between(stored_date::text(year.first),
                                                        stored_date::text(year.last));
    QTableWidget* table = ui.holidays_table;
    table->clearSelection();
    // Going through zero rows discards the old cells before the new ones are made.
    table->setRowCount(0);
    table->setRowCount(int(holidays.size()));
    for (int row = 0; row < holidays.size(); ++row) {
        const QStringList line = official_holidays_form::table_line(holidays[row]);
        for (int column = 0; column < OfficialHolidaysUI::kColumnCount; ++column)
            table->setItem(row, column, new QTableWidgetItem(line[column]));
    }
}

void OfficialHolidaysForm::reload()
{
    failure::attempt(this, QStringLiteral("خواندن تعطیلات انجام نشد."), failure::empty_line,
                     [this] { load_holidays(); });
}

// The result tells of the action alone: a failure in the reading that follows is shown but does
// not turn true into false. References into holidays must not be used after this call.
bool OfficialHolidaysForm::write(const QString& fixed_text, const std::function<void()>& action)
{
    const bool done =
        failure::attempt_dated_write(this, kTitle, fixed_text, failure::empty_line, action);
    reload();
    return done;
}

// Saves the choice only. Holidays already listed do not change; the tick takes effect the next
// time add_fixed_holidays runs.
void OfficialHolidaysForm::remember_labour_day(bool included)
{
    failure::attempt(this, QStringLiteral("ذخیره انتخاب روز کارگر انجام نشد."), failure::empty_line,
                     [&] {
                         program_settings_repository::set_setting(
                             labour_day_key, included ? QStringLiteral("1") : QStringLiteral("0"));
                     });
}

QList<int> OfficialHolidaysForm::selected_rows() const
{
    QList<int> rows;
    for (const QModelIndex& index : ui.holidays_table->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model does not promise table order. Sorted, rows 5 and 2 become 2 and 5, so
    // first() is the topmost selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void OfficialHolidaysForm::add_holiday()
{
    const JalaliDate today = JalaliDate::today();
    // With 1403 chosen while today is in 1404, the dialog opens on 1403/01/01.
    const JalaliDate day =
        today.year() == selected_year() ? today : JalaliDate(selected_year(), 1, 1);
    HolidayDialog dialog(QStringLiteral("افزودن تعطیلی"), day, QString(),
                         QStringLiteral("declared"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Holiday holiday{0, stored_date::text(dialog.date()), dialog.name(), dialog.kind(), false};
    // Moves the window to the year of the new holiday, which may differ from the one shown. If the
    // combo's entry changes, its signal reads the list once more for that year.
    if (write(QStringLiteral("ثبت تعطیلی انجام نشد."),
              [&] { holiday_repository::add_holiday(holiday); }))
        month_choice::select_year(ui.year_combo, dialog.date());
}

void OfficialHolidaysForm::edit_holiday()
{
    const QList<int> rows = selected_rows();
    if (rows.isEmpty()) {
        dialogs::warning(this, kTitle, kChooseFirst);
        return;
    }
    // A copy, so that the id and the estimated flag go back unchanged with the edited fields, and
    // a cancelled dialog leaves the list as it was.
    Holiday holiday = holidays[rows.first()];
    HolidayDialog dialog(QStringLiteral("ویرایش تعطیلی"), stored_date::jalali(holiday.holiday_date),
                         holiday.name, holiday.kind, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    holiday.holiday_date = stored_date::text(dialog.date());
    holiday.name = dialog.name();
    holiday.kind = dialog.kind();
    if (write(QStringLiteral("ویرایش تعطیلی انجام نشد."),
              [&] { holiday_repository::update_holiday(holiday); }))
        month_choice::select_year(ui.year_combo, dialog.date());
}

void OfficialHolidaysForm::delete_holidays()
{
    const QList<int> rows = selected_rows();
    if (rows.isEmpty()) {
        dialogs::warning(this, kTitle, kChooseFirst);
        return;
    }
    const Holiday& first = holidays[rows.first()];
    // Both texts go in through one arg call, so a "%2" inside a holiday's name is not taken for
    // the date's place.
    const QString question =
        rows.size() == 1 ? QStringLiteral("تعطیلی «%1» در تاریخ %2 حذف شود؟")
                               .arg(first.name, stored_date::jalali(first.holiday_date).to_string())
                         : QStringLiteral("%1 تعطیلی انتخاب‌شده حذف شوند؟")
                               .arg(rows.size());
    if (!dialogs::ask_yes_no(this, titles::confirm_delete, question, dialogs::Default::No))
        return;
    // Ids are gathered first because row numbers hold only for the list as it is now.
    QList<qint64> ids;
    for (int row : rows)
        ids.append(holidays[row].id);
    write(QStringLiteral("حذف تعطیلی انجام نشد."), [&] {
        for (qint64 id : ids)
            holiday_repository::delete_holiday(id);
    });
}

void OfficialHolidaysForm::confirm_dates()
{
    const QList<int> rows = selected_rows();
    if (rows.isEmpty()) {
        dialogs::warning(this, kTitle, kChooseFirst);
        return;
    }
    // Holidays already confirmed are left out and not written again. If none of the selected ones
    // is estimated, the write does nothing and the list is just read again.
    QList<Holiday> estimated;
    for (int row : rows)
        if (holidays[row].estimated)
            estimated.append(holidays[row]);
    write(QStringLiteral("تأیید تاریخ انجام نشد."), [&] {
        // Each record is a copy, so the shown list changes only through the reading after the
        // write, which also shows where a stopped run got to.
        for (Holiday holiday : estimated) {
            holiday.estimated = false;
            holiday_repository::update_holiday(holiday);
        }
    });
}

void OfficialHolidaysForm::add_fixed_holidays()
{
    const int year = selected_year();
    QList<Holiday> fixed;
    for (const auto& proposed :
         official_holidays::fixed_holidays(year, ui.labour_day_check->isChecked()))
        fixed.append(holiday_of(proposed));
    // add_holidays gives the number it added, and the rest count as already listed: 10 offered and
    // 7 added reports 3. The message appears only after a successful write.
    int added = 0;
    if (write(QStringLiteral("افزودن تعطیلات ثابت انجام نشد."),
              [&] { added = holiday_repository::add_holidays(fixed); }))
        dialogs::information(
            this, kTitle,
            added_text(added, int(fixed.size()) - added, QStringLiteral("تعطیلی ثابت"), year));
}

void OfficialHolidaysForm::propose_lunar_holidays()
{
    const int year = selected_year();
    int proposed_count = 0;
    int added = 0;
    // The calendar computation and the reading of nearby holidays run inside the action too, so a
    // failure in them is shown under the same message as a failed write.
    const bool done = write(QStringLiteral("پیشنهاد تعطیلات قمری انجام نشد."), [&] {
        // Read past the year's ends too: an occasion at the edge may have been moved out of it.
        const official_holidays::YearDays span = official_holidays::year_days(year);
        // For example, an occasion computed for the year's last day and moved one day later lies
        // in the next year; without the extra 7 days it would be proposed again.
        const QList<Holiday> near = holiday_repository::get_holidays_between(
            stored_date::text(span.first.addDays(-kSameOccasionDays)),
            stored_date::text(span.last.addDays(kSameOccasionDays)));
        const QList<official_holidays::ProposedHoliday> computed =
            official_holidays::lunar_proposals(year);
        proposed_count = int(computed.size());
        QList<Holiday> proposals;
        for (const auto& proposed : computed) {
            const QDate day = proposed.date.to_gregorian();
            // Name and distance must both match. The difference is taken without its sign, so 7
            // days earlier or later still counts as listed and 8 does not. An occasion whose name
            // was edited no longer matches.
            const bool listed = std::any_of(near.cbegin(), near.cend(), [&](const Holiday& h) {
                return h.name == proposed.name &&
                       std::abs(stored_date::date(h.holiday_date).daysTo(day)) <= kSameOccasionDays;
            });
            if (!listed)
                proposals.append(holiday_of(proposed));
        }
        // The left-out number, proposed_count - added, covers both the occasions skipped above and
        // those add_holidays did not add.
        added = holiday_repository::add_holidays(proposals);
    });
    if (done)
        dialogs::information(
            this, kTitle,
            added_text(added, proposed_count - added, QStringLiteral("تعطیلی قمری با تاریخ تخمینی"),
                       year) +
                QStringLiteral(
                    "\nتاریخ‌ها را با تقویم رسمی مقایسه و تأیید "
                    "کنید."));
}

void OfficialHolidaysForm::shift_estimated_holidays(int days)
{
    const int year = selected_year();
    const official_holidays::YearDays span = official_holidays::year_days(year);
    int moved = 0;
    const bool done = write(
        QStringLiteral("جابه‌جایی تعطیلات تخمینی انجام نشد."), [&] {
            // The selection plays no part; the range is the whole chosen year. A holiday on its
            // last day moved by 1 falls into the next year and so leaves the list.
            moved = holiday_repository::shift_estimated_holidays(
                stored_date::text(span.first), stored_date::text(span.last), days);
        });
    // A message is needed only when nothing moved, since otherwise the table read again shows the
    // new dates.
    if (done && moved == 0)
        dialogs::information(this, kTitle, QStringLiteral("سال %1 تعطیلی تخمینی ندارد.").arg(year));
}
