#pragma once

#include <QString>

// How a person is named wherever the program shows or prints one: first name, a space, last
// name, without white space around the whole (a part that is empty or null leaves no stray
// space).
namespace person_name {

QString full(const QString& first_name, const QString& last_name);

}  // namespace person_name
