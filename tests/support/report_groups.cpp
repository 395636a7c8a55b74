/*
 * Builds report groups and members from a few values, without a database.
 */
#include "support/report_groups.h"

ReportGroupMember sample_member(const QString& first_name, const QString& last_name,
                                const QString& position)
{
    // Every sample member has the id 0 and the code P1, so tests tell members apart by name or
    // position.
    return ReportGroupMember{0, QStringLiteral("P1"), first_name, last_name, position};
}

ReportGroup sample_group(int number, const QString& first_name, const QString& last_name,
                         const QString& description, const QStringList& areas,
                         const QList<ReportGroupMember>& members)
{
    ReportGroup result;
    result.group_id = number;
    result.group_number = number;
    // A null first name means no supervisor, while an empty but non-null one still sets the id.
    // Group 3 gets supervisor 300.
    if (!first_name.isNull())
        result.supervisor_id = number * 100;
    result.supervisor_first_name = first_name;
    result.supervisor_last_name = last_name;
    result.work_description = description;
    for (const QString& area : areas)
        result.areas.append(ReportGroupArea{0, area});
    result.members = members;
    return result;
}
