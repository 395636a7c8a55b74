#pragma once

#include "records/person_name.h"

#include <QString>

#include <optional>

// One line of the daily attendance report: an active person and what their record of the day
// holds. A person without a record that day has every attendance field empty (nothing); so
// has a record whose column is null. A null is kept apart from an empty text or a 0.
struct DailyAttendanceLine
{
    QString personnel_code;
    QString first_name;
    QString last_name;
    std::optional<QString> position_name;  // nothing for a person without a position
    std::optional<QString> status;         // a code as stored: present, absent, leave, mission
    std::optional<QString> check_in;       // HH:MM
    std::optional<QString> check_out;
    std::optional<int> delay_minutes;
    std::optional<int> early_leave_minutes;
    std::optional<int> work_minutes;
    std::optional<int> overtime_minutes;
    std::optional<QString> check_in_method;  // manual or automatic, or a code as stored
    std::optional<QString> check_out_method;
    std::optional<QString> note;

    QString full_name() const { return person_name::full(first_name, last_name); }
};
