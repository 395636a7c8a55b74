#pragma once

class JalaliDateEdit;
class QLabel;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Widgets of the daily project report window: the date row with the head count, the scroll
// area whose layout holds one card per group, and the output buttons.
class DailyProjectReportUI
{
public:
    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    QLabel* date_label = nullptr;
    JalaliDateEdit* date_edit = nullptr;
    QPushButton* show_button = nullptr;
    QLabel* hint_label = nullptr;
    QLabel* active_personnel_label = nullptr;

    QScrollArea* scroll_area = nullptr;
    QWidget* report_container = nullptr;
    QVBoxLayout* report_layout = nullptr;

    QPushButton* excel_button = nullptr;
    QPushButton* pdf_button = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* close_button = nullptr;
};
