#pragma once

#include <QString>
#include <QtGlobal>

// A job position or specialty a person can hold.
struct JobPosition
{
    qint64 id = 0;
    QString position_name;
    QString description;  // stored as empty text when none is given; null reads as a null QString
    // True when the column holds exactly 1, its default; the program never changes it.
    bool is_active = true;
};
