#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One group of the daily project report, as the store reads it from the stored work plan of a
// day and hands it, through the window, to the Excel and PDF exports. Null texts of the
// database stay null QStrings.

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

// The texts of a group that its Excel and PDF exports both write, so they always agree.
namespace report_group {

// The supervisor's full name (person_name::full); empty when the supervisor's record is gone.
QString supervisor_name(const ReportGroup& group);
// The area names in list order joined by "، "; empty text for a group without areas.
QString area_text(const ReportGroup& group);
// The member's full name (person_name::full), followed by " | " and the position when the person
// has one.
QString member_text(const ReportGroupMember& member);
// One text per member in list order, or the single text "عضوی ثبت نشده است." for a group
// without members: the texts of the group's rows in a document.
QStringList member_lines(const ReportGroup& group);

}  // namespace report_group
