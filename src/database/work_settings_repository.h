#pragma once

#include "calculations/work_calendar.h"
#include "database/connection.h"
#include "database/row.h"

#include <QString>

#include <array>
#include <optional>

// The working hours: the row of work_settings with the highest id is the one in force.
namespace work_settings_repository {

// The current settings (id, work_start, work_end, break_enabled, break_start, break_end,
// calculate_delay, calculate_early_leave, annual_leave_days, leave_day_minutes), or nothing
// while none are stored.
OptionalRow get_work_settings();

// The paid annual leave: days per Jalali year and the minutes of one leave day.
struct LeaveEntitlement
{
    int days_per_year = 26;
    int day_minutes = 440;
};

// The annual leave of the current settings, read on a connection the caller holds (for a
// reader that reads more in one transaction): 26 days of 440 minutes while no settings are
// stored, and the same default for a value stored as null.
LeaveEntitlement get_leave_entitlement(Connection& connection);

// The hours of each weekday, Saturday (0) to Friday (6).
using WorkWeek = std::array<work_calendar::WorkDay, 7>;

// The week in force: each weekday's stored row of work_week, and for a weekday without one the
// hours of the current work_settings row, Saturday to Thursday as working days and Friday as
// the weekly rest day. Nothing while neither is stored (no working hours known).
std::optional<WorkWeek> get_work_week();
// The same on a connection the caller holds.
std::optional<WorkWeek> get_work_week(Connection& connection);

// Overwrites the current row, or stores the first one when there is none, in one transaction.
// The annual leave is written too when given; otherwise it stays as stored (26 days of 440
// minutes in a first row). The week, when given, replaces every weekday's row in the same
// transaction.
void save_work_settings(const QString& work_start, const QString& work_end, int break_enabled,
                        const QString& break_start, const QString& break_end, int calculate_delay,
                        int calculate_early_leave,
                        std::optional<LeaveEntitlement> leave = std::nullopt,
                        const std::optional<WorkWeek>& week = std::nullopt);

}  // namespace work_settings_repository
