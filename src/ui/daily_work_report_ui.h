#pragma once

#include <QStringList>

class JalaliDateEdit;
class QComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// Widgets of the daily work report window: the report date and count, the scroll area that
// holds one panel per planned group, the general description of the day and the buttons.
class DailyWorkReportUI
{
public:
    void setup_ui(QMainWindow* window);

    QLabel* title_label = nullptr;
    JalaliDateEdit* report_date = nullptr;
    QLabel* groups_label = nullptr;
    QLabel* active_personnel_label = nullptr;
    QScrollArea* groups_scroll = nullptr;
    QWidget* groups_container = nullptr;
    QVBoxLayout* groups_layout = nullptr;
    QTextEdit* general_description = nullptr;

    QPushButton* save_button = nullptr;
    QPushButton* refresh_button = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* pdf_button = nullptr;
    QPushButton* excel_button = nullptr;
    QPushButton* close_button = nullptr;
    QPushButton* delete_button = nullptr;
};

namespace daily_work_report_ui {

// The execution statuses in the order offered; the first is chosen in a new panel. The text
// itself is what is stored and exported.
inline const QStringList statuses{QStringLiteral("انجام شد"), QStringLiteral("در حال انجام"),
                                  QStringLiteral("انجام نشد"), QStringLiteral("متوقف شد")};

// Captions of the four plan lines of a panel; each label shows its caption and the text.
inline const QString supervisor_caption = QStringLiteral("سرپرست: ");
inline const QString members_caption = QStringLiteral("اعضا: ");
inline const QString areas_caption = QStringLiteral("ناحیههای فعالیت: ");
inline const QString work_caption = QStringLiteral("شرح کار: ");

// One group's panel: the plan lines, and the fields of the group's report.
struct GroupPanel
{
    QFrame* frame = nullptr;
    QLabel* title = nullptr;
    QLabel* supervisor = nullptr;
    QLabel* members = nullptr;
    QLabel* areas = nullptr;
    QLabel* work = nullptr;
    QComboBox* status = nullptr;
    QSpinBox* progress = nullptr;
    QTextEdit* problems = nullptr;
    QTextEdit* description = nullptr;
    // The captions of the fields that renew_group_widget makes anew.
    QLabel* progress_caption = nullptr;
    QLabel* problems_caption = nullptr;
    QLabel* description_caption = nullptr;
};

// Builds a panel inside container, headed "گروه " and the number, its plan lines showing their
// captions only, the first status, progress 0 and empty text boxes; the caller puts the frame
// into the container's layout.
GroupPanel create_group_widget(int group_number, QWidget* container);

// Makes a shown panel ready for another load, as create_group_widget would make it: headed by
// group_number, the first status, a new progress field, empty text boxes (made anew when
// zoomed), and the keyboard's focus outside it; nothing the user did in its fields (text, undo
// history, zoom, scrolling) stays.
// The plan lines keep their texts for the caller to set: a text set again unchanged costs no
// new measuring of the label.
void renew_group_widget(GroupPanel& panel, int group_number);

}  // namespace daily_work_report_ui
