#pragma once

#include "ui/work_settings_ui.h"

#include <QMainWindow>

class QTimeEdit;

// The working-hours window: start and end of work (the reference for delay, early leave and
// overtime), the break and the two calculation flags. Reads the settings once when built.
class WorkSettingsForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit WorkSettingsForm(QWidget* parent = nullptr);

    WorkSettingsUI ui;

    void load_settings();
    // Sets the editor from an "H:M" text; an empty text, or one that is not two whole numbers
    // of a valid time around a colon, leaves the editor as it is.
    static void set_time(QTimeEdit* time_edit, const QString& time_text);
    void update_break_controls();
    void save_settings();
};
