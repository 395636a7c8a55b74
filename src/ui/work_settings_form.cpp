#include "ui/work_settings_form.h"

#include "calculations/time_text.h"
#include "database/work_settings_repository.h"
#include "ui/dialogs.h"
#include "ui/failure.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

WorkSettingsForm::WorkSettingsForm(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setup_ui(this);
    load_settings();
    connect(ui.save_button, &QPushButton::clicked, this, &WorkSettingsForm::save_settings);
    connect(ui.break_enabled, &QCheckBox::stateChanged, this,
            &WorkSettingsForm::update_break_controls);
    update_break_controls();
}

void WorkSettingsForm::load_settings()
{
    const OptionalRow settings = work_settings_repository::get_work_settings();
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
        return;
    }
    set_time(ui.work_start, settings->value("work_start").toString());
    set_time(ui.work_end, settings->value("work_end").toString());
    set_time(ui.break_start, settings->value("break_start").toString());
    set_time(ui.break_end, settings->value("break_end").toString());
    ui.break_enabled->setChecked(settings->value("break_enabled").toInt() != 0);
    ui.calculate_delay->setChecked(settings->value("calculate_delay").toInt() != 0);
    ui.calculate_early_leave->setChecked(
        settings->value("calculate_early_leave").toInt() != 0);
    // A row without the leave settings (null) shows their defaults.
    const QVariant days = settings->value("annual_leave_days");
    const QVariant day_minutes = settings->value("leave_day_minutes");
    ui.annual_leave_days->setValue(days.isNull() ? 26 : days.toInt());
    ui.leave_day_minutes->setValue(day_minutes.isNull() ? 440 : day_minutes.toInt());
}

void WorkSettingsForm::set_time(QTimeEdit* time_edit, const QString& time_text)
{
    if (time_text.isEmpty())
        return;
    const auto parts = ::time_text::split_hour_minute(time_text);
    if (!parts)
        return;
    const QTime time(parts->hour, parts->minute);
    if (time.isValid())
        time_edit->setTime(time);
}

void WorkSettingsForm::update_break_controls()
{
    const bool enabled = ui.break_enabled->isChecked();
    ui.break_start->setEnabled(enabled);
    ui.break_end->setEnabled(enabled);
}

void WorkSettingsForm::save_settings()
{
    const QString format = QStringLiteral("HH:mm");
    if (failure::attempt(this, QStringLiteral("ذخیره تنظیمات انجام نشد."), failure::empty_line,
                         [&] {
                             work_settings_repository::save_work_settings(
                                 ui.work_start->time().toString(format),
                                 ui.work_end->time().toString(format),
                                 ui.break_enabled->isChecked() ? 1 : 0,
                                 ui.break_start->time().toString(format),
                                 ui.break_end->time().toString(format),
                                 ui.calculate_delay->isChecked() ? 1 : 0,
                                 ui.calculate_early_leave->isChecked() ? 1 : 0,
                                 work_settings_repository::LeaveEntitlement{
                                     ui.annual_leave_days->value(),
                                     ui.leave_day_minutes->value()});
                         }))
        dialogs::information(this, QStringLiteral("ذخیره تنظیمات"),
                             QStringLiteral("تنظیمات ساعت کاری با موفقیت ذخیره شد."));
}
