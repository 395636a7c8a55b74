/*
 * Fills the working-hours window from the stored settings, keeps the weekday rows in step with the
 * general hours during editing, and writes the result back on save. Loading sets the general
 * editors, records them in general_ and then fills the week. Later changes to a general field are
 * compared with general_ to find the weekday fields that still hold the old value. Saving first
 * checks the week, then turns the editors into HH:mm text and hands hours, leave and week to the
 * repository in one call.
 */
#include "ui/work_settings_form.h"

#include "calculations/time_text.h"
#include "calculations/work_calendar.h"
#include "database/work_settings_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

WorkSettingsForm::WorkSettingsForm(QWidget* parent) : QMainWindow(parent)
{
    ui.setup_ui(this);
    // Loading comes before the connections below, so filling the general editors cannot run
    // follow_general_hours while general_ is still unset. It must also come after setup_ui, which
    // creates the editors.
    load_settings();
    connect(ui.save_button, &QPushButton::clicked, this, &WorkSettingsForm::save_settings);
    connect(ui.break_enabled, &QCheckBox::stateChanged, this,
            &WorkSettingsForm::update_break_controls);
    for (QTimeEdit* editor : {ui.work_start, ui.work_end, ui.break_start, ui.break_end})
        connect(editor, &QTimeEdit::timeChanged, this, &WorkSettingsForm::follow_general_hours);
    connect(ui.break_enabled, &QCheckBox::toggled, this, &WorkSettingsForm::follow_general_hours);
    for (const WorkSettingsUI::WeekdayEditors& row : ui.weekdays)
        connect(row.rest_break, &QCheckBox::toggled, this,
                &WorkSettingsForm::update_break_controls);
    // The ticks were set before their signals were connected, so the enabled state of the break
    // editors has to be brought in line once by hand.
    update_break_controls();
}

void WorkSettingsForm::load_settings()
{
    const std::optional<WorkSettings> settings = work_settings_repository::get_work_settings();
    if (!settings) {
        ui.work_start->setTime(QTime(8, 0));
        ui.work_end->setTime(QTime(16, 0));
        ui.break_enabled->setChecked(true);
        ui.break_start->setTime(QTime(12, 0));
        ui.break_end->setTime(QTime(12, 30));
        ui.calculate_delay->setChecked(true);
        ui.calculate_early_leave->setChecked(true);
        ui.annual_leave_days->setValue(26);
        ui.leave_day_minutes->setValue(440);
        // Taken after the general editors are filled: this is the baseline that the first edit is
        // compared with.
        general_ = shown_general();
        // No hours stored: the week shows the general defaults, Friday as the rest day.
        WorkWeek week;
        for (std::size_t weekday = 0; weekday < week.size(); ++weekday) {
            // The times and the break tick equal the general defaults above, so all seven rows
            // follow the general hours until they are edited. Index 6 is Friday.
            week[weekday] = work_calendar::WorkDay{
                weekday != 6, QStringLiteral("08:00"), QStringLiteral("16:00"), false,
                true,         QStringLiteral("12:00"), QStringLiteral("12:30")};
        }
        show_week(week);
        return;
    }
    const WorkHours& hours = settings->hours;
    // A text that set_time cannot use leaves the editor alone, so in a new window that editor
    // stays at QTimeEdit's 00:00.
    set_time(ui.work_start, hours.work_start);
    set_time(ui.work_end, hours.work_end);
    set_time(ui.break_start, hours.break_start);
    set_time(ui.break_end, hours.break_end);
    ui.break_enabled->setChecked(hours.break_enabled);
    ui.calculate_delay->setChecked(hours.calculate_delay);
    ui.calculate_early_leave->setChecked(hours.calculate_early_leave);
    // A row without the leave settings (null) shows their defaults.
    ui.annual_leave_days->setValue(settings->leave.days_per_year);
    ui.leave_day_minutes->setValue(settings->leave.day_minutes);
    general_ = shown_general();
    if (const std::optional<WorkWeek> week = work_settings_repository::get_work_week())
        show_week(*week);
}

WorkSettingsForm::GeneralHours WorkSettingsForm::shown_general() const
{
    return {ui.work_start->time(), ui.work_end->time(), ui.break_enabled->isChecked(),
            ui.break_start->time(), ui.break_end->time()};
}

void WorkSettingsForm::show_week(const WorkWeek& week)
{
    for (std::size_t weekday = 0; weekday < week.size(); ++weekday) {
        const work_calendar::WorkDay& day = week[weekday];
        const WorkSettingsUI::WeekdayEditors& row = ui.weekdays[weekday];
        row.working->setChecked(day.is_working);
        set_time(row.start, day.work_start);
        set_time(row.end, day.work_end);
        row.night->setChecked(day.night_shift);
        row.rest_break->setChecked(day.break_enabled);
        set_time(row.break_start, day.break_start);
        set_time(row.break_end, day.break_end);
    }
}

WorkWeek WorkSettingsForm::shown_week() const
{
    const QString format = QStringLiteral("HH:mm");
    WorkWeek week;
    for (std::size_t weekday = 0; weekday < week.size(); ++weekday) {
        const WorkSettingsUI::WeekdayEditors& row = ui.weekdays[weekday];
        week[weekday] = work_calendar::WorkDay{row.working->isChecked(),
                                               row.start->time().toString(format),
                                               row.end->time().toString(format),
                                               row.night->isChecked(),
                                               row.rest_break->isChecked(),
                                               row.break_start->time().toString(format),
                                               row.break_end->time().toString(format)};
    }
    return week;
}

// A weekday field follows when it equals the old general value; there is no separate flag. If the
// general start goes from 08:00 to 07:30, a row at 08:00 moves to 07:30 and a row at 09:00 stays.
// A row set by hand to the general value counts as following too.
void WorkSettingsForm::follow_general_hours()
{
    const GeneralHours now = shown_general();
    for (const WorkSettingsUI::WeekdayEditors& row : ui.weekdays) {
        // Both answers are taken before the row is changed, because the night-shift step needs
        // them after the editors have moved. General hours of 20:00 to 04:00 tick the night shift,
        // and a return to 08:00 to 16:00 clears it. A row that follows with just one of the two
        // keeps its own tick.
        const bool start_follows = row.start->time() == general_.start;
        const bool end_follows = row.end->time() == general_.end;
        if (start_follows)
            row.start->setTime(now.start);
        if (end_follows)
            row.end->setTime(now.end);
        // Hours that follow the general ones into the next morning are a night shift as they are.
        if (start_follows && end_follows)
            row.night->setChecked(now.end < now.start);
        // Changing the tick emits toggled, which runs update_break_controls and so enables or
        // disables that row's break editors.
        if (row.rest_break->isChecked() == general_.rest_break)
            row.rest_break->setChecked(now.rest_break);
        if (row.break_start->time() == general_.break_start)
            row.break_start->setTime(now.break_start);
        if (row.break_end->time() == general_.break_end)
            row.break_end->setTime(now.break_end);
    }
    // Replaced after the loop, since all rows must be compared with the old values.
    general_ = now;
}

bool WorkSettingsForm::week_is_valid()
{
    for (int weekday = 0; weekday < 7; ++weekday) {
        const WorkSettingsUI::WeekdayEditors& row = ui.weekdays[static_cast<std::size_t>(weekday)];
        // The comparison is strict, so equal start and end times pass, and days not ticked as
        // working are skipped. The check stops at the first offending day and puts the focus on
        // its end time.
        if (row.working->isChecked() && row.end->time() < row.start->time() &&
            !row.night->isChecked()) {
            dialogs::warning(
                this, QStringLiteral("ساعت نامعتبر"),
                QStringLiteral(
                    "پایان کار %1 پیش از شروع آن است. اگر کار این روز "
                    "شبانه است، «شب‌کاری» آن را تیک بزنید.")
                    .arg(work_calendar::weekday_label(weekday)));
            row.end->setFocus();
            return false;
        }
    }
    return true;
}

void WorkSettingsForm::set_time(QTimeEdit* time_edit, const QString& time_text)
{
    if (time_text.isEmpty())
        return;
    const auto parts = ::time_text::split_hour_minute(time_text);
    if (!parts)
        return;
    // QTime ends at 23:59, so an hour of 24 gives an invalid time and the editor keeps what it
    // showed.
    const QTime time(parts->hour, parts->minute);
    if (time.isValid())
        time_edit->setTime(time);
}

// Disabling an editor does not clear it: its time stays visible and is still read by shown_week
// and save_settings, so a break that is switched off keeps its hours.
void WorkSettingsForm::update_break_controls()
{
    const bool enabled = ui.break_enabled->isChecked();
    ui.break_start->setEnabled(enabled);
    ui.break_end->setEnabled(enabled);
    for (const WorkSettingsUI::WeekdayEditors& row : ui.weekdays) {
        row.break_start->setEnabled(row.rest_break->isChecked());
        row.break_end->setEnabled(row.rest_break->isChecked());
    }
}

void WorkSettingsForm::save_settings()
{
    const QString format = QStringLiteral("HH:mm");
    if (!week_is_valid())
        return;
    const WorkWeek week = shown_week();
    const WorkHours hours{
        ui.work_start->time().toString(format), ui.work_end->time().toString(format),
        ui.break_enabled->isChecked(),          ui.break_start->time().toString(format),
        ui.break_end->time().toString(format),  ui.calculate_delay->isChecked(),
        ui.calculate_early_leave->isChecked()};
    // The success message depends on attempt returning true. The lambda captures by reference, so
    // hours and week must outlive the call, as they do here.
    if (failure::attempt(
            this, QStringLiteral("ذخیره تنظیمات انجام نشد."), failure::empty_line, [&] {
                work_settings_repository::save_work_settings(
                    hours,
                    LeaveEntitlement{ui.annual_leave_days->value(), ui.leave_day_minutes->value()},
                    week);
            }))
        dialogs::information(this, QStringLiteral("ذخیره تنظیمات"),
                             QStringLiteral("تنظیمات ساعت کاری با موفقیت ذخیره شد."));
}
