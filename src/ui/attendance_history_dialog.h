#pragma once

#include "database/attendance_repository.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTableWidget;

// The recorded changes of one attendance record, newest first: when (Jalali date and time),
// which field, its value before and after, in the texts of the attendance windows.
class AttendanceHistoryDialog final : public QDialog
{
    Q_OBJECT

public:
    // Columns of history_table.
    enum Column { kTime = 0, kField = 1, kOldValue = 2, kNewValue = 3, kColumnCount = 4 };

    // heading names the record (the person and the day); changes as the store gives them.
    AttendanceHistoryDialog(const QString& heading,
                            const QList<attendance_repository::AttendanceChange>& changes,
                            QWidget* parent = nullptr);

private:
    QTableWidget* history_table = nullptr;
    QPushButton* close_button = nullptr;
};

namespace attendance_history_dialog {

// A stored local time YYYY-MM-DD HH:MM:SS as its Jalali date and time, "1404/05/10 14:05";
// a text that is no such time is shown as stored.
QString time_text(const QString& changed_at);

// The four texts of one change's table line, in column order.
QStringList table_line(const attendance_repository::AttendanceChange& change);

}  // namespace attendance_history_dialog
