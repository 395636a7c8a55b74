/*
 * Holds the widget pointers and the table's column numbers for the monthly report window; setup_ui
 * fills the pointers and heads the columns in the order of the numbers.
 */
#pragma once

class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// Widgets of the monthly attendance report window.
class MonthlyReportUI
{
public:
    // Columns of report_table.
    enum Column {
        // The numbers run from 0 without gaps, so kColumnCount must stay the last one plus one.
        kCode = 0,
        kName = 1,
        kPosition = 2,
        kPresentDays = 3,
        kAbsentDays = 4,
        kRecordedDays = 5,
        kDelay = 6,
        kEarlyLeave = 7,
        kWork = 8,
        kOvertime = 9,
        kLeaveDays = 10,
        kHourlyLeave = 11,
        kMissionDays = 12,
        kNight = 13,
        kHolidayWork = 14,
        kColumnCount = 15
    };

    void setup_ui(QMainWindow* window);

    // Qt's parent widgets own these once setup_ui has run; do not delete them here.
    QComboBox* year_combo = nullptr;
    QComboBox* month_combo = nullptr;
    QPushButton* load_button = nullptr;
    QLabel* report_title = nullptr;
    QLabel* personnel_count_label = nullptr;
    QLabel* total_work_label = nullptr;
    QLabel* total_overtime_label = nullptr;
    QTableWidget* report_table = nullptr;
    QPushButton* excel_button = nullptr;
    QPushButton* close_button = nullptr;
};
