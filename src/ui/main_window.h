#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The dashboard: logo button, titles, six quick-access buttons and the menu bar that reaches
// every window. It opens the other windows on demand and keeps most of them for reuse; it
// opens no database connection itself.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Reusable windows, empty until first requested.
    QPointer<QMainWindow> job_position_window;
    QPointer<QMainWindow> personnel_window;
    QPointer<QMainWindow> attendance_window;
    QPointer<QMainWindow> work_settings_window;
    QPointer<QMainWindow> official_holidays_window;
    QPointer<QMainWindow> daily_report_window;
    QPointer<QMainWindow> monthly_report_window;
    QPointer<QMainWindow> daily_project_report_window;
    QPointer<QMainWindow> daily_work_report_window;
    QPointer<QMainWindow> work_plan_window;
    QPointer<QMainWindow> timesheet_window;
    QPointer<QMainWindow> month_close_window;
    QPointer<QMainWindow> annual_leave_report_window;
    QPointer<QMainWindow> punch_import_window;
    // The work-area window created last; not used for reuse.
    QPointer<QMainWindow> work_area_form;

    static QString website_host();
    static QString website_address();

    // The job position and personnel windows are forgotten when closed: the next request
    // builds a new window that loads afresh.
    void open_job_position_form();
    void open_personnel_form();
    void open_attendance_form();
    void open_work_plan_form();
    void open_work_settings_form();
    // Forgotten when closed, like the month close window: the next one reads the holidays
    // afresh, on this year.
    void open_official_holidays_form();
    void open_daily_project_report();
    void open_daily_report();
    void open_monthly_report();
    void open_timesheet();
    void open_daily_work_report();
    void open_annual_leave_report();
    // Forgotten when closed: each import starts with choosing its file.
    void open_punch_import();
    // Forgotten when closed, like the job position window: the next one reads the months afresh.
    void open_month_close_form();
    // A new work-area window on every request; the earlier ones stay open.
    void open_work_area_form();
    // "درباره نرم افزار": the program's name and version, where its database and daily copies
    // are, and whether to open the user's guide (reports/about.pdf) in the desktop's viewer.
    void open_about();
    // When a database beside the executable leaves one in the user's data folder unused, says
    // so once, after the window is shown.
    void report_unused_database();
    // "پروژه" -> "پشتیبان‌گیری": a copy of the database to a file the user
    // chooses, proposed as workforce-YYYY-MM-DD.db with today's Jalali date.
    void make_backup();
    // "پروژه" -> "بازیابی از پشتیبان": after the user's word, a chosen copy replaces the
    // database (the current one kept in backups/ first), and every open window is closed so
    // that the next opening shows what is now stored.
    void restore_backup();
    // Turns on the daily copy into backups/ for this run; a failed copy is shown once, after
    // the action that met it, and never stops that action.
    void enable_daily_backups();
    QString get_logo_path() const;
    void open_website();

private:
    // Dashboard widgets.
    QPushButton* logo_button = nullptr;
    QLabel* title_label = nullptr;
    QLabel* subtitle_label = nullptr;
    QLabel* section_label = nullptr;
    QPushButton* attendance_button = nullptr;
    QPushButton* work_plan_button = nullptr;
    QPushButton* daily_report_button = nullptr;
    QPushButton* monthly_report_button = nullptr;
    QPushButton* daily_project_report_button = nullptr;
    QPushButton* personnel_button = nullptr;
    QLabel* footer_label = nullptr;

    // Menus and their actions.
    QMenu* project_menu = nullptr;
    QMenu* personnel_menu = nullptr;
    QMenu* attendance_menu = nullptr;
    QMenu* work_plan_menu = nullptr;
    QMenu* reports_menu = nullptr;
    QMenu* settings_menu = nullptr;
    QAction* about_action = nullptr;
    QAction* backup_action = nullptr;
    QAction* restore_action = nullptr;
    QAction* job_positions_action = nullptr;
    QAction* personnel_action = nullptr;
    QAction* attendance_action = nullptr;
    QAction* punch_import_action = nullptr;
    QAction* work_plan_action = nullptr;
    QAction* daily_report_action = nullptr;
    QAction* monthly_report_action = nullptr;
    QAction* timesheet_action = nullptr;
    QAction* daily_project_report_action = nullptr;
    QAction* daily_work_report_action = nullptr;
    QAction* annual_leave_report_action = nullptr;
    QAction* work_settings_action = nullptr;
    QAction* official_holidays_action = nullptr;
    QAction* work_areas_action = nullptr;
    QAction* month_close_action = nullptr;

    // What a window that fails while it loads shows before the failure's own text.
    static const QString load_failed;

    // Creates a window with this one as parent. A window that fails while it loads is not
    // created: its failure is shown as a critical box "خطا" (failure_text, an empty line, the
    // failure's own text) and nullptr comes back.
    QMainWindow* create_window(const std::function<QMainWindow*(QWidget*)>& create,
                               const QString& failure_text = load_failed);

    void setup_window();
    void create_central_widget();
    QPushButton* create_button(const QString& text);
    void create_menu();

    // Shows the window held by reference, creating it first when the reference is empty.
    // A window that fails while it loads is not opened: its failure is shown instead.
    // Windows created with forget_on_close are dropped when closed, so the next request
    // builds a new one that loads afresh.
    void open_reusable(QPointer<QMainWindow>& reference,
                       const std::function<QMainWindow*(QWidget*)>& create,
                       bool forget_on_close = false, const QString& failure_text = load_failed);
};
