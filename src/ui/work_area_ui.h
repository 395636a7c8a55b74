/*
 * Gives the code behind the work areas window direct access to its widgets: setup_ui creates them
 * and fills the pointers, which are null before that call and afterwards refer to widgets the
 * window owns.
 */
#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The widgets of the work areas window, each named as its member.
class WorkAreaUI
{
public:
    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    QLabel* area_name_label = nullptr;
    QLineEdit* area_name = nullptr;
    QLabel* description_label = nullptr;
    QPlainTextEdit* description = nullptr;
    QCheckBox* is_active = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* edit_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* clear_button = nullptr;
    QPushButton* refresh_button = nullptr;
    QPushButton* close_button = nullptr;
    QTableWidget* areas_table = nullptr;
};
