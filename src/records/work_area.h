#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A work area of the project, to which groups are sent. An area is deactivated rather than
// removed, so that plans which name it still show it.
struct WorkArea
{
    qint64 id = 0;
    QString area_name;
    // Stored as empty text when added without one; nothing for a null column.
    std::optional<QString> description;
    // Active only when the column holds exactly the integer 1: any other number, a text or a
    // null is inactive. The active list offers such areas only.
    bool is_active = true;
};
