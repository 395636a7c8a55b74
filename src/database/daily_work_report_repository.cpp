/*
 * Stores and reads the end-of-day report as a header row plus group rows that copy the group's
 * texts. Saving, updating and deleting each run in one store write: they first pass the month
 * lock, and the first two also the plan check, and then touch the tables, so a refusal comes
 * before any change. The last three functions work on a connection the caller holds and serve the
 * replacement of a plan: reported_groups reads the affected rows while the old groups still exist,
 * numbers_of reduces them to group numbers, and follow_plan later points the rows to the new
 * groups or deletes them.
 */
#include "database/daily_work_report_repository.h"

#include "database/database_error.h"
#include "database/month_lock_repository.h"
#include "database/store.h"
#include "records/stored_date.h"

#include <algorithm>

namespace daily_work_report_repository {

namespace {

// Ends at VALUES so that insert_groups can append one bracket of placeholders per group. The ten
// columns here, the ten question marks and the ten bound values must stay in the same order and
// number.
const QString kInsertGroups = QStringLiteral(
    "INSERT INTO daily_work_report_groups (report_id, work_group_id, supervisor_name, members,"
    " areas, work_description, status, progress_percent, problems, description) VALUES ");

// Inserts the group rows in list order, several rows to a statement: a day of 40 groups is
// then one statement to prepare instead of 40.
void insert_groups(Connection& c, qint64 report_id, const QList<GroupRecord>& groups)
{
    constexpr int kRowsPerStatement = 50;  // 500 bound values, well below SQLite's limit
    for (int first = 0; first < groups.size(); first += kRowsPerStatement) {
        // The last statement takes what is left: 120 groups go out as 50, 50 and 20. An empty list
        // never enters the loop, so no statement with an empty VALUES is built.
        const int count = std::min<int>(kRowsPerStatement, int(groups.size()) - first);
        QString sql = kInsertGroups;
        QVariantList values;
        values.reserve(count * 10);
        for (int i = 0; i < count; ++i) {
            const GroupRecord& group = groups.at(first + i);
            sql += i == 0 ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Values are bound in the order of the brackets, row after row; report_id is repeated
            // for each group because it is a column of the row.
            values << report_id << group.work_group_id << group.supervisor_name << group.members
                   << group.areas << group.work_description << group.status
                   << group.progress_percent << group.problems << group.description;
        }
        c.exec(sql, values);
    }
}

// Throws unless expected_plan_id is the id of the date's stored plan.
void check_plan(Connection& c, const QString& report_date, std::optional<qint64> expected_plan_id)
{
    // Without an expected id the caller asks for no check, and the write goes ahead whatever plan
    // the date has.
    if (!expected_plan_id)
        return;
    const OptionalRow plan = c.select_one(
        QStringLiteral("SELECT id FROM work_plans WHERE plan_date = ?"), {report_date});
    // A date whose plan has been deleted fails like one whose plan was replaced. The exception
    // leaves the store write that called this, so the caller's inserts or updates are not reached.
    if (!plan || plan->integer("id") != *expected_plan_id)
        throw DatabaseError(plan_changed_text);
}

// The date of a stored report, or nothing when there is no report of that id.
std::optional<QString> date_of_report(Connection& c, qint64 report_id)
{
    const OptionalRow report = c.select_one(
        QStringLiteral("SELECT report_date FROM daily_work_reports WHERE id = ?"), {report_id});
    return report ? std::optional<QString>(report->text("report_date")) : std::nullopt;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const QString plan_changed_text =
    QStringLiteral("پلن این تاریخ پس از بارگذاری تغییر کرده است. ابتدا بازخوانی کنید.");

std::optional<DailyWorkReport> get_daily_report(const QString& report_date)
{
    // The return type is spelled out because the lambda returns both std::nullopt and a
    // DailyWorkReport, from which the compiler cannot deduce one type.
    return store::read([&](Connection& c) -> std::optional<DailyWorkReport> {
        const OptionalRow row = c.select_one(
            QStringLiteral("SELECT id, work_plan_id, report_date, general_description, created_at"
                           " FROM daily_work_reports WHERE report_date = ?"),
            {report_date});
        if (!row)
            return std::nullopt;
        DailyWorkReport report;
        report.id = row->integer("id");
        report.work_plan_id = row->integer("work_plan_id");
        report.report_date = stored_date::date(row->text("report_date"));
        report.general_description = row->text("general_description");
        report.created_at = row->text("created_at");
        // Ordering by the row's own id keeps the groups in place when follow_plan changes their
        // work_group_id.
        for (const Row& group : c.select_all(
                 QStringLiteral("SELECT id, report_id, work_group_id, supervisor_name, members,"
                                " areas, work_description, status, progress_percent, problems,"
                                " description"
                                " FROM daily_work_report_groups WHERE report_id = ? ORDER BY id"),
                 {report.id}))
            report.groups.append({group.integer("id"), group.integer("report_id"),
                                  group.integer("work_group_id"), group.text("supervisor_name"),
                                  group.text("members"), group.text("areas"),
                                  group.text("work_description"), group.text("status"),
                                  group.value("progress_percent").toInt(), group.text("problems"),
                                  group.text("description")});
        return report;
    });
}

qint64 save_full_daily_report(qint64 work_plan_id, const QString& report_date,
                              const QString& general_description, const QList<GroupRecord>& groups,
                              std::optional<qint64> expected_plan_id)
{
    return store::write([&](Connection& c) {
        // Both checks run on the connection that does the inserts and before the first of them, so
        // they judge the same state of the store that the report is written to.
        month_lock_repository::refuse_if_closed(c, report_date);
        check_plan(c, report_date, expected_plan_id);
        const qint64 report_id =
            c.insert(QStringLiteral("INSERT INTO daily_work_reports (work_plan_id, report_date,"
                                    " general_description) VALUES (?, ?, ?)"),
                     {work_plan_id, report_date, general_description});
        // The group rows need the id of the header, which therefore goes in first.
        insert_groups(c, report_id, groups);
        return report_id;
    });
}

void update_full_daily_report(qint64 report_id, const QString& general_description,
                              const QList<GroupRecord>& groups,
                              std::optional<qint64> expected_plan_id)
{
    store::write([&](Connection& c) {
        // The caller gives only the report's id, so the date that the month lock and the plan
        // check need is read from the stored header.
        const std::optional<QString> date = date_of_report(c, report_id);
        if (!date)
            return;  // an unknown id changes nothing
        month_lock_repository::refuse_if_closed(c, *date);
        check_plan(c, *date, expected_plan_id);
        c.exec(QStringLiteral("UPDATE daily_work_reports SET general_description = ? WHERE id = ?"),
               {general_description, report_id});
        // Group rows are replaced, not matched with the old ones, so they are new rows after an
        // update; a row id read before it must not be used afterwards.
        c.exec(QStringLiteral("DELETE FROM daily_work_report_groups WHERE report_id = ?"),
               {report_id});
        insert_groups(c, report_id, groups);
    });
}

void delete_daily_report(qint64 report_id)
{
    store::write([&](Connection& c) {
        const std::optional<QString> date = date_of_report(c, report_id);
        if (!date)
            return;  // an unknown id deletes nothing
        month_lock_repository::refuse_if_closed(c, *date);
        // The group rows go before their header, so none is left that refers to a deleted report.
        c.exec(QStringLiteral("DELETE FROM daily_work_report_groups WHERE report_id = ?"),
               {report_id});
        c.exec(QStringLiteral("DELETE FROM daily_work_reports WHERE id = ?"), {report_id});
    });
}

// The inner join to work_groups leaves out rows whose group is gone or belongs to another plan.
// The sort by group number is what numbers_of relies on.
QList<ReportedGroup> reported_groups(Connection& c, const QString& report_date, qint64 work_plan_id)
{
    QList<ReportedGroup> groups;
    for (const Row& row :
         c.select_all(QStringLiteral("SELECT g.id, w.group_number"
                                     " FROM daily_work_reports r"
                                     " JOIN daily_work_report_groups g ON g.report_id = r.id"
                                     " JOIN work_groups w ON w.id = g.work_group_id"
                                     " WHERE r.report_date = ? AND w.work_plan_id = ?"
                                     " ORDER BY w.group_number, g.id"),
                      {report_date, work_plan_id}))
        groups.append({row.integer("id"), row.value("group_number").toInt()});
    return groups;
}

// Compares each number with the last one kept, so equal numbers must be neighbours: 1, 1, 2, 3, 3
// gives 1, 2, 3, but 1, 2, 1 would keep the second 1.
QList<int> numbers_of(const QList<ReportedGroup>& rows)
{
    QList<int> numbers;
    for (const ReportedGroup& row : rows)
        if (numbers.isEmpty() || numbers.constLast() != row.group_number)
            numbers.append(row.group_number);
    return numbers;
}

// Works in two passes, first the refusal and then the changes. With rows for groups 1, 2 and 3,
// new groups 1 -> 41 and 3 -> 43, and drop holding 2, the rows of 1 and 3 move to 41 and 43 and
// the row of 2 is deleted. With an empty drop the call throws, naming 2.
void follow_plan(Connection& c, const QString& report_date, const QList<ReportedGroup>& rows,
                 std::optional<qint64> new_plan_id, const QHash<int, qint64>& new_groups,
                 const QList<int>& drop)
{
    QStringList refused;
    // Collects all refused numbers before throwing, so the message names them together and no row
    // has been changed yet.
    for (const int number : numbers_of(rows))
        if (!new_groups.contains(number) && !drop.contains(number))
            refused.append(QString::number(number));
    if (!refused.isEmpty())
        throw DatabaseError(
            QStringLiteral(
                "برای گروه(های) %1 این تاریخ گزارش کار ثبت شده است و حذف آن تأیید نشده است.")
                .arg(refused.join(QStringLiteral("، "))));

    for (const ReportedGroup& row : rows) {
        const auto group = new_groups.constFind(row.group_number);
        // A number without a new group is in drop here, because the check above has thrown for the
        // others.
        if (group == new_groups.cend())
            c.exec(QStringLiteral("DELETE FROM daily_work_report_groups WHERE id = ?"),
                   {row.row_id});
        else
            c.exec(QStringLiteral(
                       "UPDATE daily_work_report_groups SET work_group_id = ? WHERE id = ?"),
                   {*group, row.row_id});
    }
    // The header is found by date and not through rows, so it follows the new plan even when rows
    // is empty.
    if (new_plan_id)
        c.exec(
            QStringLiteral("UPDATE daily_work_reports SET work_plan_id = ? WHERE report_date = ?"),
            {*new_plan_id, report_date});
}

}  // namespace daily_work_report_repository
