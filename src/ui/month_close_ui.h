#pragma once

class QLabel;
class QMainWindow;
class QPushButton;
class QTableWidget;

// The widgets of the month close window, each named as its member.
class MonthCloseUI
{
public:
    // The columns of months_table.
    enum Column { kMonth = 0, kState = 1 };

    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    QLabel* hint_label = nullptr;
    QTableWidget* months_table = nullptr;
    QPushButton* close_month_button = nullptr;
    QPushButton* reopen_month_button = nullptr;
};
