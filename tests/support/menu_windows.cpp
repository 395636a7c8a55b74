#include "support/menu_windows.h"

const QHash<QString, MenuWindow>& windows_opened_by_menu()
{
    static const QHash<QString, MenuWindow> windows{
        {"job positions", {&MainWindow::job_positions_action, &MainWindow::job_position_window}},
        {"personnel", {&MainWindow::personnel_action, &MainWindow::personnel_window}},
        {"attendance", {&MainWindow::attendance_action, &MainWindow::attendance_window}},
        {"punch import", {&MainWindow::punch_import_action, &MainWindow::punch_import_window}},
        {"work plan", {&MainWindow::work_plan_action, &MainWindow::work_plan_window}},
        {"work settings", {&MainWindow::work_settings_action, &MainWindow::work_settings_window}},
        {"official holidays",
         {&MainWindow::official_holidays_action, &MainWindow::official_holidays_window}},
        {"work areas", {&MainWindow::work_areas_action, &MainWindow::work_area_form}},
        {"month close", {&MainWindow::month_close_action, &MainWindow::month_close_window}},
        {"daily report", {&MainWindow::daily_report_action, &MainWindow::daily_report_window}},
        {"monthly report",
         {&MainWindow::monthly_report_action, &MainWindow::monthly_report_window}},
        {"timesheet", {&MainWindow::timesheet_action, &MainWindow::timesheet_window}},
        {"daily project report",
         {&MainWindow::daily_project_report_action, &MainWindow::daily_project_report_window}},
        {"daily work report",
         {&MainWindow::daily_work_report_action, &MainWindow::daily_work_report_window}},
        {"annual leave report",
         {&MainWindow::annual_leave_report_action, &MainWindow::annual_leave_report_window}},
    };
    return windows;
}
