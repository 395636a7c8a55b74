#pragma once

class QCheckBox;
class QMainWindow;
class QPushButton;
class QTimeEdit;

// Widgets of the working-hours window.
class WorkSettingsUI
{
public:
    void setup_ui(QMainWindow* window);

    QTimeEdit* work_start = nullptr;
    QTimeEdit* work_end = nullptr;
    QCheckBox* break_enabled = nullptr;
    QTimeEdit* break_start = nullptr;
    QTimeEdit* break_end = nullptr;
    QCheckBox* calculate_delay = nullptr;
    QCheckBox* calculate_early_leave = nullptr;
    QPushButton* save_button = nullptr;
};
