#pragma once

#include "records/plan_group.h"
#include "records/work_plan.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The daily work plan: one plan row per date, its numbered groups, and each group's members
// and work areas. This module is the only writer of the four plan tables. Dates are stored
// dates YYYY-MM-DD.
namespace work_plan_repository {

// One group of a plan as the work plan window hands it over for saving.
struct GroupRecord
{
    int group_number = 0;
    qint64 supervisor_id = 0;
    QString description;       // stored as work_groups.work_description
    QList<qint64> member_ids;  // one member row each, in this order
    QList<qint64> area_ids;    // one area row each, in this order
};

// Single-row writers, each its own transaction; no window builds a plan with them.
qint64 save_work_plan(const QString& plan_date);
qint64 save_work_group(qint64 work_plan_id, int group_number, qint64 supervisor_id,
                       const QString& work_description);
void save_work_group_member(qint64 work_group_id, qint64 personnel_id);
void save_work_group_area(qint64 work_group_id, qint64 work_area_id);

// The plan of the date, or nothing. The one look-up of a date's plan: the end-of-day report
// checks its plan by it too.
std::optional<WorkPlan> get_work_plan_by_date(const QString& plan_date);

// The plan's groups by group_number, each with its supervisor's record; members and areas are
// not read here (empty lists). A group whose supervisor's person row is gone is still listed,
// without a supervisor record: a window that left it out would delete it for good at its next
// save.
QList<PlanGroup> get_work_groups(qint64 work_plan_id);

// The group's members, active or not, by last then first name. A member whose person row is
// gone is listed too, by its personnel_id, without a person record.
QList<PlanMember> get_work_group_members(qint64 work_group_id);

// The group's areas, active or not, by area name. An area whose row is gone is listed too, by
// its work_area_id, without an area name.
QList<PlanArea> get_work_group_areas(qint64 work_group_id);

// The members (as get_work_group_members) and the areas (as get_work_group_areas) of all
// groups of a plan at once, by work_group_id and then in each group's own order.
QList<PlanMember> get_work_plan_members(qint64 work_plan_id);
QList<PlanArea> get_work_plan_areas(qint64 work_plan_id);

// The date's plan with its groups, members and areas, or nothing when the date has no plan.
// All of it is read on one connection in one read transaction (one snapshot): the plan, its
// groups, and the members and areas of all its groups in one query each, rather than two
// queries per group.
std::optional<FullWorkPlan> get_full_work_plan(const QString& plan_date);

// The numbers of the groups that the date's end-of-day report has rows for and that a plan of
// the given group numbers would drop, ascending: the rows replace_work_plan deletes only when
// told to.
QList<int> reported_groups_dropped(const QString& plan_date, const QList<int>& group_numbers);

// Deletes the plan with its groups, members and areas in one transaction, children first.
// An unknown id deletes nothing and succeeds. The rows of the date's report for the plan's
// groups go with it only when every group number that has one is in drop_reports_of;
// otherwise nothing is deleted (DatabaseError).
void delete_work_plan(qint64 work_plan_id, const QList<int>& drop_reports_of = {});

// Replaces the date's plan whole in one transaction: the old plan (if any) is deleted
// children first, then the new plan and its groups are inserted in list order. The date's
// end-of-day report follows in the same transaction: it names the new plan, and each of its
// rows moves to the new group of the same number. A row whose number the new plan drops is
// deleted when the number is in drop_reports_of; otherwise nothing changes (DatabaseError).
// On any failure nothing changes. Returns the new plan's id.
qint64 replace_work_plan(const QString& plan_date, const QList<GroupRecord>& groups,
                         const QList<int>& drop_reports_of = {});

}  // namespace work_plan_repository
