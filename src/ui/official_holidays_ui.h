/*
 * Keeps the widgets of one window and the column numbers of its table together for the code that
 * drives them. The pointers start null, so none can be used before it is set. kColumnCount follows
 * the last column, so a new column goes in before it.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// The widgets of the official holidays window, each named as its member.
class OfficialHolidaysUI
{
public:
    // The columns of holidays_table.
    enum Column { kDate = 0, kWeekday = 1, kName = 2, kKind = 3, kState = 4, kColumnCount = 5 };

    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    QComboBox* year_combo = nullptr;
    QCheckBox* labour_day_check = nullptr;
    QLabel* hint_label = nullptr;
    QTableWidget* holidays_table = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* edit_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* confirm_button = nullptr;
    QPushButton* add_fixed_button = nullptr;
    QPushButton* propose_lunar_button = nullptr;
    QPushButton* earlier_button = nullptr;
    QPushButton* later_button = nullptr;
    QPushButton* close_button = nullptr;
};
