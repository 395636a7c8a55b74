#pragma once

#include "records/work_settings.h"
#include "ui/work_settings_ui.h"

#include <QMainWindow>
#include <QTime>

class QTimeEdit;

// The working-hours window: start and end of work (the reference for delay, early leave and
// overtime), the break, the two calculation flags, the annual leave and the hours of each
// weekday. Reads the settings once when built.
//
// The general hours are those of every weekday that keeps them: changing the general start,
// end or break changes each weekday field that still held the general value, so a week that
// was never set apart follows them and one that was keeps its own.
class WorkSettingsForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit WorkSettingsForm(QWidget* parent = nullptr);

    void load_settings();
    // Sets the editor from an "H:M" text; an empty text, or one that is not two whole numbers
    // of a valid time around a colon, leaves the editor as it is.
    static void set_time(QTimeEdit* time_edit, const QString& time_text);
    void update_break_controls();
    void save_settings();

    // The week as the editors show it.
    WorkWeek shown_week() const;

private:
    WorkSettingsUI ui;
    // The general hours as last shown, to tell which weekday fields follow them.
    struct GeneralHours
    {
        QTime start;
        QTime end;
        bool rest_break = false;
        QTime break_start;
        QTime break_end;
    };
    GeneralHours general_;

    GeneralHours shown_general() const;
    void show_week(const WorkWeek& week);
    void follow_general_hours();
    // A working weekday whose end is before its start without its night-shift tick: warned
    // about, and the save refused.
    bool week_is_valid();
};
