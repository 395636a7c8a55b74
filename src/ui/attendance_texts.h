#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// How the attendance windows show stored attendance values.
namespace attendance_texts {

// The Persian name of a recording method ("manual", "automatic"); any other code as stored,
// none as the empty text.
QString method_label(const std::optional<QString>& method);

// A minute count as a plain integer, 0 when there is none.
QString minute_count(std::optional<int> minutes);

// The Persian name of a status: "حاضر", "غایب", "مرخصی", "مأموریت" for present, absent,
// leave and mission; any other code as stored, null as the empty text
// (attendance_status::sheet_text).
QString status_label(const QVariant& status);

// The status code ("present", "absent", "leave", "mission") that a text names: one of the four
// Persian names or the code itself, spaces around it ignored; nothing for any other text.
std::optional<QString> status_code(const QString& text);

// The four Persian status names, in the order present, absent, leave, mission.
const QStringList& status_labels();

// The Persian name of a stored attendance column ("status" is "وضعیت", "check_in" is
// "ساعت ورود"...); an unknown column as named.
QString field_label(const QString& field);

// A stored value of that column as the windows show it: statuses and methods by their Persian
// names, times and counts as stored; null as the empty text.
QString field_value(const QString& field, const QVariant& value);

}  // namespace attendance_texts
