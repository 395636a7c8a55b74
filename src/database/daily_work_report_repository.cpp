#include "database/daily_work_report_repository.h"

#include "database/store.h"

#include <algorithm>

namespace daily_work_report_repository {

namespace {

const QString kInsertGroups = QStringLiteral(
    "INSERT INTO daily_work_report_groups (report_id, work_group_id, supervisor_name, members,"
    " areas, work_description, status, progress_percent, problems, description) VALUES ");

// Inserts the group rows in list order, several rows to a statement: a day of 40 groups is
// then one statement to prepare instead of 40.
void insert_groups(Connection& c, qint64 report_id, const QList<GroupRecord>& groups)
{
    constexpr int kRowsPerStatement = 50;  // 500 bound values, well below SQLite's limit
    for (int first = 0; first < groups.size(); first += kRowsPerStatement) {
        const int count = std::min<int>(kRowsPerStatement, int(groups.size()) - first);
        QString sql = kInsertGroups;
        QVariantList values;
        values.reserve(count * 10);
        for (int i = 0; i < count; ++i) {
            const GroupRecord& group = groups.at(first + i);
            sql += i == 0 ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            values << report_id << group.work_group_id << group.supervisor_name << group.members
                   << group.areas << group.work_description << group.status
                   << group.progress_percent << group.problems << group.description;
        }
        c.exec(sql, values);
    }
}

} // namespace

OptionalRow get_work_plan_by_date(const QString& plan_date)
{
    return store::read([&](Connection& c) {
        return c.select_one(
            QStringLiteral("SELECT id, plan_date, created_at FROM work_plans WHERE plan_date = ?"),
            {plan_date});
    });
}

std::optional<DailyReport> get_daily_report(const QString& report_date)
{
    return store::read([&](Connection& c) -> std::optional<DailyReport> {
        const OptionalRow report = c.select_one(
            QStringLiteral("SELECT id, work_plan_id, report_date, general_description, created_at"
                           " FROM daily_work_reports WHERE report_date = ?"),
            {report_date});
        if (!report)
            return std::nullopt;
        const Rows groups = c.select_all(
            QStringLiteral("SELECT id, report_id, work_group_id, supervisor_name, members, areas,"
                           " work_description, status, progress_percent, problems, description"
                           " FROM daily_work_report_groups WHERE report_id = ? ORDER BY id"),
            {report->value(QStringLiteral("id"))});
        return DailyReport{*report, groups};
    });
}

qint64 save_full_daily_report(qint64 work_plan_id, const QString& report_date,
                              const QString& general_description,
                              const QList<GroupRecord>& groups)
{
    return store::write([&](Connection& c) {
        const qint64 report_id = c.insert(
            QStringLiteral("INSERT INTO daily_work_reports (work_plan_id, report_date,"
                           " general_description) VALUES (?, ?, ?)"),
            {work_plan_id, report_date, general_description});
        insert_groups(c, report_id, groups);
        return report_id;
    });
}

void update_full_daily_report(qint64 report_id, const QString& general_description,
                              const QList<GroupRecord>& groups)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("UPDATE daily_work_reports SET general_description = ? WHERE id = ?"),
               {general_description, report_id});
        c.exec(QStringLiteral("DELETE FROM daily_work_report_groups WHERE report_id = ?"),
               {report_id});
        insert_groups(c, report_id, groups);
    });
}

void delete_daily_report(qint64 report_id)
{
    store::write([&](Connection& c) {
        c.exec(QStringLiteral("DELETE FROM daily_work_report_groups WHERE report_id = ?"),
               {report_id});
        c.exec(QStringLiteral("DELETE FROM daily_work_reports WHERE id = ?"), {report_id});
    });
}

} // namespace daily_work_report_repository
