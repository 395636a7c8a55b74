#pragma once

#include "database/connection.h"
#include "records/work_settings.h"

#include <optional>

// The working hours: the row of work_settings with the highest id is the one in force.
namespace work_settings_repository {

// The records under the names their readers have long used.
using LeaveEntitlement = ::LeaveEntitlement;
using WorkWeek = ::WorkWeek;

// The current settings, or nothing while none are stored. A leave value stored as null reads
// as its default.
std::optional<WorkSettings> get_work_settings();

// The annual leave of the current settings, read on a connection the caller holds (for a
// reader that reads more in one transaction): 26 days of 440 minutes while no settings are
// stored, and the same default for a value stored as null.
LeaveEntitlement get_leave_entitlement(Connection& connection);

// The week in force: each weekday's stored row of work_week, and for a weekday without one the
// hours of the current work_settings row, Saturday to Thursday as working days and Friday as
// the weekly rest day. Nothing while neither is stored (no working hours known).
std::optional<WorkWeek> get_work_week();
// The same on a connection the caller holds.
std::optional<WorkWeek> get_work_week(Connection& connection);

// Overwrites the current row, or stores the first one when there is none, in one transaction.
// The annual leave is written too when given; otherwise it stays as stored (26 days of 440
// minutes in a first row). The week, when given, replaces every weekday's row in the same
// transaction. Flags are stored as 1 or 0.
void save_work_settings(const WorkHours& hours,
                        std::optional<LeaveEntitlement> leave = std::nullopt,
                        const std::optional<WorkWeek>& week = std::nullopt);

}  // namespace work_settings_repository
