/*
 * Maps short names to the menu action and the MainWindow member that belong to each window.
 */
#include "support/menu_windows.h"

const QHash<QString, MenuWindow>& windows_opened_by_menu()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries hold pointers to members, not windows: a test applies one to its own
    // MainWindow with .* or ->* to reach the QPointer. QHash has no fixed order, so a walk over
    // the table must not depend on which window comes first.
    static const QHash<QString, MenuWindow> windows{
        {"job positions", {"job_positions_action", &MainWindow::job_position_window}},
        {"personnel", {"personnel_action", &MainWindow::personnel_window}},
        {"attendance", {"attendance_action", &MainWindow::attendance_window}},
        {"punch import", {"punch_import_action", &MainWindow::punch_import_window}},
        {"work plan", {"work_plan_action", &MainWindow::work_plan_window}},
        {"work settings", {"work_settings_action", &MainWindow::work_settings_window}},
        {"official holidays", {"official_holidays_action", &MainWindow::official_holidays_window}},
        {"work areas", {"work_areas_action", &MainWindow::work_area_form}},
        {"month close", {"month_close_action", &MainWindow::month_close_window}},
        {"daily report", {"daily_report_action", &MainWindow::daily_report_window}},
        {"monthly report", {"monthly_report_action", &MainWindow::monthly_report_window}},
        {"timesheet", {"timesheet_action", &MainWindow::timesheet_window}},
        {"daily project report",
         {"daily_project_report_action", &MainWindow::daily_project_report_window}},
        {"daily work report", {"daily_work_report_action", &MainWindow::daily_work_report_window}},
        {"annual leave report",
         {"annual_leave_report_action", &MainWindow::annual_leave_report_window}},
    };
    return windows;
}
