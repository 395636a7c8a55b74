#pragma once

#include "calculations/work_calendar.h"

#include <QString>

#include <array>

// The paid annual leave: days per Jalali year and the minutes of one leave day. The defaults
// stand for a value not stored (no settings yet, or a column that is null).
struct LeaveEntitlement
{
    int days_per_year = 26;
    int day_minutes = 440;
};

// The hours of each weekday, Saturday (0) to Friday (6).
using WorkWeek = std::array<work_calendar::WorkDay, 7>;

// The general working hours and the two calculation choices: the reference for delay, early
// leave and overtime. Times are "HH:mm" texts as stored; a null column reads as a null QString.
// A flag is set for any stored value but 0 (a null is not set).
struct WorkHours
{
    QString work_start;
    QString work_end;
    bool break_enabled = false;
    QString break_start;
    QString break_end;
    bool calculate_delay = false;
    bool calculate_early_leave = false;
};

// The settings in force: the hours and the annual leave.
struct WorkSettings
{
    WorkHours hours;
    LeaveEntitlement leave;
};
