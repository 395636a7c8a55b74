/*
 * Turns a group's stored names, areas and members into display texts, so that the documents
 * written from it need no wording of their own. member_lines() builds on member_text(), one line
 * per member.
 */
#include "records/project_report_group.h"

#include "records/person_name.h"

namespace report_group {

QString supervisor_name(const ReportGroup& group)
{
    return person_name::full(group.supervisor_first_name, group.supervisor_last_name);
}

QString area_text(const ReportGroup& group)
{
    QStringList names;
    names.reserve(group.areas.size());
    for (const ReportGroupArea& area : group.areas)
        names.append(area.area_name);
    return names.join(QStringLiteral("، "));
}

QString member_text(const ReportGroupMember& member)
{
    QString text = person_name::full(member.first_name, member.last_name);
    // True for a null position as for an empty one, so neither leaves a trailing separator.
    if (!member.position_name.isEmpty())
        text += QStringLiteral(" | ") + member.position_name;
    return text;
}

QStringList member_lines(const ReportGroup& group)
{
    QStringList lines;
    lines.reserve(group.members.size());
    for (const ReportGroupMember& member : group.members)
        lines.append(member_text(member));
    // Keeps the result from ever being empty.
    if (lines.isEmpty())
        lines.append(QStringLiteral("عضوی ثبت نشده است."));
    return lines;
}

}  // namespace report_group
