#pragma once

#include <QString>
#include <QtGlobal>

// An official holiday the site office works by. A date may hold more than one holiday (two
// occasions on one day): each is one Holiday of its own.
struct Holiday
{
    qint64 id = 0;         // 0 for one not yet stored
    QString holiday_date;  // stored date (records/stored_date.h)
    QString name;
    QString kind;  // "national", "religious" or "declared"
    // A computed lunar date not yet confirmed against the official calendar.
    bool estimated = false;
};
