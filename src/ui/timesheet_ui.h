#pragma once

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// Widgets of the monthly timesheet window: the choice of person and month, the heading with
// the person, the nine totals of the month, the day table and the buttons.
class TimesheetUI
{
public:
    // Columns of report_table, in the order of the exported rows.
    enum Column {
        kDate = 0,
        kWeekday = 1,
        kDayKind = 2,
        kStatus = 3,
        kCheckIn = 4,
        kCheckOut = 5,
        kWork = 6,
        kDelay = 7,
        kEarlyLeave = 8,
        kOvertime = 9,
        kNight = 10,
        kHolidayWork = 11,
        kLeave = 12,
        kNote = 13,
        kColumnCount = 14
    };

    void setup_ui(QMainWindow* window);

    // One total of the month: a group box with the title, holding a centred, bold, 11 pt label
    // that reads "00:00" until a month is loaded. The label is named name.
    QGroupBox* create_summary_label(const QString& title, QLabel*& label, const char* name);

    QComboBox* personnel_combo = nullptr;
    QComboBox* year_combo = nullptr;
    QComboBox* month_combo = nullptr;
    QPushButton* load_button = nullptr;

    QLabel* report_title = nullptr;
    QLabel* personnel_name_label = nullptr;
    QLabel* position_label = nullptr;
    QLabel* personnel_code_label = nullptr;

    QLabel* present_days_label = nullptr;
    QLabel* absent_days_label = nullptr;
    QLabel* leave_days_label = nullptr;
    QLabel* total_work_label = nullptr;
    QLabel* total_delay_label = nullptr;
    QLabel* total_early_label = nullptr;
    QLabel* total_overtime_label = nullptr;
    QLabel* total_night_label = nullptr;
    QLabel* total_holiday_work_label = nullptr;
    QLabel* mission_days_label = nullptr;
    // What is left of the year's annual leave, as days and hours; red when overdrawn.
    QLabel* leave_balance_label = nullptr;

    QTableWidget* report_table = nullptr;

    QPushButton* print_button = nullptr;
    QPushButton* pdf_button = nullptr;
    QPushButton* excel_button = nullptr;
    QPushButton* close_button = nullptr;
};
