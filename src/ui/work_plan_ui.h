#pragma once

class JalaliDateEdit;
class QComboBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class QTableWidget;
class QTextEdit;

// Widgets of the daily work plan window: the plan date and count, the editing area in which
// one group is built, the table of groups and the window's buttons.
class WorkPlanUI
{
public:
    // Columns of groups_table.
    enum Column {
        kNumber = 0,
        kSupervisor = 1,
        kMembers = 2,
        kAreas = 3,
        kDescription = 4,
        kOperations = 5,
        kColumnCount = 6
    };

    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    JalaliDateEdit* plan_date = nullptr;
    QLabel* active_personnel_label = nullptr;

    QComboBox* supervisor_combo = nullptr;
    QComboBox* member_combo = nullptr;
    QPushButton* add_member_button = nullptr;
    QListWidget* members_list = nullptr;
    QPushButton* remove_member_button = nullptr;
    QComboBox* area_combo = nullptr;
    QPushButton* add_area_button = nullptr;
    QListWidget* areas_list = nullptr;
    QPushButton* remove_area_button = nullptr;
    QTextEdit* work_description = nullptr;
    QPushButton* add_group_button = nullptr;
    QPushButton* clear_group_button = nullptr;

    QTableWidget* groups_table = nullptr;

    QPushButton* save_button = nullptr;
    QPushButton* refresh_button = nullptr;
    QPushButton* close_button = nullptr;
};
