/*
 * Gives the annual leave form named access to its window's widgets and table columns.
 */
#pragma once

class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// Widgets of the annual leave report window.
class AnnualLeaveReportUI
{
public:
    // Columns of report_table.
    enum Column {
        kCode = 0,
        kName = 1,
        kPosition = 2,
        kEntitlement = 3,
        kLeaveDays = 4,
        kHourlyLeave = 5,
        kBalance = 6,
        // One past the last index, used as the table's column count; a new column goes before it.
        kColumnCount = 7
    };

    void setup_ui(QMainWindow* window);

    // This and the pointers below stay null until setup_ui() runs.
    QComboBox* year_combo = nullptr;
    QPushButton* load_button = nullptr;
    QLabel* report_title = nullptr;
    QTableWidget* report_table = nullptr;
    QPushButton* excel_button = nullptr;
    QPushButton* close_button = nullptr;
};
