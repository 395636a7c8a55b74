#pragma once

#include "database/row.h"

#include <QString>

// The working hours: the row of work_settings with the highest id is the one in force.
namespace work_settings_repository {

// The current settings (id, work_start, work_end, break_enabled, break_start, break_end,
// calculate_delay, calculate_early_leave), or nothing while none are stored.
OptionalRow get_work_settings();

// Overwrites the current row, or stores the first one when there is none.
void save_work_settings(const QString& work_start, const QString& work_end, int break_enabled,
                        const QString& break_start, const QString& break_end,
                        int calculate_delay, int calculate_early_leave);

} // namespace work_settings_repository
