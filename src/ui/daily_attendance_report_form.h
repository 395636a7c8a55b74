#pragma once

#include "ui/daily_attendance_report_ui.h"

#include <QMainWindow>
#include <QString>

// The daily attendance report: every active person with the chosen day's attendance, read
// only. Loads today's report when built and again only when "نمایش گزارش" is pressed;
// picking a date alone does not reload.
class DailyAttendanceReportForm final : public QMainWindow
{
    Q_OBJECT

public:
    explicit DailyAttendanceReportForm(QWidget* parent = nullptr);

    // The chosen day as a stored date YYYY-MM-DD.
    QString get_selected_date() const;
    // Reads the chosen day and shows it. A failed read is shown as a critical box and the
    // table keeps the rows it showed before.
    void load_report();
    // Puts the text into a new cell.
    void set_item(int row, int column, const QString& text);

private:
    DailyAttendanceReportUI ui;
};
