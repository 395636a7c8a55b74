/*
 * Stores and reads daily plans across four tables: a plan has groups, and a group has member and
 * area links. Each writer runs in one store transaction and makes its closed-month check before
 * its first change. The readers are built from helpers that take a Connection, so several can
 * share one transaction, while the public functions wrap them in a store::read. Deleting or
 * replacing a plan also carries the date's report rows along, and these must be read while the old
 * groups still exist.
 */
#include "database/work_plan_repository.h"

#include "database/daily_work_report_repository.h"
#include "database/month_lock_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

#include <QHash>

#include <algorithm>

namespace work_plan_repository {

namespace {

// Deletes a plan on the writer's connection, children before parents: the members and areas
// of its groups, then its groups, then the plan row. Nothing cascades in the database.
void delete_plan(Connection& c, qint64 work_plan_id)
{
    // The subquery finds the groups through work_groups, so the member and area rows must go while
    // the groups are still stored. With the groups deleted first it would match nothing and leave
    // those rows behind.
    const QString of_plan = QStringLiteral(
        " WHERE work_group_id IN (SELECT id FROM work_groups WHERE work_plan_id = ?)");
    c.exec(QStringLiteral("DELETE FROM work_group_members") + of_plan, {work_plan_id});
    c.exec(QStringLiteral("DELETE FROM work_group_areas") + of_plan, {work_plan_id});
    c.exec(QStringLiteral("DELETE FROM work_groups WHERE work_plan_id = ?"), {work_plan_id});
    c.exec(QStringLiteral("DELETE FROM work_plans WHERE id = ?"), {work_plan_id});
}

// Inserts one (work_group_id, id) row per entry of ids, in list order. Several rows go into
// one statement, which keeps a plan of many groups quick to save.
void insert_links(Connection& c, const QString& insert_into, qint64 work_group_id,
                  const QList<qint64>& ids)
{
    constexpr int kRowsPerStatement = 200;  // well below SQLite's limit of bound values
    // 450 ids give three statements of 200, 200 and 50 rows. An empty list runs no statement, so a
    // group without members or areas is fine.
    for (int first = 0; first < ids.size(); first += kRowsPerStatement) {
        const int count = std::min<int>(kRowsPerStatement, int(ids.size()) - first);
        QString sql = insert_into + QStringLiteral(" VALUES ");
        QVariantList values;
        values.reserve(count * 2);
        for (int i = 0; i < count; ++i) {
            sql += i == 0 ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
            // The two values go in the order of the columns named in insert_into: the group first,
            // then the linked id.
            values << work_group_id << ids.at(first + i);
        }
        c.exec(sql, values);
    }
}

// The plan date of a plan, or of the plan of a group; nothing when the row is not there.
std::optional<QString> date_of_plan(Connection& c, qint64 work_plan_id)
{
    const OptionalRow plan = c.select_one(
        QStringLiteral("SELECT plan_date FROM work_plans WHERE id = ?"), {work_plan_id});
    return plan ? std::optional<QString>(plan->text("plan_date")) : std::nullopt;
}

// The inner join needs both rows, so an unknown group and a group whose plan row is gone both give
// nothing.
std::optional<QString> date_of_group(Connection& c, qint64 work_group_id)
{
    const OptionalRow plan =
        c.select_one(QStringLiteral("SELECT p.plan_date FROM work_groups g"
                                    " JOIN work_plans p ON p.id = g.work_plan_id WHERE g.id = ?"),
                     {work_group_id});
    return plan ? std::optional<QString>(plan->text("plan_date")) : std::nullopt;
}

// Refuses a write to a plan row whose date lies in a closed month. A row whose plan is gone
// has no date to check: its write goes ahead as it did before months were closed.
void refuse_if_closed(Connection& c, const std::optional<QString>& date)
{
    if (date)
        month_lock_repository::refuse_if_closed(c, *date);
}

const QString kInsertPlan = QStringLiteral("INSERT INTO work_plans (plan_date) VALUES (?)");
const QString kInsertGroup = QStringLiteral(
    "INSERT INTO work_groups (work_plan_id, group_number, supervisor_id, work_description)"
    " VALUES (?, ?, ?, ?)");
// The two link inserts stop before VALUES because insert_links adds as many value pairs as it has
// rows.
const QString kInsertMembers =
    QStringLiteral("INSERT INTO work_group_members (work_group_id, personnel_id)");
const QString kInsertAreas =
    QStringLiteral("INSERT INTO work_group_areas (work_group_id, work_area_id)");

}  // namespace

qint64 save_work_plan(const QString& plan_date)
{
    return store::write([&](Connection& c) {
        // The check and the insert share a transaction that already holds the write lock, so no
        // other program can close the month between them.
        month_lock_repository::refuse_if_closed(c, plan_date);
        return c.insert(kInsertPlan, {plan_date});
    });
}

qint64 save_work_group(qint64 work_plan_id, int group_number, qint64 supervisor_id,
                       const QString& work_description)
{
    return store::write([&](Connection& c) {
        // The caller gives only the plan's id, so the date to check is looked up first, in the
        // same transaction.
        refuse_if_closed(c, date_of_plan(c, work_plan_id));
        return c.insert(kInsertGroup,
                        {work_plan_id, group_number, supervisor_id, work_description});
    });
}

void save_work_group_member(qint64 work_group_id, qint64 personnel_id)
{
    store::write([&](Connection& c) {
        refuse_if_closed(c, date_of_group(c, work_group_id));
        // A list of one id makes insert_links write a single row, so this path and
        // replace_work_plan share the same SQL.
        insert_links(c, kInsertMembers, work_group_id, {personnel_id});
    });
}

void save_work_group_area(qint64 work_group_id, qint64 work_area_id)
{
    store::write([&](Connection& c) {
        refuse_if_closed(c, date_of_group(c, work_group_id));
        insert_links(c, kInsertAreas, work_group_id, {work_area_id});
    });
}

namespace {

// The stored person's record of a row whose first_name column (under the given prefix) is
// null exactly when the person's record is gone: the name is NOT NULL in the personnel table.
std::optional<PlanPerson> person_of(const Row& row, const char* code, const char* first_name,
                                    const char* last_name, const char* position)
{
    if (row.is_null(first_name))
        return std::nullopt;
    // A person without a job position has a null position here, which toString() turns into an
    // empty text. Only the first name decides whether there is a record at all.
    return PlanPerson{row.value(code).toString(), row.value(first_name).toString(),
                      row.value(last_name).toString(), row.value(position).toString()};
}

WorkPlan plan_of(const Row& row)
{
    return {row.integer("id"), stored_date::date(row.text("plan_date")), row.text("created_at")};
}

PlanGroup group_of(const Row& row)
{
    // Members and areas stay empty here; read_full_plan adds them later from queries of their own.
    PlanGroup group;
    group.id = row.integer("id");
    group.work_plan_id = row.integer("work_plan_id");
    group.group_number = row.value("group_number").toInt();
    group.supervisor_id = row.integer("supervisor_id");
    group.work_description = row.text("work_description");
    group.supervisor = person_of(row, "supervisor_code", "supervisor_first_name",
                                 "supervisor_last_name", "supervisor_position");
    return group;
}

PlanMember member_of(const Row& row)
{
    return {row.integer("id"), row.integer("work_group_id"), row.integer("personnel_id"),
            person_of(row, "personnel_code", "first_name", "last_name", "position_name")};
}

PlanArea area_of(const Row& row)
{
    PlanArea area{row.integer("id"), row.integer("work_group_id"), row.integer("work_area_id"),
                  std::nullopt};
    if (!row.is_null("area_name"))  // NOT NULL in the table: null only when the area is gone
        area.area_name = row.text("area_name");
    return area;
}

// Record is deduced from the function passed in, so &group_of gives a list of PlanGroup. The list
// keeps the order of the rows, and with it the ORDER BY of the query.
template <typename Record>
QList<Record> records_of(const Rows& rows, Record (*record_of)(const Row&))
{
    QList<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.append(record_of(row));
    return records;
}

std::optional<WorkPlan> read_plan_by_date(Connection& c, const QString& plan_date)
{
    const OptionalRow row = c.select_one(
        QStringLiteral("SELECT id, plan_date, created_at FROM work_plans WHERE plan_date = ?"),
        {plan_date});
    return row ? std::optional<WorkPlan>(plan_of(*row)) : std::nullopt;
}

// The supervisor_ aliases are the column names that group_of hands to person_of. Renaming one here
// means renaming it there too.
QList<PlanGroup> read_groups(Connection& c, qint64 work_plan_id)
{
    return records_of(
        c.select_all(
            QStringLiteral(
                "SELECT g.id, g.work_plan_id, g.group_number, g.supervisor_id, g.work_description,"
                " p.personnel_code AS supervisor_code, p.first_name AS supervisor_first_name,"
                " p.last_name AS supervisor_last_name, j.position_name AS supervisor_position"
                " FROM work_groups g"
                " LEFT JOIN personnel p ON p.id = g.supervisor_id"
                " LEFT JOIN job_positions j ON j.id = p.job_position_id"
                " WHERE g.work_plan_id = ? ORDER BY g.group_number"),
            {work_plan_id}),
        &group_of);
}

// Ends before WHERE so that the same columns and joins serve one group or a whole plan. Both uses
// feed member_of, which reads the columns by these names.
const QString kMembers =
    QStringLiteral("SELECT m.id, m.work_group_id, m.personnel_id, p.personnel_code, p.first_name,"
                   " p.last_name, j.position_name"
                   " FROM work_group_members m"
                   " LEFT JOIN personnel p ON p.id = m.personnel_id"
                   " LEFT JOIN job_positions j ON j.id = p.job_position_id");
// A member whose person row is gone (no names) comes first, by its link row.
const QString kMemberOrder = QStringLiteral("p.last_name, p.first_name, m.id");

const QString kAreas = QStringLiteral("SELECT l.id, l.work_group_id, l.work_area_id, a.area_name"
                                      " FROM work_group_areas l"
                                      " LEFT JOIN work_areas a ON a.id = l.work_area_id");
// An area whose row is gone (no name) comes first, by its link row.
const QString kAreaOrder = QStringLiteral("a.area_name, l.id");

// Follows a work_group_id column in a WHERE and brings one placeholder, to be bound to the plan's
// id.
const QString kGroupsOfPlan =
    QStringLiteral(" IN (SELECT id FROM work_groups WHERE work_plan_id = ?)");

// Sorting by work_group_id first keeps each group's members together, and kMemberOrder then sorts
// within the group just as get_work_group_members does.
QList<PlanMember> read_plan_members(Connection& c, qint64 work_plan_id)
{
    return records_of(c.select_all(kMembers + QStringLiteral(" WHERE m.work_group_id") +
                                       kGroupsOfPlan +
                                       QStringLiteral(" ORDER BY m.work_group_id, ") + kMemberOrder,
                                   {work_plan_id}),
                      &member_of);
}

QList<PlanArea> read_plan_areas(Connection& c, qint64 work_plan_id)
{
    return records_of(c.select_all(kAreas + QStringLiteral(" WHERE l.work_group_id") +
                                       kGroupsOfPlan +
                                       QStringLiteral(" ORDER BY l.work_group_id, ") + kAreaOrder,
                                   {work_plan_id}),
                      &area_of);
}

}  // namespace

std::optional<WorkPlan> get_work_plan_by_date(const QString& plan_date)
{
    return store::read([&](Connection& c) { return read_plan_by_date(c, plan_date); });
}

QList<PlanGroup> get_work_groups(qint64 work_plan_id)
{
    return store::read([&](Connection& c) { return read_groups(c, work_plan_id); });
}

QList<PlanMember> get_work_group_members(qint64 work_group_id)
{
    return store::read([&](Connection& c) {
        return records_of(c.select_all(kMembers +
                                           QStringLiteral(" WHERE m.work_group_id = ? ORDER BY ") +
                                           kMemberOrder,
                                       {work_group_id}),
                          &member_of);
    });
}

QList<PlanArea> get_work_group_areas(qint64 work_group_id)
{
    return store::read([&](Connection& c) {
        return records_of(c.select_all(kAreas +
                                           QStringLiteral(" WHERE l.work_group_id = ? ORDER BY ") +
                                           kAreaOrder,
                                       {work_group_id}),
                          &area_of);
    });
}

QList<PlanMember> get_work_plan_members(qint64 work_plan_id)
{
    return store::read([&](Connection& c) { return read_plan_members(c, work_plan_id); });
}

QList<PlanArea> get_work_plan_areas(qint64 work_plan_id)
{
    return store::read([&](Connection& c) { return read_plan_areas(c, work_plan_id); });
}

namespace {

// Has three outcomes: nothing when the date has no plan, a plan with an empty group list, or a
// plan with its groups filled. It opens no transaction, so the caller must provide the one that
// holds these reads together.
std::optional<FullWorkPlan> read_full_plan(Connection& c, const QString& plan_date)
{
    const std::optional<WorkPlan> plan = read_plan_by_date(c, plan_date);
    if (!plan)
        return std::nullopt;
    FullWorkPlan full{*plan, read_groups(c, plan->id)};
    // Without groups there is nothing to attach members or areas to, so the two remaining queries
    // are skipped.
    if (full.groups.isEmpty())
        return full;

    // Maps a group's id to its place in full.groups, so each link row finds its group without a
    // search through the list. With groups of ids 41 and 42 the map holds 41 to 0 and 42 to 1, and
    // a member row with work_group_id 42 is added to full.groups[1].
    QHash<qint64, int> index_of_group;
    for (int i = 0; i < full.groups.size(); ++i)
        index_of_group.insert(full.groups.at(i).id, i);
    // Every member and area row belongs to a listed group; one that finds none is dropped.
    auto group_with = [&](qint64 work_group_id) -> PlanGroup* {
        const auto found = index_of_group.constFind(work_group_id);
        // The pointer leads into full.groups and holds only while that list does not grow or
        // shrink. The loops below change the lists inside the groups, never the list of groups.
        return found == index_of_group.cend() ? nullptr : &full.groups[*found];
    };
    // The rows arrive sorted and are appended as they come, so each group's list has the same
    // order as the single-group reader gives.
    for (const PlanMember& member : read_plan_members(c, plan->id))
        if (PlanGroup* group = group_with(member.work_group_id))
            group->members.append(member);
    for (const PlanArea& area : read_plan_areas(c, plan->id))
        if (PlanGroup* group = group_with(area.work_group_id))
            group->areas.append(area);
    return full;
}

}  // namespace

std::optional<FullWorkPlan> get_full_work_plan(const QString& plan_date)
{
    // One connection and one read transaction: a plan replaced by another program meanwhile is
    // seen either whole before or whole after, never as a plan without its groups.
    return store::read(
        [&](Connection& c) -> std::optional<FullWorkPlan> { return read_full_plan(c, plan_date); });
}

// Looks ahead without changing anything. It runs in a transaction of its own, so the report may
// change before the plan is replaced; replace_work_plan therefore reads the reported groups again.
QList<int> reported_groups_dropped(const QString& plan_date, const QList<int>& group_numbers)
{
    return store::read([&](Connection& c) {
        QList<int> dropped;
        const std::optional<WorkPlan> plan = read_plan_by_date(c, plan_date);
        // Without a stored plan there are no old groups to compare, so the list is empty.
        if (!plan)
            return dropped;
        const auto reported = daily_work_report_repository::reported_groups(c, plan_date, plan->id);
        // With reported numbers 1, 2 and 3 and a new plan of groups 1 and 3, the result is 2.
        for (const int number : daily_work_report_repository::numbers_of(reported))
            if (!group_numbers.contains(number))
                dropped.append(number);
        return dropped;
    });
}

void delete_work_plan(qint64 work_plan_id, const QList<int>& drop_reports_of)
{
    store::write([&](Connection& c) {
        // An unknown id has no date, so the month check and the report step are skipped and the
        // deletes below match no plan row.
        if (const std::optional<QString> date = date_of_plan(c, work_plan_id)) {
            month_lock_repository::refuse_if_closed(c, *date);
            // Must run before delete_plan, since reported_groups still needs the old groups. No
            // new plan and no new groups are passed on. If this call throws, nothing has been
            // deleted yet and the transaction rolls back.
            daily_work_report_repository::follow_plan(
                c, *date, daily_work_report_repository::reported_groups(c, *date, work_plan_id),
                std::nullopt, {}, drop_reports_of);
        }
        // Runs even when no plan row was found, so groups left behind under that plan id are
        // removed with their links.
        delete_plan(c, work_plan_id);
    });
}

qint64 replace_work_plan(const QString& plan_date, const QList<GroupRecord>& groups,
                         const QList<int>& drop_reports_of)
{
    return store::write([&](Connection& c) {
        // Checked by the given date rather than by a stored plan's, so it also covers a date that
        // has no plan yet.
        month_lock_repository::refuse_if_closed(c, plan_date);
        const OptionalRow old_plan = c.select_one(
            QStringLiteral("SELECT id FROM work_plans WHERE plan_date = ?"), {plan_date});
        // The report's rows are read by the old groups' numbers before those groups go.
        QList<daily_work_report_repository::ReportedGroup> reported;
        if (old_plan) {
            const qint64 old_id = old_plan->value(QStringLiteral("id")).toLongLong();
            reported = daily_work_report_repository::reported_groups(c, plan_date, old_id);
            // The old plan goes before the new one is inserted, which keeps the date at one plan
            // row. The rows already held in reported outlive the groups they were read by.
            delete_plan(c, old_id);
        }

        const qint64 plan_id = c.insert(kInsertPlan, {plan_date});
        // Maps each group number to the id of its new group, for moving the report rows. Numbers
        // carry over from the old plan to the new one, but ids do not.
        QHash<int, qint64> new_groups;
        for (const GroupRecord& group : groups) {
            const qint64 group_id =
                c.insert(kInsertGroup,
                         {plan_id, group.group_number, group.supervisor_id, group.description});
            // If groups numbered 1, 2 and 2 get the ids 51, 52 and 53, the map holds 1 to 51 and 2
            // to 52. Group 53 is still stored with its members and areas, but the map does not
            // lead to it.
            if (!new_groups.contains(group.group_number))  // a repeated number keeps the first
                new_groups.insert(group.group_number, group_id);
            insert_links(c, kInsertMembers, group_id, group.member_ids);
            insert_links(c, kInsertAreas, group_id, group.area_ids);
        }
        // Comes last because it needs the new plan's id and the complete map. If it throws, the
        // rollback also brings back the old plan deleted above.
        daily_work_report_repository::follow_plan(c, plan_date, reported, plan_id, new_groups,
                                                  drop_reports_of);
        return plan_id;
    });
}

}  // namespace work_plan_repository
