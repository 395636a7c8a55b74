#pragma once

#include "records/person_name.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// A person of the personnel register. personnel_repository::get_all_personnel fills every
// field but job_title; get_personnel_by_id every field but position_name. A text column stored
// as null reads as a null QString, which every window shows as empty text.
struct Person
{
    qint64 id = 0;  // 0 for one not yet stored
    QString personnel_code;
    QString first_name;
    QString last_name;
    QString national_code;
    // The position's name as it was when the person was last saved (the list of the personnel
    // window chose it); kept as text of its own, not followed when the position is renamed.
    QString job_title;
    QString phone;
    QString start_date;  // free text as typed, not a stored date
    // The position the person holds; nothing when none was chosen.
    std::optional<qint64> job_position_id;
    // The current name of the position, as the list reads it; nothing when the person has none
    // or it no longer exists.
    std::optional<QString> position_name;
    // The person's number on a time clock that numbers people its own way, trimmed text
    // ("0012" stays "0012"); nothing when the person has none.
    std::optional<QString> device_number;

    // The two flags as the columns hold them. The store writes 1 for a flag that is set and 0
    // otherwise; a value outside 0 and 1 (written by another program) reads as it always did:
    // the personnel window shows and keeps any value but 0 as set (is_supervisor,
    // is_marked_active), while the program's lists count a person as active only for exactly 1
    // (is_active), as the store selects the active persons (is_active = 1).
    qint64 supervisor_flag = 0;
    qint64 active_flag = 1;

    bool is_supervisor() const { return supervisor_flag != 0; }
    bool is_marked_active() const { return active_flag != 0; }
    bool is_active() const { return active_flag == 1; }

    // The name as the program shows it: person_name::full of the two parts.
    QString full_name() const { return person_name::full(first_name, last_name); }
};
