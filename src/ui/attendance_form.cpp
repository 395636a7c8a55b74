/*
 * Drives the daily attendance sheet: a table with one row per person for the day in the date
 * field, loaded from the repositories, edited in place and saved as a whole. The table is the
 * working store, so statuses, record ids and computed minutes live in its cells and are read back
 * from them when saving. An edit arrives through itemChanged, is checked against the day's hours,
 * and writes its results into other cells, which raises itemChanged again. Two pieces of shared
 * state keep that in hand: loading_table mutes the handler, and action_depth_ marks changes nested
 * in a running action. shown_date names the day in the table and changes only after a successful
 * load.
 */
#include "ui/attendance_form.h"

#include "calculations/attendance_calculator.h"
#include "calculations/time_text.h"
#include "database/attendance_repository.h"
#include "database/holiday_repository.h"
#include "database/work_settings_repository.h"
#include "records/attendance_status.h"
#include "records/stored_date.h"
#include "ui/attendance_history_dialog.h"
#include "ui/attendance_texts.h"
#include "ui/dialogs.h"
#include "ui/failure.h"
#include "ui/jalali_date_edit.h"
#include "ui/quiet_fill.h"
#include "ui/status_delegate.h"
#include "ui/time_delegate.h"
#include "ui/titles.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using attendance_texts::method_label;
using attendance_texts::minute_count;

namespace {

// Both roles sit on the presence cell. Their numbers may equal those of the status and night roles
// below because each is read only from the cell of its own column.
constexpr int kPersonRole = Qt::UserRole;
constexpr int kRecordRole = Qt::UserRole + 1;
// The status cell holds the stored code; its text is the code's Persian name.
constexpr int kStatusRole = Qt::UserRole;
// The night cell holds its tick as last handled, to tell a tick from a change of its text.
constexpr int kNightRole = Qt::UserRole;

// References rather than copies: binding them reads nothing, so it does not matter whether the
// strings in the other source file are already constructed at this point.
const QString& kPresent = attendance_status::present;
const QString& kAbsent = attendance_status::absent;
const QString& kLeave = attendance_status::leave;
const QString& kMission = attendance_status::mission;

bool is_known_status(const QString& code)
{
    return attendance_status::is_known(code);
}

// Minutes as the time editor writes them, HH:MM; empty for none.
QString leave_text(std::optional<int> minutes)
{
    // No value, zero and negative values all end as empty text. 90 gives 90 / 60 = 1 and 90 % 60 =
    // 30, so "01:30".
    const int value = minutes.value_or(0);
    if (value <= 0)
        return QString();
    return QStringLiteral("%1:%2")
        .arg(value / 60, 2, 10, QLatin1Char('0'))
        .arg(value % 60, 2, 10, QLatin1Char('0'));
}

// The status a key sets: 1 to 4, in Western, Persian or Arabic digits.
QString status_of_key(const QKeyEvent& event)
{
    // Works on the text the key produces, not its key code, so the three digit ranges can be told
    // apart. A key with no text or with several characters sets no status.
    const QString text = event.text();
    if (text.size() != 1)
        return QString();
    const char16_t c = text[0].unicode();
    // Stays 0 for any other character, and index 0 of the table below is the empty code, meaning
    // no status. Persian three is U+06F3, less U+06F0 gives 3, the leave code.
    int digit = 0;
    if (c >= u'1' && c <= u'4')
        digit = c - u'0';
    else if (c >= u'\u06F1' && c <= u'\u06F4')
        digit = c - u'\u06F0';
    else if (c >= u'\u0661' && c <= u'\u0664')
        digit = c - u'\u0660';
    // The order of this table is the meaning of the keys: 1 present, 2 absent, 3 leave, 4 mission.
    // A new status needs both a place here and wider digit ranges above.
    static const QString codes[] = {QString(), kPresent, kAbsent, kLeave, kMission};
    return codes[digit];
}

}  // namespace

// Marks the span of one user action. While at least one scope is alive, day_context() keeps the
// day it read in action_day_, so an action over many rows reads the hours and holidays once.
// Scopes may nest; only the end of the outermost one drops the cached day, so the next action sees
// settings changed in between.
class AttendanceForm::ActionScope
{
public:
    explicit ActionScope(AttendanceForm& form) : form_(form) { ++form_.action_depth_; }
    ~ActionScope()
    {
        if (--form_.action_depth_ == 0)
            form_.action_day_.reset();
    }
    // A copy would lower the depth a second time without having raised it, and the cached day
    // would be dropped in the middle of an action.
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    AttendanceForm& form_;
};

// The order matters here: widgets first, then delegates, then today's date, and only then the
// signals, so that setting the date does not run date_picked before there is a loaded day.
AttendanceForm::AttendanceForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    time_delegate = new TimeDelegate(ui.attendance_table);
    // The delegate calls this outside the form's own handlers, so failures are reported here. If
    // the hours can't be read the answer stays false, which treats the row as a day shift.
    time_delegate->runs_overnight = [this](int row) {
        bool overnight = false;
        failure::attempt(this, QStringLiteral("خواندن ساعت کاری انجام نشد."), failure::empty_line,
                         [&] { overnight = runs_overnight(row); });
        return overnight;
    };
    ui.attendance_table->setItemDelegateForColumn(AttendanceUI::kCheckIn, time_delegate);
    ui.attendance_table->setItemDelegateForColumn(AttendanceUI::kCheckOut, time_delegate);
    ui.attendance_table->setItemDelegateForColumn(AttendanceUI::kLeave, time_delegate);
    status_delegate = new StatusDelegate(ui.attendance_table);
    ui.attendance_table->setItemDelegateForColumn(AttendanceUI::kStatus, status_delegate);
    // Lets eventFilter see key presses before the table does, which the status keys need.
    ui.attendance_table->installEventFilter(this);
    loading_table = false;
    set_today();

    connect(ui.attendance_table, &QTableWidget::itemChanged, this,
            &AttendanceForm::attendance_item_changed);
    connect(ui.load_button, &QPushButton::clicked, this, &AttendanceForm::load_attendance);
    connect(ui.refresh_button, &QPushButton::clicked, this, &AttendanceForm::load_attendance);
    connect(ui.save_button, &QPushButton::clicked, this, &AttendanceForm::save_daily_attendance);
    connect(ui.close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.history_action, &QAction::triggered, this, &AttendanceForm::show_history);
    // The sheet always shows the day in the date field, so a save never writes one day's
    // rows under another date.
    connect(ui.attendance_date, &JalaliDateEdit::dateChanged, this, &AttendanceForm::date_picked);

    // Set before the first load, because a failed load puts shown_date back into the field.
    shown_date = ui.attendance_date->get_jalali_date();
    load_attendance();
}

void AttendanceForm::set_today()
{
    ui.attendance_date->set_today();
}

QString AttendanceForm::get_selected_date() const
{
    return ui.attendance_date->get_gregorian_string();
}

// Guards unsaved edits when another day is picked. On refusal the field returns to the day in the
// table, and day_changed stays set, so the next pick asks again.
void AttendanceForm::date_picked()
{
    if (day_changed && !dialogs::ask_yes_no(this, QStringLiteral("حضور و غیاب"),
                                            QStringLiteral("تغییرات ذخیره نشده این روز از بین "
                                                           "می‌رود. ادامه "
                                                           "می‌دهید؟"),
                                            dialogs::Default::No)) {
        show_in_field(shown_date);
        return;
    }
    load_attendance();
}

void AttendanceForm::show_in_field(const JalaliDate& date)
{
    ui.attendance_date->show_date(date);
}

// Replaces the table with the day in the date field. Everything is read into locals first and the
// table is touched only once both reads succeed, so a failure leaves the sheet and its unsaved
// edits as they were. Returns false in that case.
bool AttendanceForm::load_attendance()
{
    QList<AttendanceRecord> records;
    DayContext day;
    const JalaliDate date = ui.attendance_date->get_jalali_date();
    if (!failure::attempt(
            this, QStringLiteral("بارگذاری حضور و غیاب انجام نشد."), failure::empty_line, [&] {
                records = attendance_repository::get_attendance_by_date(get_selected_date());
                day = read_day(date);
            })) {
        // The table still shows the day it showed: so does the field.
        show_in_field(shown_date);
        return false;
    }

    QTableWidget* table = ui.attendance_table;
    QHeaderView* header = table->horizontalHeader();
    // Sizing columns to their contents on every inserted cell would cost time quadratic in
    // the rows; size them once when the table is full.
    for (int column : {AttendanceUI::kPresence, AttendanceUI::kCode, AttendanceUI::kStatus})
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    table->setUpdatesEnabled(false);
    loading_table = true;
    // Dropping to zero rows first discards the old cells, so no tick, code or record id of the
    // earlier day can remain in a reused row.
    table->setRowCount(0);
    table->setRowCount(int(records.size()));
    // The window's own handler of a changed item ignores a load anyway.
    fill_quietly(table, [&] {
        for (int row = 0; row < records.size(); ++row)
            fill_personnel_row(row, records[row]);
    });
    loading_table = false;
    table->setUpdatesEnabled(true);
    for (int column : {AttendanceUI::kPresence, AttendanceUI::kCode, AttendanceUI::kStatus})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The new day is committed only now, with the table full. From here day_context() reads the
    // hours for this date, and the sheet counts as unedited.
    shown_date = date;
    day_changed = false;
    show_day_kind(date, day);
    return true;
}

// Gathers what the calculations need to know about a date: its hours, its holidays and its kind.
// Reads the database on each call; handlers go through day_context() instead to reuse the result
// within an action.
AttendanceForm::DayContext AttendanceForm::read_day(const JalaliDate& date)
{
    DayContext day;
    const int weekday = date.weekday();
    const std::optional<work_settings_repository::WorkWeek> week =
        work_settings_repository::get_work_week();
    // hours stays empty when no work week is stored or the date has no weekday (negative). Callers
    // must test it before use: rows are then cleared rather than computed, and write_day refuses
    // to save.
    if (week && weekday >= 0)
        day.hours = (*week)[static_cast<std::size_t>(weekday)];
    // The same text serves as both ends of the range, so the query covers this single day.
    const QString stored = stored_date::text(date);
    QStringList names;
    for (const holiday_repository::Holiday& holiday :
         holiday_repository::get_holidays_between(stored, stored))
        names.append(holiday.name);
    day.holiday_names = names.join(QStringLiteral("، "));
    // With no hours a default WorkDay stands in, so the kind, and with it the label, can still be
    // worked out.
    day.kind =
        work_calendar::kind_of(day.hours.value_or(work_calendar::WorkDay{}), !names.isEmpty());
    return day;
}

void AttendanceForm::show_day_kind(const JalaliDate& date, const DayContext& day)
{
    ui.day_kind_label->setText(
        work_calendar::day_text(date.weekday(), day.kind, day.holiday_names));
}

// Builds all cells of one row. Each item gets its flags, ticks and role data before setItem, while
// it belongs to no table and so raises no itemChanged. load_attendance must already have created
// the row.
void AttendanceForm::fill_personnel_row(int row, const AttendanceRecord& record)
{
    QTableWidget* table = ui.attendance_table;
    // A person without a record that day shows as a record whose every column is null.
    const AttendanceEntry day = record.attendance.value_or(AttendanceEntry{});
    const QString status = day.status.value_or(QString());

    auto* presence = new QTableWidgetItem();
    presence->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The tick means present and nothing else; mission and leave rows are unticked, and their
    // status is told by the code in the status cell.
    presence->setCheckState(status == kPresent ? Qt::Checked : Qt::Unchecked);
    presence->setData(kPersonRole, record.person.personnel_id);
    // A null id marks a person without a stored record for the day. write_day then leaves
    // attendance_id unset in what it hands to the repository.
    presence->setData(kRecordRole,
                      record.attendance ? QVariant(record.attendance->attendance_id) : QVariant());
    table->setItem(row, AttendanceUI::kPresence, presence);

    set_readonly_item(row, AttendanceUI::kCode, record.person.personnel_code);
    set_readonly_item(row, AttendanceUI::kName, record.person.full_name());
    set_readonly_item(row, AttendanceUI::kPosition,
                      record.person.position_name.value_or(QString()));
    set_editable_item(row, AttendanceUI::kCheckIn, day.check_in.value_or(QString()));
    set_editable_item(row, AttendanceUI::kCheckOut, day.check_out.value_or(QString()));
    set_readonly_item(row, AttendanceUI::kDelay, minute_count(day.delay_minutes));
    set_readonly_item(row, AttendanceUI::kEarlyLeave, minute_count(day.early_leave_minutes));
    set_readonly_item(row, AttendanceUI::kWork, minute_count(day.work_minutes));
    set_readonly_item(row, AttendanceUI::kOvertime, minute_count(day.overtime_minutes));
    set_readonly_item(row, AttendanceUI::kMethod, method_label(day.check_in_method));
    set_editable_item(row, AttendanceUI::kNote, day.note.value_or(QString()));

    // The code goes in before the cell joins the table: one change, not two.
    auto* status_item = new QTableWidgetItem(attendance_status::sheet_text(day.status));
    status_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    status_item->setData(kStatusRole, status);
    table->setItem(row, AttendanceUI::kStatus, status_item);
    set_editable_item(row, AttendanceUI::kLeave, leave_text(day.leave_minutes));

    auto* night = new QTableWidgetItem(minute_count(day.night_minutes));
    night->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    const Qt::CheckState night_state = day.night_shift ? Qt::Checked : Qt::Unchecked;
    night->setCheckState(night_state);
    // Must equal the tick at the start. Otherwise the first minutes written to this cell would
    // look like a tick by the user to handle_night_change.
    night->setData(kNightRole, int(night_state));
    table->setItem(row, AttendanceUI::kNight, night);
    set_readonly_item(row, AttendanceUI::kHolidayWork, minute_count(day.holiday_work_minutes));
}

// Entry point for each cell change, by the user or by the window itself. A user's change opens an
// action and reports its own failures; nested ones run inside the action already open.
void AttendanceForm::attendance_item_changed(QTableWidgetItem* item)
{
    if (loading_table)
        return;
    // Set for nested changes too, so write_day has to clear it after its own cell writes.
    day_changed = true;
    if (action_depth_ > 0) {
        // A change made by the window itself while it handles an action: its failures go to
        // the action that caused it.
        handle_item_change(item);
        return;
    }
    // Opened outside the attempt so that the scope covers the whole handling, and all nested
    // handlers share one reading of the day.
    ActionScope scope(*this);
    failure::attempt(this, QStringLiteral("محاسبه کارکرد این ردیف انجام نشد."), failure::empty_line,
                     [&] { handle_item_change(item); });
}

// Sends a change to the rule of its column. Columns without a rule, such as the computed minutes
// and the note, fall through and return, which is what ends the chain when calculate_row writes
// its results. Expects loading_table to be false on entry, as its caller ensures.
void AttendanceForm::handle_item_change(QTableWidgetItem* item)
{
    const int row = item->row();
    const int column = item->column();
    if (column == AttendanceUI::kPresence) {
        if (item->checkState() == Qt::Checked) {
            // The status comes first: filling the times below raises nested changes, and these ask
            // status_of whether the row may have times at all.
            show_status(row, kPresent);
            const DayContext day = day_context();
            if (day.hours) {
                // Only empty times are filled. With hours of 08:00 to 16:00 and a typed check-in
                // of 09:10, the check-in stays and the check-out becomes 16:00.
                if (get_value(row, AttendanceUI::kCheckIn).isEmpty())
                    set_cell(row, AttendanceUI::kCheckIn, day.hours->work_start);
                if (get_value(row, AttendanceUI::kCheckOut).isEmpty())
                    set_cell(row, AttendanceUI::kCheckOut, day.hours->work_end);
            }
            // Needed even after the fills, because with both times already present, or no hours
            // known, no nested change computes the row.
            calculate_row(row);
        } else {
            // Unticked by the user: absent. Unticked because another status was chosen:
            // that status stays.
            const QString stored = table_status(row);
            // handle_status_change writes the chosen code before it unticks, so a stored leave or
            // mission is found here and kept. Present still stored means the user removed the tick
            // by hand.
            if (stored == kPresent || !is_known_status(stored))
                show_status(row, kAbsent);
            set_cell(row, AttendanceUI::kCheckIn, QString());
            set_cell(row, AttendanceUI::kCheckOut, QString());
            set_cell(row, AttendanceUI::kLeave, QString());
            calculate_row(row);
        }
        return;
    }
    if (column == AttendanceUI::kStatus) {
        handle_status_change(item);
        return;
    }
    if (column == AttendanceUI::kNight) {
        handle_night_change(item);
        return;
    }
    if (column == AttendanceUI::kLeave) {
        const LeaveCheck check =
            check_leave(row, get_value(row, AttendanceUI::kCheckIn),
                        get_value(row, AttendanceUI::kCheckOut), day_context());
        // A refused leave is emptied with the handler muted, so that blanking it does not start a
        // second round. The row is computed either way, since its leave has changed.
        if (!warn_about(check)) {
            loading_table = true;
            item->setText(QString());
            loading_table = false;
        }
        calculate_row(row);
        return;
    }
    if (column != AttendanceUI::kCheckIn && column != AttendanceUI::kCheckOut)
        return;
    // Times on an absent or leave row are not checked or computed here; write_day empties them
    // when saving.
    const QString status = status_of(row);
    if (status != kPresent && status != kMission)
        return;
    // Only the edited cell is emptied, the other time stays. With 08:00 in, typing 07:30 out on a
    // day shift clears just the check-out. The computed values go too, as they belonged to the old
    // pair.
    if (!validate_times(row)) {
        loading_table = true;
        item->setText(QString());
        clear_calculated_values(row);
        loading_table = false;
        return;
    }
    calculate_row(row);
}

// Runs for a new tick and also each time show_result writes the night minutes into the same cell.
// Comparing the tick with the one last handled is what keeps calculate_row from calling itself
// endlessly.
void AttendanceForm::handle_night_change(QTableWidgetItem* item)
{
    // The cell's text is the night minutes the window writes; only a change of its tick is
    // the user's.
    const int state = int(item->checkState());
    if (item->data(kNightRole).toInt() == state)
        return;
    // Storing the role raises itemChanged as well, so the handler is muted meanwhile. The earlier
    // value is put back rather than false, so a caller's own muting survives.
    const bool loading = loading_table;
    loading_table = true;
    item->setData(kNightRole, state);
    loading_table = loading;
    const int row = item->row();
    const QString status = status_of(row);
    if ((status == kPresent || status == kMission) && !validate_times(row)) {
        // Without the night shift a check-out before the check-in is refused again.
        set_cell(row, AttendanceUI::kCheckOut, QString());
    }
    calculate_row(row);
}

// Turns the text of the status cell into a code and brings the rest of the row into line with it.
// Where the presence tick has to change, the work is left to the nested presence change, so both
// ways of setting a status end in the same steps.
void AttendanceForm::handle_status_change(QTableWidgetItem* item)
{
    const int row = item->row();
    const std::optional<QString> code = attendance_status::code_of(item->text());
    if (!code) {
        dialogs::warning(
            this, QStringLiteral("وضعیت نامعتبر"),
            QStringLiteral("وضعیت باید یکی از «حاضر»، «غایب»، «مرخصی» یا «مأموریت» باشد."));
        // The role still holds the last accepted code, so the refused text is replaced by that
        // code's name.
        show_status(row, table_status(row));
        return;
    }
    // Must precede any change of the tick: the untick branch of handle_item_change reads this code
    // to decide whether the row becomes absent.
    show_status(row, *code);
    QTableWidgetItem* presence = ui.attendance_table->item(row, AttendanceUI::kPresence);
    const bool ticked = presence && presence->checkState() == Qt::Checked;
    if (*code == kPresent) {
        // Ticking fills the working hours and computes the row, as a tick by hand does.
        if (!ticked && presence)
            presence->setCheckState(Qt::Checked);
        else
            calculate_row(row);
        return;
    }
    if (ticked) {
        // Unticking empties the times and the hourly leave and computes the row again.
        presence->setCheckState(Qt::Unchecked);
        return;
    }
    // From one status without presence to another: a day of absence or leave has no times; a
    // mission starts without them, credited with the working day until times are typed.
    set_cell(row, AttendanceUI::kCheckIn, QString());
    set_cell(row, AttendanceUI::kCheckOut, QString());
    set_cell(row, AttendanceUI::kLeave, QString());
    calculate_row(row);
}

// Writes code and name together with the handler muted. Otherwise the two changes would each reach
// handle_status_change, the first with the old text still in the cell. An empty code shows the
// text for no status.
void AttendanceForm::show_status(int row, const QString& code)
{
    QTableWidgetItem* item = ui.attendance_table->item(row, AttendanceUI::kStatus);
    if (!item)
        return;
    const bool loading = loading_table;
    loading_table = true;
    item->setData(kStatusRole, code);
    item->setText(attendance_status::sheet_text(code.isEmpty() ? std::nullopt
                                                               : std::optional<QString>(code)));
    loading_table = loading;
}

// The stored code exactly as it is, possibly empty or unknown. Use status_of for a code that is
// always one of the four.
QString AttendanceForm::table_status(int row) const
{
    const QTableWidgetItem* item = ui.attendance_table->item(row, AttendanceUI::kStatus);
    return item ? item->data(kStatusRole).toString() : QString();
}

// The status the rules work with. Without a known code the tick decides, so a person with no
// record yet counts as absent until ticked.
QString AttendanceForm::status_of(int row) const
{
    const QString code = table_status(row);
    if (is_known_status(code))
        return code;
    return is_present(row) ? kPresent : kAbsent;
}

void AttendanceForm::set_status(int row, const QString& code)
{
    QTableWidgetItem* item = ui.attendance_table->item(row, AttendanceUI::kStatus);
    if (!item)
        return;
    // Through the cell, as a choice in its drop-down: the same checks and the same effects.
    item->setText(is_known_status(code) ? attendance_status::sheet_text(code) : code);
}

// Applies one status to all fully selected rows as a single action, so the day is read at most
// once for all of them. If a row fails, the rows before it keep their new status.
void AttendanceForm::set_selected_status(const QString& code)
{
    QList<int> rows;
    // Row numbers are copied out before any cell changes, then sorted, because the selection need
    // not list them from top to bottom.
    for (const QModelIndex& index : ui.attendance_table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    ActionScope scope(*this);
    failure::attempt(this, QStringLiteral("محاسبه کارکرد این ردیف انجام نشد."), failure::empty_line,
                     [&] {
                         for (int row : rows)
                             set_status(row, code);
                     });
}

// Turns a digit key on the table into a status for the selected rows.
bool AttendanceForm::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into an open cell editor are the editor's.
    if (watched == ui.attendance_table && event->type() == QEvent::KeyPress &&
        !ui.attendance_table->indexWidget(ui.attendance_table->currentIndex())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad digits carry the keypad modifier and some layouts need Shift for digits, so both
        // are ignored. With Ctrl or Alt held, the key goes on to the table.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const QString code = modifiers == Qt::NoModifier ? status_of_key(*key) : QString();
        if (!code.isEmpty()) {
            set_selected_status(code);
            // Consumes the key, so the table does not also take it as the start of an edit or a
            // search.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Empty or unreadable leave counts as 0 minutes, so callers that must tell these apart use
// check_leave first.
int AttendanceForm::leave_minutes(int row) const
{
    return attendance_calculator::time_to_minutes(get_value(row, AttendanceUI::kLeave)).value_or(0);
}

// Finds the first rule the row's hourly leave breaks; no leave breaks none. The times come as
// arguments because write_day checks completed times that are not yet in the cells. The limits
// themselves are allowed: if the working day gives 480 minutes, 08:00 passes and 08:01 (481) does
// not.
AttendanceForm::LeaveCheck AttendanceForm::check_leave(int row, const QString& check_in,
                                                       const QString& check_out,
                                                       const DayContext& day)
{
    const QString text = get_value(row, AttendanceUI::kLeave);
    if (text.isEmpty())
        return LeaveCheck::Passed;
    const std::optional<int> minutes = attendance_calculator::time_to_minutes(text);
    if (!minutes)
        return LeaveCheck::BadFormat;
    if (status_of(row) != kPresent)
        return LeaveCheck::NotPresent;
    if (day.hours) {
        // Computed as an ordinary working day without a night shift, whatever the real kind of
        // day, so the limit is the length of the scheduled day on a day off too.
        const int length =
            attendance_calculator::calculate_day(day.hours->work_start, day.hours->work_end,
                                                 *day.hours, work_calendar::DayKind::working, false)
                .work_minutes;
        if (*minutes > length)
            return LeaveCheck::LongerThanDay;
    }
    // With both times known the leave must also fit in the work they yield, this time with the
    // real kind of day and the night tick. While one time is missing this check waits.
    if (!check_in.isEmpty() && !check_out.isEmpty() && day.hours &&
        *minutes > attendance_calculator::calculate_day(check_in, check_out, *day.hours, day.kind,
                                                        is_night_shift(row))
                       .work_minutes)
        return LeaveCheck::LongerThanStay;
    // Without stored hours the plain span between the two times is the limit.
    if (!check_in.isEmpty() && !check_out.isEmpty() && !day.hours &&
        *minutes > attendance_calculator::calculate_work_minutes(check_in, check_out))
        return LeaveCheck::LongerThanStay;
    return LeaveCheck::Passed;
}

// Shows the message for a broken rule and returns whether the caller may go on; only Passed does,
// and it shows nothing.
bool AttendanceForm::warn_about(LeaveCheck check)
{
    const QString title = QStringLiteral("مرخصی ساعتی نامعتبر");
    switch (check) {
    case LeaveCheck::Passed:
        return true;
    case LeaveCheck::BadFormat:
        dialogs::warning(this, title, QStringLiteral("فرمت مرخصی ساعتی صحیح نیست."));
        break;
    case LeaveCheck::NotPresent:
        dialogs::warning(
            this, title,
            QStringLiteral(
                "مرخصی ساعتی فقط برای ردیف حاضر ثبت می‌شود."));
        break;
    case LeaveCheck::LongerThanDay:
        dialogs::warning(
            this, title,
            QStringLiteral(
                "مرخصی ساعتی نمی‌تواند از طول روز کاری بیشتر "
                "باشد."));
        break;
    case LeaveCheck::LongerThanStay:
        dialogs::warning(
            this, title,
            QStringLiteral(
                "مرخصی ساعتی نمی‌تواند از فاصله ساعت ورود تا "
                "خروج "
                "بیشتر "
                "باشد."));
        break;
    }
    return false;
}

// Recomputes the minutes of one row from its status, times, leave and night tick, and writes them
// into the cells that write_day later reads. Rows that can't be computed get zeros, so no figures
// of an earlier state remain.
void AttendanceForm::calculate_row(int row)
{
    const QString status = status_of(row);
    const QString check_in = get_value(row, AttendanceUI::kCheckIn);
    const QString check_out = get_value(row, AttendanceUI::kCheckOut);
    if (status == kMission && check_in.isEmpty() && check_out.isEmpty()) {
        // A mission without times is a full working day of work (on a day off, of work on a
        // day off).
        const DayContext day = day_context();
        // Zeros first, because only one or two of the columns are written below.
        clear_calculated_values(row);
        if (day.hours) {
            // Taken as a working day so that a day off still yields the full scheduled length. At
            // 480 minutes, a mission on a day off shows 480 both as work and as work on a day off.
            const int length = attendance_calculator::calculate_day(
                                   day.hours->work_start, day.hours->work_end, *day.hours,
                                   work_calendar::DayKind::working, false)
                                   .work_minutes;
            set_cell(row, AttendanceUI::kWork, QString::number(length));
            if (work_calendar::is_day_off(day.kind))
                set_cell(row, AttendanceUI::kHolidayWork, QString::number(length));
        }
        return;
    }
    if (status != kPresent && status != kMission) {
        clear_calculated_values(row);
        return;
    }
    // One time alone gives no span to compute.
    if (check_in.isEmpty() || check_out.isEmpty()) {
        clear_calculated_values(row);
        return;
    }
    const DayContext day = day_context();
    if (!day.hours) {
        clear_calculated_values(row);
        return;
    }
    // Leave counts only for a present row; a mission with times passes 0.
    const auto result = attendance_calculator::calculate_day(
        check_in, check_out, *day.hours, day.kind, is_night_shift(row),
        status == kPresent ? leave_minutes(row) : 0);
    show_result(row, result.delay_minutes, result.early_leave_minutes, result.work_minutes,
                result.overtime_minutes, result.holiday_work_minutes, result.night_minutes);
}

void AttendanceForm::show_result(int row, int delay, int early_leave, int work, int overtime,
                                 int holiday_work, int night)
{
    set_cell(row, AttendanceUI::kDelay, QString::number(delay));
    set_cell(row, AttendanceUI::kEarlyLeave, QString::number(early_leave));
    set_cell(row, AttendanceUI::kWork, QString::number(work));
    set_cell(row, AttendanceUI::kOvertime, QString::number(overtime));
    set_cell(row, AttendanceUI::kHolidayWork, QString::number(holiday_work));
    // Changes the text of a cell that also carries a tick; handle_night_change sees the tick
    // unchanged and stops.
    set_cell(row, AttendanceUI::kNight, QString::number(night));
}

void AttendanceForm::clear_calculated_values(int row)
{
    show_result(row, 0, 0, 0, 0, 0, 0);
}

// Checks a pair of times without touching the table. A pair with an empty side passes, since the
// user types one time after the other; write_day fills the gaps before it checks.
AttendanceForm::TimeCheck AttendanceForm::check_times(const QString& check_in,
                                                      const QString& check_out, bool overnight)
{
    if (check_in.isEmpty() || check_out.isEmpty())
        return TimeCheck::Passed;
    const auto in = time_text::split_hour_minute(check_in);
    const auto out = time_text::split_hour_minute(check_out);
    if (!in || !out)
        return TimeCheck::BadFormat;
    // 22:00 to 06:00 is 360 < 1320, so it is refused unless the row runs overnight. Equal times
    // pass.
    return out->minutes() < in->minutes() && !overnight ? TimeCheck::OutBeforeIn
                                                        : TimeCheck::Passed;
}

bool AttendanceForm::warn_about(TimeCheck check)
{
    if (check == TimeCheck::BadFormat)
        dialogs::warning(this, titles::invalid_time,
                         QStringLiteral("فرمت ساعت ورود یا خروج صحیح نیست."));
    else if (check == TimeCheck::OutBeforeIn)
        dialogs::warning(this, titles::invalid_time,
                         QStringLiteral("ساعت خروج نمی تواند قبل از ساعت ورود باشد."));
    return check == TimeCheck::Passed;
}

// Checks the times now in the cells and warns if they are wrong. Clearing the bad cell is left to
// the caller, which knows what was edited.
bool AttendanceForm::validate_times(int row)
{
    return warn_about(check_times(get_value(row, AttendanceUI::kCheckIn),
                                  get_value(row, AttendanceUI::kCheckOut), runs_overnight(row)));
}

bool AttendanceForm::is_night_shift(int row) const
{
    const QTableWidgetItem* night = ui.attendance_table->item(row, AttendanceUI::kNight);
    return night && night->checkState() == Qt::Checked;
}

// A row may cross midnight because of its own tick or because the day's scheduled hours do. The
// tick is tested first, which spares reading the day. Without hours the answer is false.
bool AttendanceForm::runs_overnight(int row)
{
    if (is_night_shift(row))
        return true;
    const DayContext day = day_context();
    return day.hours && attendance_calculator::runs_overnight(*day.hours, false);
}

// Saves the whole sheet as one action. There are two ways not to save: a failure, reported by the
// attempt, and a refusal by write_day, which has already shown its own warning and leaves saved
// false.
void AttendanceForm::save_daily_attendance()
{
    ActionScope scope(*this);
    bool saved = false;
    if (!failure::attempt_dated_write(this, titles::error,
                                      QStringLiteral("ذخیره حضور و غیاب انجام نشد."),
                                      failure::empty_line, [&] { saved = write_day(); }) ||
        !saved)
        return;
    dialogs::information(this, titles::save_succeeded,
                         QStringLiteral("حضور و غیاب روزانه با موفقیت ذخیره شد."));
    // Loads the day again so the cells show what was stored and new rows receive the record ids
    // the next save needs.
    load_attendance();
}

// Collects a record per person and hands them to the repository in a single call after the loop. A
// refused row returns false before anything is stored, although rows above it may already have had
// their times filled in.
bool AttendanceForm::write_day()
{
    const DayContext day = day_context();
    if (!day.hours) {
        dialogs::warning(this, titles::error, QStringLiteral("تنظیمات ساعت کاری پیدا نشد."));
        return false;
    }
    const QString work_start = day.hours->work_start;
    const QString work_end = day.hours->work_end;
    const QString method = ui.attendance_method->currentData().toString();

    // First complete and check every row; the day is written only when all rows pass.
    QList<attendance_repository::DayRecord> records;
    QTableWidget* table = ui.attendance_table;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* presence = table->item(row, AttendanceUI::kPresence);
        // A row without a person id has nobody to save for.
        if (!presence || presence->data(kPersonRole).isNull())
            continue;
        attendance_repository::DayRecord record;
        record.personnel_id = presence->data(kPersonRole).toLongLong();
        if (!presence->data(kRecordRole).isNull())
            record.attendance_id = presence->data(kRecordRole).toLongLong();

        const QString status = status_of(row);
        record.status = status;
        if (status == kPresent || status == kMission) {
            QString check_in = get_value(row, AttendanceUI::kCheckIn);
            QString check_out = get_value(row, AttendanceUI::kCheckOut);
            // A mission without times is credited with the working day and keeps no times;
            // a present row, or a mission with a time typed, is completed from the hours.
            const bool untimed_mission =
                status == kMission && check_in.isEmpty() && check_out.isEmpty();
            if (!untimed_mission) {
                // A present row with 09:10 typed in and no check-out is saved as 09:10 to the end
                // of the working day.
                if (check_in.isEmpty())
                    check_in = work_start;
                if (check_out.isEmpty())
                    check_out = work_end;
            }
            // Checked before the cells are filled, so a refused row is left as it was.
            if (!warn_about(check_times(check_in, check_out, runs_overnight(row))) ||
                !warn_about(check_leave(row, check_in, check_out, day)))
                return false;
            set_cell(row, AttendanceUI::kCheckIn, check_in);
            set_cell(row, AttendanceUI::kCheckOut, check_out);
            // Called even though filling the cells computes the row, because times that were
            // already there raise no change. The minutes read below must match the times being
            // saved.
            calculate_row(row);
            record.check_in = check_in;
            record.check_out = check_out;
            if (status == kPresent)
                record.leave_minutes = leave_minutes(row);
        } else {
            // An absent or leave row is stored without times, hourly leave or computed minutes, so
            // values typed there earlier are dropped.
            set_cell(row, AttendanceUI::kCheckIn, QString());
            set_cell(row, AttendanceUI::kCheckOut, QString());
            set_cell(row, AttendanceUI::kLeave, QString());
            clear_calculated_values(row);
            if (status == kAbsent && work_calendar::is_day_off(day.kind)) {
                // Nobody is absent on a day off: no record.
                record.remove = true;
                // Still passed on, with its remove mark, so the repository learns that this person
                // should have no record that day.
                records.append(record);
                continue;
            }
        }
        // The minutes are taken from the cells, so they must be read after calculate_row or
        // clear_calculated_values has run for this row.
        record.night_shift = is_night_shift(row);
        record.holiday_work_minutes = get_int_value(row, AttendanceUI::kHolidayWork);
        record.night_minutes = get_int_value(row, AttendanceUI::kNight);
        record.check_in_method = method;
        record.check_out_method = method;
        record.delay_minutes = get_int_value(row, AttendanceUI::kDelay);
        record.early_leave_minutes = get_int_value(row, AttendanceUI::kEarlyLeave);
        record.work_minutes = get_int_value(row, AttendanceUI::kWork);
        record.overtime_minutes = get_int_value(row, AttendanceUI::kOvertime);
        record.note = get_value(row, AttendanceUI::kNote);
        records.append(record);
    }
    attendance_repository::save_attendance_day(get_selected_date(), records);
    // Filling and computing the rows above set the flag again. It is cleared only once the save
    // has returned, so after a failed save the user is still asked before leaving the day.
    day_changed = false;
    return true;
}

// Shows the recorded changes of the person in the current row. Does nothing when no row is current
// or the row has no person.
void AttendanceForm::show_history()
{
    const int row = ui.attendance_table->currentRow();
    const QTableWidgetItem* presence =
        row < 0 ? nullptr : ui.attendance_table->item(row, AttendanceUI::kPresence);
    if (!presence || presence->data(kPersonRole).isNull())
        return;
    const QString title = QStringLiteral("سابقه تغییرات");
    QList<attendance_repository::AttendanceChange> changes;
    // The day the table shows, which the date field follows.
    const QString date = stored_date::text(shown_date);
    if (!failure::attempt(this, QStringLiteral("خواندن سابقه تغییرات انجام نشد."),
                          failure::empty_line, [&] {
                              changes = attendance_repository::get_attendance_history(
                                  presence->data(kPersonRole).toLongLong(), date);
                          }))
        return;
    const QString person = get_value(row, AttendanceUI::kName);
    if (changes.isEmpty()) {
        dialogs::information(
            this, title,
            QStringLiteral("برای «%1» در این روز هیچ تغییری ثبت نشده است.").arg(person));
        return;
    }
    auto* dialog = new AttendanceHistoryDialog(
        QStringLiteral("%1، %2").arg(person, shown_date.to_string()), changes, this);
    // open() returns at once, so the dialog has to live on the heap; it deletes itself when
    // closed, or goes with this window as its parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The table owns the item after setItem and deletes the one it replaces, so pointers to the old
// cell must not be kept.
void AttendanceForm::set_readonly_item(int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    ui.attendance_table->setItem(row, column, item);
}

void AttendanceForm::set_editable_item(int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    ui.attendance_table->setItem(row, column, item);
}

// Writing to an existing cell keeps its flags and role data, and a different text raises
// itemChanged, so inside a handler this can run the rule of the written column before it returns.
// Mute with loading_table where that is not wanted.
void AttendanceForm::set_cell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = ui.attendance_table->item(row, column))
        item->setText(text);
    else
        set_readonly_item(row, column, text);
}

// Trimmed, so a cell holding only spaces counts as empty in all checks. A missing cell reads as
// empty too.
QString AttendanceForm::get_value(int row, int column) const
{
    const QTableWidgetItem* item = ui.attendance_table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Empty or non-numeric text becomes 0, so a blank minutes cell is saved as zero.
int AttendanceForm::get_int_value(int row, int column) const
{
    bool ok = false;
    const int value = get_value(row, column).toInt(&ok);
    return ok ? value : 0;
}

bool AttendanceForm::is_present(int row) const
{
    const QTableWidgetItem* presence = ui.attendance_table->item(row, AttendanceUI::kPresence);
    return presence && presence->checkState() == Qt::Checked;
}

// The hours and kind of the shown day. Outside an action each call reads them anew; within one,
// the first call stores them until the outermost ActionScope ends. If the read fails nothing is
// stored, so a later call tries again.
AttendanceForm::DayContext AttendanceForm::day_context()
{
    if (action_depth_ == 0)
        return read_day(shown_date);
    if (!action_day_)
        action_day_ = read_day(shown_date);
    return *action_day_;
}
