#pragma once

#include <array>

class QCheckBox;
class QMainWindow;
class QPushButton;
class QSpinBox;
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
    // The paid annual leave: days per Jalali year and the minutes of one leave day.
    QSpinBox* annual_leave_days = nullptr;
    QSpinBox* leave_day_minutes = nullptr;
    QPushButton* save_button = nullptr;

    // One weekday's row of the week, Saturday (0) to Friday (6).
    struct WeekdayEditors
    {
        QCheckBox* working = nullptr;
        QTimeEdit* start = nullptr;
        QTimeEdit* end = nullptr;
        QCheckBox* night = nullptr;
        QCheckBox* rest_break = nullptr;
        QTimeEdit* break_start = nullptr;
        QTimeEdit* break_end = nullptr;
    };
    std::array<WeekdayEditors, 7> weekdays{};
};
