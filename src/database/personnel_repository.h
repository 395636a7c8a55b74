#pragma once

#include "records/person.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The personnel register. A duplicate personnel code fails with a DatabaseError whose text
// contains "UNIQUE" (the table keeps personnel_code unique); so does a device number that
// another person has, its text then naming personnel.device_number. Flags are stored as 1 or
// 0 (Person::is_supervisor and is_marked_active); a person without job_position_id is stored
// with null.
//
// The device number is stored trimmed of surrounding white space, as text (leading zeros are
// part of it: "0012" stays "0012"); an empty or all-space number, or none, is stored as null,
// which any number of persons may share.
namespace personnel_repository {

// Stores the person (its id is not read).
void add_personnel(const Person& person);

// Every person, active or not, by last_name then first_name, each with every field but
// job_title. position_name is the current name of the person's position.
QList<Person> get_all_personnel();

// The person with every field but position_name, or nothing.
std::optional<Person> get_personnel_by_id(qint64 personnel_id);

// Whether update_personnel writes the device number.
enum class DeviceNumber { Keep, Write };

// Overwrites the columns of the person with person.id. The device number is written only with
// DeviceNumber::Write (an empty one, or none, clears it); otherwise the stored one stays.
void update_personnel(const Person& person, DeviceNumber device_number = DeviceNumber::Keep);

// Deletes the person only: attendance rows, group memberships and supervised groups stay.
void delete_personnel(qint64 personnel_id);

}  // namespace personnel_repository
