#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One group of a stored work plan with its members and work areas, as the store reads it. A
// plan names people and areas by id; one whose record has been deleted since is still listed
// by its id, without the record's texts, so that a window saving the plan again stores what
// it stored before.

// The record of a person named by a plan (a group's supervisor or a member).
struct PlanPerson
{
    QString personnel_code;
    QString first_name;
    QString last_name;
    QString position_name;  // null when the person has no position, or it no longer exists
};

struct PlanMember
{
    qint64 id = 0;  // of the member row
    qint64 work_group_id = 0;
    qint64 personnel_id = 0;
    std::optional<PlanPerson> person;  // nothing when the person's record is gone
};

struct PlanArea
{
    qint64 id = 0;  // of the link row
    qint64 work_group_id = 0;
    qint64 work_area_id = 0;
    std::optional<QString> area_name;  // nothing when the area's record is gone
};

struct PlanGroup
{
    qint64 id = 0;
    qint64 work_plan_id = 0;
    int group_number = 0;
    qint64 supervisor_id = 0;  // 0 when the group row holds none (null)
    QString work_description;  // a null QString when none was stored
    // The supervisor's record; nothing when there is none or it is gone.
    std::optional<PlanPerson> supervisor;
    // Active or not, by last then first name; people whose records are gone come first.
    QList<PlanMember> members;
    // Active or not, by area name; areas whose records are gone come first.
    QList<PlanArea> areas;
};
