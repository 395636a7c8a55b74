#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// One active person's leave over a Jalali year, counted against the annual leave.
struct AnnualLeaveRow
{
    qint64 personnel_id = 0;
    // As the store holds it, with its own type: the column is a text, so a code is a text; a
    // number here is written as a number.
    QVariant personnel_code;
    QString first_name;
    QString last_name;
    QString position_name;     // null when the person has no position
    qint64 leave_days = 0;     // whole days of leave
    qint64 leave_minutes = 0;  // hourly leave on present days
};
