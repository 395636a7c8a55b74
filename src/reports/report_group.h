#pragma once

#include <QList>
#include <QString>

#include <optional>

// One group of the daily project report, as read from the stored work plan of a day and
// handed to its Excel and PDF exports. Null texts of the database stay null QStrings.

struct ReportGroupMember
{
    qint64 id = 0;  // personnel id
    QString personnel_code;
    QString first_name;
    QString last_name;
    QString position_name;  // null when the person has no position
};

struct ReportGroupArea
{
    qint64 id = 0;  // work-area id
    QString area_name;
};

struct ReportGroup
{
    qint64 group_id = 0;
    int group_number = 0;
    // The supervisor's personnel record; all four are null when that record no longer exists.
    std::optional<qint64> supervisor_id;
    QString supervisor_code;
    QString supervisor_first_name;
    QString supervisor_last_name;
    QList<ReportGroupMember> members;  // by last name, then first name; never the supervisor
    QList<ReportGroupArea> areas;      // by area name
    QString work_description;          // empty when none was stored
};
