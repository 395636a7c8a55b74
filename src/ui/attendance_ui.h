#pragma once

class JalaliDateEdit;
class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// Widgets of the daily attendance window.
class AttendanceUI
{
public:
    // Columns of attendance_table.
    enum Column {
        kPresence = 0,
        kCode = 1,
        kName = 2,
        kPosition = 3,
        kCheckIn = 4,
        kCheckOut = 5,
        kDelay = 6,
        kEarlyLeave = 7,
        kWork = 8,
        kOvertime = 9,
        kMethod = 10,
        kNote = 11,
        // Shown beside the presence box and after the check-out respectively; their model
        // positions come after the note so that the first twelve keep their places.
        kStatus = 12,
        kLeave = 13,
        // The night-shift tick, its cell showing the night minutes; and the minutes worked on
        // a day off. Shown after the overtime.
        kNight = 14,
        kHolidayWork = 15,
        kColumnCount = 16
    };

    void setup_ui(QMainWindow* window);

    JalaliDateEdit* attendance_date = nullptr;
    QPushButton* load_button = nullptr;
    // The kind of the day shown, under the date: a working day, the weekly rest day or an
    // official holiday with its name.
    QLabel* day_kind_label = nullptr;
    QComboBox* attendance_method = nullptr;
    // Tells the keys that set the status of the selected rows.
    QLabel* status_keys_hint = nullptr;
    QTableWidget* attendance_table = nullptr;
    // The table's context menu entry that shows the history of the current row's record.
    QAction* history_action = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* refresh_button = nullptr;
    QPushButton* close_button = nullptr;
};
