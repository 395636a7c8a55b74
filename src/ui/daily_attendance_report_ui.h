/*
 * Holds the widgets and column numbers that the daily report's form and its layout code share.
 */
#pragma once

class JalaliDateEdit;
class QMainWindow;
class QPushButton;
class QTableWidget;

// Widgets of the daily attendance report window.
class DailyAttendanceReportUI
{
public:
    // Columns of report_table.
    enum Column {
        kCode = 0,
        kName = 1,
        kPosition = 2,
        kStatus = 3,
        kCheckIn = 4,
        kCheckOut = 5,
        kDelay = 6,
        kEarlyLeave = 7,
        kWork = 8,
        kOvertime = 9,
        kMethod = 10,
        kNote = 11,
        // Must stay one above the last column, 11 + 1 = 12, because the table is created with this
        // many columns.
        kColumnCount = 12
    };

    void setup_ui(QMainWindow* window);

    // This and the other pointers are null until setup_ui has run.
    JalaliDateEdit* report_date = nullptr;
    QPushButton* load_button = nullptr;
    QTableWidget* report_table = nullptr;
    QPushButton* close_button = nullptr;
};
