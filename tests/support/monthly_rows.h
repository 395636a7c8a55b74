#pragma once

#include "records/monthly_row.h"

#include <QString>
#include <QVariant>

#include <array>

// A row of the monthly report for a test: the person, then the twelve counts in the report's
// order (present, absent and recorded days, delay, early leave, work and overtime minutes,
// leave days, leave minutes, mission days, night and holiday-work minutes).
inline MonthlyRow monthly_row(const QVariant& code, const QString& first, const QString& last,
                              const QString& position, std::array<qint64, 12> values)
{
    MonthlyRow row;
    row.personnel_code = code;
    row.first_name = first;
    row.last_name = last;
    row.position_name = position;
    row.present_days = values[0];
    row.absent_days = values[1];
    row.recorded_days = values[2];
    row.total_delay_minutes = values[3];
    row.total_early_leave_minutes = values[4];
    row.total_work_minutes = values[5];
    row.total_overtime_minutes = values[6];
    row.leave_days = values[7];
    row.total_leave_minutes = values[8];
    row.mission_days = values[9];
    row.total_night_minutes = values[10];
    row.total_holiday_work_minutes = values[11];
    return row;
}
