#pragma once

#include <QString>
#include <QVariant>

// The minutes text of the reports: a count of minutes as hours, a colon and minutes, each at
// least two digits, hours not limited (75 -> "01:15", 6000 -> "100:00"); null counts as 0.
// The monthly report, its workbook and the timesheet each offer it under their own name.
namespace minutes_text {

QString format_minutes(qint64 minutes);
QString format_minutes(const QVariant& minutes);

}  // namespace minutes_text
