#include "database/daily_project_report_repository.h"

#include "database/store.h"

#include <QHash>

namespace daily_project_report_repository {

namespace {

// The groups of the date's plan; the plan's date is unique, so these are one plan's groups.
const QString kGroupsOfDate =
    QStringLiteral(" FROM work_plans w JOIN work_groups g ON g.work_plan_id = w.id");

// A group whose supervisor's personnel record is gone stays, with null supervisor columns.
const QString kGroups =
    QStringLiteral("SELECT g.id AS group_id, g.group_number, COALESCE(g.work_description, '') AS "
                   "work_description,"
                   " s.id AS supervisor_id, s.personnel_code AS supervisor_code,"
                   " s.first_name AS supervisor_first_name, s.last_name AS supervisor_last_name") +
    kGroupsOfDate +
    QStringLiteral(" LEFT JOIN personnel s ON s.id = g.supervisor_id"
                   " WHERE w.plan_date = ? ORDER BY g.group_number, g.id");

// The members of every group at once. The group's supervisor is left out by the id of the
// supervisor's existing record: "IS NOT" keeps every member when that record is gone (null).
const QString kMembers =
    QStringLiteral("SELECT m.work_group_id, p.id, p.personnel_code, p.first_name, p.last_name, "
                   "j.position_name") +
    kGroupsOfDate +
    QStringLiteral(" JOIN work_group_members m ON m.work_group_id = g.id"
                   " JOIN personnel p ON p.id = m.personnel_id"
                   " LEFT JOIN personnel s ON s.id = g.supervisor_id"
                   " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                   " WHERE w.plan_date = ? AND p.id IS NOT s.id"
                   " ORDER BY m.work_group_id, p.last_name, p.first_name, m.id");

const QString kAreas =
    QStringLiteral("SELECT l.work_group_id, a.id, a.area_name") + kGroupsOfDate +
    QStringLiteral(" JOIN work_group_areas l ON l.work_group_id = g.id"
                   " JOIN work_areas a ON a.id = l.work_area_id"
                   " WHERE w.plan_date = ? ORDER BY l.work_group_id, a.area_name, l.id");

}  // namespace

QList<ReportGroup> get_daily_project_report(const QString& report_date)
{
    return store::read([&](Connection& c) {
        QList<ReportGroup> report;
        const Rows groups = c.select_all(kGroups, {report_date});
        if (groups.isEmpty())
            return report;

        QHash<qint64, int> index_of_group;
        report.reserve(groups.size());
        for (const Row& row : groups) {
            ReportGroup group;
            group.group_id = row.integer("group_id");
            group.group_number = row.value("group_number").toInt();
            if (!row.is_null("supervisor_id"))
                group.supervisor_id = row.integer("supervisor_id");
            group.supervisor_code = row.text("supervisor_code");
            group.supervisor_first_name = row.text("supervisor_first_name");
            group.supervisor_last_name = row.text("supervisor_last_name");
            group.work_description = row.text("work_description");
            index_of_group.insert(group.group_id, int(report.size()));
            report.append(group);
        }
        // Members and areas come sorted within their group, so appending keeps each order.
        const auto group_of = [&](const Row& row) -> ReportGroup* {
            const auto found = index_of_group.constFind(row.integer("work_group_id"));
            return found == index_of_group.cend() ? nullptr : &report[*found];
        };
        for (const Row& row : c.select_all(kMembers, {report_date}))
            if (ReportGroup* group = group_of(row))
                group->members.append({row.integer("id"), row.text("personnel_code"),
                                       row.text("first_name"), row.text("last_name"),
                                       row.text("position_name")});
        for (const Row& row : c.select_all(kAreas, {report_date}))
            if (ReportGroup* group = group_of(row))
                group->areas.append({row.integer("id"), row.text("area_name")});
        return report;
    });
}

}  // namespace daily_project_report_repository
