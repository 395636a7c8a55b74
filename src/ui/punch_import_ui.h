/*
 * Holds the pointers through which the import window reaches its widgets, together with the column
 * numbers of the preview table. The pointers are null until setup_ui has run. From then on they
 * refer to widgets that Qt's parent tree owns, so this class deletes nothing and the pointers must
 * not be used once the window is gone.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

// Widgets of the time-clock import window.
class PunchImportUI
{
public:
    // Columns of preview_table.
    enum Column {
        kDate = 0,
        kNumber = 1,
        kName = 2,
        kCheckIn = 3,
        kCheckOut = 4,
        kDelay = 5,
        kEarlyLeave = 6,
        kWork = 7,
        kOvertime = 8,
        kOutcome = 9,
        kProblems = 10,
        // Equals the number of columns only while the values above run from 0 without gaps, so a
        // new column goes before it and raises it by one.
        kColumnCount = 11
    };

    void setup_ui(QMainWindow* window);

    QPushButton* choose_file_button = nullptr;
    QLabel* file_label = nullptr;
    QLabel* encoding_label = nullptr;

    QComboBox* separator_combo = nullptr;
    QCheckBox* header_check = nullptr;
    QComboBox* person_column_combo = nullptr;
    QComboBox* match_combo = nullptr;
    QComboBox* date_column_combo = nullptr;
    QComboBox* time_column_combo = nullptr;
    QComboBox* date_format_combo = nullptr;
    QComboBox* calendar_combo = nullptr;
    QComboBox* kind_column_combo = nullptr;
    QSpinBox* minimum_gap_spin = nullptr;
    // The file's first lines split into columns, with how the mapping reads each.
    QTableWidget* sample_table = nullptr;

    QPushButton* preview_button = nullptr;
    QCheckBox* replace_manual_check = nullptr;
    QLabel* summary_label = nullptr;
    QTableView* preview_table = nullptr;
    QListWidget* line_problems_list = nullptr;

    QPushButton* save_button = nullptr;
    QPushButton* close_button = nullptr;
};
