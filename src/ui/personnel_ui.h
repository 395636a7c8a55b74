#pragma once

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTableWidget;
class QWidget;

// Widgets of the personnel window: the grid of a person's fields, the four action buttons
// and the table of persons.
class PersonnelUI
{
public:
    void setup_ui(QMainWindow* window);

    QWidget* central_widget = nullptr;
    QGroupBox* info_group = nullptr;
    QGridLayout* info_grid = nullptr;
    QLineEdit* personnel_code_input = nullptr;
    QLineEdit* first_name_input = nullptr;
    QLineEdit* last_name_input = nullptr;
    QLineEdit* national_code_input = nullptr;
    QLineEdit* phone_input = nullptr;
    QLineEdit* start_date_input = nullptr;
    QLineEdit* device_number_input = nullptr;
    QComboBox* job_position_combo = nullptr;
    QCheckBox* supervisor_check = nullptr;
    QCheckBox* active_check = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* edit_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* clear_button = nullptr;
    QTableWidget* table = nullptr;
};
