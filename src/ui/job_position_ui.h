#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// Widgets of the job positions window: the name and description inputs, the four action
// buttons and the table of positions.
class JobPositionUI
{
public:
    void setup_ui(QMainWindow* window);

    QWidget* central_widget = nullptr;
    QGroupBox* info_group = nullptr;
    QLabel* name_label = nullptr;
    QLineEdit* name_input = nullptr;
    QLabel* description_label = nullptr;
    QPlainTextEdit* description_input = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* edit_button = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* clear_button = nullptr;
    QTableWidget* table = nullptr;
};
