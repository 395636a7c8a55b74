#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The statuses of a person's day as the attendance table stores them, with their Persian
// names: present "حاضر", absent "غایب", leave "مرخصی", mission "مأموریت". The windows differ only
// in what they show for a status that is none of the four, or for none at all.
namespace attendance_status {

inline const QString present = QStringLiteral("present");
inline const QString absent = QStringLiteral("absent");
inline const QString leave = QStringLiteral("leave");
inline const QString mission = QStringLiteral("mission");

// The four codes, in the order present, absent, leave, mission.
const QStringList& codes();
// Their Persian names, in the same order.
const QStringList& names();

// Whether the code is one of the four.
bool is_known(const QString& code);

// The Persian name of one of the four codes; nothing for any other text.
std::optional<QString> name_of(const QString& code);

// The code that a text names: one of the four Persian names or the code itself, spaces around
// it ignored; nothing for any other text.
std::optional<QString> code_of(const QString& text);

// A status as the attendance sheet, its history and the timesheet show it: the four by their
// Persian names, any other code as stored, no status (null) as the empty text.
QString sheet_text(const std::optional<QString>& status);

// A status as the daily attendance report shows it: the four by their Persian names; no
// record, no status and any other code as "بدون ثبت".
QString report_text(const std::optional<QString>& status);

}  // namespace attendance_status
