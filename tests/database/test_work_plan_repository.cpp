#include "database/daily_work_report_repository.h"
#include "database/database_error.h"
#include "database/work_plan_repository.h"
#include "records/stored_date.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

#include <optional>
#include <type_traits>

using namespace work_plan_repository;

namespace {

const QString kDate = QStringLiteral("2025-01-01");

// Persons 1 to 5: Ali Ahmadi (supervisor, بنا), Reza Bahrami (بنا), Sara Bahrami (no position),
// Omid Karimi (inactive, جوشکار), Nima Zand (a position that no longer exists).
// Areas 1 to 3: B-Block, A-Block (inactive), C-Block.
void add_master_data(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 1), ('101', 'Reza', 'Bahrami', 1, 0, 1),"
                   " ('102', 'Sara', 'Bahrami', 1, 1, NULL), ('103', 'Omid', 'Karimi', 0, 0, 2),"
                   " ('104', 'Nima', 'Zand', 1, 1, 99)");
    folder.execute("INSERT INTO work_areas (area_name, is_active) VALUES ('B-Block', 1),"
                   " ('A-Block', 0), ('C-Block', 1)");
}

GroupRecord group(int number, qint64 supervisor, const QString& description,
                  const QList<qint64>& members, const QList<qint64>& areas)
{
    return GroupRecord{number, supervisor, description, members, areas};
}

// A date's stored plan without its row ids: one line per group in stored row order, with the
// members and areas in the order their rows were inserted.
QStringList content(const TestProgramFolder& folder, const QString& date = kDate)
{
    QStringList lines;
    for (const Row& row :
         folder.query("SELECT g.group_number, g.supervisor_id, quote(g.work_description),"
                      " (SELECT group_concat(personnel_id) FROM (SELECT personnel_id FROM"
                      "  work_group_members WHERE work_group_id = g.id ORDER BY id)),"
                      " (SELECT group_concat(work_area_id) FROM (SELECT work_area_id FROM"
                      "  work_group_areas WHERE work_group_id = g.id ORDER BY id))"
                      " FROM work_groups g JOIN work_plans p ON p.id = g.work_plan_id"
                      " WHERE p.plan_date = ? ORDER BY g.id",
                      {date})) {
        lines.append(field_texts(row).join(u' '));
    }
    return lines;
}

// Every row of the four plan tables, ids included.
QStringList all_plan_rows(const TestProgramFolder& folder)
{
    QStringList lines;
    for (const char* table :
         {"work_plans", "work_groups", "work_group_members", "work_group_areas"})
        for (const Row& row : folder.query(
                 QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)))) {
            lines.append((QStringList{QLatin1String(table)} + field_texts(row)).join(u'|'));
        }
    return lines;
}

// Makes the database refuse to delete a parent row while children still point at it.
void refuse_parents_before_children(const TestProgramFolder& folder)
{
    folder.execute("CREATE TRIGGER groups_last BEFORE DELETE ON work_groups"
                   " WHEN EXISTS (SELECT 1 FROM work_group_members WHERE work_group_id = OLD.id)"
                   "  OR EXISTS (SELECT 1 FROM work_group_areas WHERE work_group_id = OLD.id)"
                   " BEGIN SELECT RAISE(ABORT, 'group deleted before its children'); END");
    folder.execute("CREATE TRIGGER plan_last BEFORE DELETE ON work_plans"
                   " WHEN EXISTS (SELECT 1 FROM work_groups WHERE work_plan_id = OLD.id)"
                   " BEGIN SELECT RAISE(ABORT, 'plan deleted before its groups'); END");
}

// Stores the date's end-of-day report with one row per listed group number (in that order),
// each row's status naming its group, against the date's current plan.
void report_on(const QString& date, const QList<int>& numbers)
{
    const qint64 plan_id = get_work_plan_by_date(date)->id;
    QList<daily_work_report_repository::GroupRecord> rows;
    for (const int number : numbers) {
        daily_work_report_repository::GroupRecord row;
        for (const PlanGroup& group : get_work_groups(plan_id))
            if (group.group_number == number)
                row.work_group_id = group.id;
        row.status = QStringLiteral("reported %1").arg(number);
        rows.append(row);
    }
    daily_work_report_repository::save_full_daily_report(plan_id, date, "day", rows);
}

// The stored reports as an independent reader sees them: per report whether it names the
// date's current plan, then each row (in stored order) with the number of the group it now
// stands for, or "gone" when its group id names no group.
QStringList reports(const TestProgramFolder& folder)
{
    QStringList lines;
    for (const Row& row : folder.query(
             "SELECT r.report_date, r.work_plan_id = (SELECT id FROM work_plans p"
             "  WHERE p.plan_date = r.report_date), ifnull(w.group_number, CASE WHEN g.id IS NOT "
             "NULL THEN 'gone' END),"
             " g.status"
             " FROM daily_work_reports r LEFT JOIN daily_work_report_groups g ON g.report_id = r.id"
             " LEFT JOIN work_groups w ON w.id = g.work_group_id ORDER BY r.id, g.id"))
        lines.append(field_texts(row, QStringLiteral("(null)")).join(u' '));
    return lines;
}

// A field as its text, as a test compares it: a null text or a missing record as "null".
QString text_of(qint64 value)
{
    return QString::number(value);
}

QString text_of(const QString& value)
{
    return value.isNull() ? QStringLiteral("null") : value;
}

QString text_of(const std::optional<QString>& value)
{
    return value ? text_of(*value) : QStringLiteral("null");
}

// One field of a plan's person record as its text; "null" when the record is gone.
QString first_name_of(const std::optional<PlanPerson>& person)
{
    return person ? text_of(person->first_name) : QStringLiteral("null");
}

QString code_of(const std::optional<PlanPerson>& person)
{
    return person ? text_of(person->personnel_code) : QStringLiteral("null");
}

QString position_of(const std::optional<PlanPerson>& person)
{
    return person ? text_of(person->position_name) : QStringLiteral("null");
}

// One field over all records, each as its text.
template <typename Record, typename Field,
          typename = std::enable_if_t<std::is_invocable_v<Field, const Record&>>>
QStringList column_of(const QList<Record>& records, Field field)
{
    QStringList texts;
    for (const Record& record : records)
        texts.append(field(record));
    return texts;
}

const auto kId = [](const auto& record) { return text_of(record.id); };
const auto kGroupId = [](const auto& record) { return text_of(record.work_group_id); };
const auto kPersonId = [](const PlanMember& member) { return text_of(member.personnel_id); };
const auto kAreaId = [](const PlanArea& area) { return text_of(area.work_area_id); };
const auto kAreaName = [](const PlanArea& area) { return text_of(area.area_name); };
const auto kSupervisorName = [](const PlanGroup& group) { return first_name_of(group.supervisor); };
const auto kSupervisorPosition = [](const PlanGroup& group) {
    return position_of(group.supervisor);
};
const auto kDescription = [](const PlanGroup& group) { return text_of(group.work_description); };

const QList<GroupRecord> kDay{group(1, 1, "walls", {2, 3}, {1}),
                              group(2, 3, "floor 'B'", {5, 4, 5}, {3, 1}), group(4, 1, "", {}, {})};

}  // namespace

class WorkPlanRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        add_master_data(*folder);
    }

    void date_without_plan_is_null_and_plan_without_groups_is_empty()
    {
        QVERIFY(!get_work_plan_by_date(kDate));
        QVERIFY(!get_full_work_plan(kDate));

        const qint64 plan_id = save_work_plan(kDate);
        const auto plan = get_full_work_plan(kDate);
        QVERIFY(plan);
        QCOMPARE(plan->plan.id, plan_id);
        QCOMPARE(stored_date::text(plan->plan.plan_date), kDate);
        QCOMPARE(
            plan->plan.created_at,
            folder->scalar("SELECT created_at FROM work_plans WHERE id = ?", {plan_id}).toString());
        QVERIFY(plan->groups.isEmpty());
        QVERIFY(!get_full_work_plan("2025-01-02"));
    }

    void plan_header_of_the_date()
    {
        QVERIFY(!get_work_plan_by_date(kDate));
        folder->execute("INSERT INTO work_plans (plan_date) VALUES ('2024-12-31'), (?)", {kDate});
        const std::optional<WorkPlan> plan = get_work_plan_by_date(kDate);
        QVERIFY(plan);
        QCOMPARE(plan->id, 2);
        QCOMPARE(stored_date::text(plan->plan_date), kDate);
        QVERIFY(!plan->created_at.isEmpty());
    }

    void full_plan_holds_the_rows_in_their_order()
    {
        // Built with the single-row writers, members and areas out of order, with rows that
        // point at a missing person (42) and a missing area (77).
        const qint64 plan_id = save_work_plan(kDate);
        const qint64 second = save_work_group(plan_id, 2, 3, "floor");
        const qint64 first = save_work_group(plan_id, 1, 5, "walls");
        for (const qint64 person : {5, 42, 4, 3, 2})
            save_work_group_member(second, person);
        for (const qint64 area : {3, 77, 2, 1})
            save_work_group_area(second, area);
        save_work_group_member(first, 1);
        save_work_group_area(first, 2);
        // Another day's plan, whose rows must not show up in this one.
        const qint64 other_group = save_work_group(save_work_plan("2025-01-02"), 1, 1, "other");
        save_work_group_member(other_group, 2);
        save_work_group_area(other_group, 1);

        const auto plan = get_full_work_plan(kDate);
        QVERIFY(plan);
        QCOMPARE(plan->groups.size(), 2);
        const QList<PlanGroup>& groups = plan->groups;
        QCOMPARE(column_of(groups, [](const PlanGroup& g) { return text_of(g.work_plan_id); }),
                 QStringList(2, QString::number(plan_id)));
        QCOMPARE(column_of(groups, kId),
                 QStringList({QString::number(first), QString::number(second)}));
        QCOMPARE(column_of(groups, [](const PlanGroup& g) { return text_of(g.group_number); }),
                 QStringList({"1", "2"}));
        QCOMPARE(column_of(groups, [](const PlanGroup& g) { return text_of(g.supervisor_id); }),
                 QStringList({"5", "3"}));
        QCOMPARE(column_of(groups, kSupervisorName), QStringList({"Nima", "Sara"}));
        QCOMPARE(column_of(groups, [](const PlanGroup& g) { return code_of(g.supervisor); }),
                 QStringList({"104", "102"}));
        QCOMPARE(column_of(groups, kSupervisorPosition), QStringList({"null", "null"}));
        QCOMPARE(column_of(groups, kDescription), QStringList({"walls", "floor"}));

        const QList<PlanMember>& members = plan->groups[1].members;
        // By last then first name; the missing person is kept by id (without names, so first),
        // and so is the inactive one.
        QCOMPARE(column_of(members, kPersonId), QStringList({"42", "2", "3", "4", "5"}));
        QCOMPARE(column_of(members, [](const PlanMember& m) { return code_of(m.person); }),
                 QStringList({"null", "101", "102", "103", "104"}));
        QCOMPARE(column_of(members, [](const PlanMember& m) { return position_of(m.person); }),
                 QStringList({"null", "بنا", "null", "جوشکار", "null"}));
        QCOMPARE(column_of(members, kGroupId), QStringList(5, QString::number(second)));

        const QList<PlanArea>& areas = plan->groups[1].areas;
        QCOMPARE(column_of(areas, kAreaName),
                 QStringList({"null", "A-Block", "B-Block", "C-Block"}));
        QCOMPARE(column_of(areas, kAreaId), QStringList({"77", "2", "1", "3"}));
        QCOMPARE(column_of(areas, kGroupId), QStringList(4, QString::number(second)));
        QCOMPARE(column_of(plan->groups[0].members,
                           [](const PlanMember& m) { return first_name_of(m.person); }),
                 QStringList({"Ali"}));
        QCOMPARE(column_of(plan->groups[0].areas, kAreaName), QStringList({"A-Block"}));

        // The plan-wide reads give the same rows as the per-group ones, group by group.
        QCOMPARE(column_of(get_work_group_members(second), kId), column_of(members, kId));
        QCOMPARE(column_of(get_work_group_areas(second), kId), column_of(areas, kId));
        QCOMPARE(column_of(get_work_plan_members(plan_id), kId),
                 column_of(get_work_group_members(second) + get_work_group_members(first), kId));
        QVERIFY(second < first);  // plan-wide rows come by group row id
        QCOMPARE(column_of(get_work_plan_areas(plan_id), kAreaId),
                 QStringList({"77", "2", "1", "3", "2"}));
    }

    // A group whose supervisor is gone is read whole: a window that showed the plan without it
    // would delete it for good at its next save.
    void group_whose_supervisor_is_gone_is_kept()
    {
        replace_work_plan(kDate, {group(1, 1, "a", {2}, {1}), group(2, 42, "b", {3}, {3}),
                                  group(3, 5, "c", {4}, {1})});
        folder->execute("DELETE FROM personnel WHERE id = 5");
        const auto plan = get_full_work_plan(kDate);
        QVERIFY(plan);
        QCOMPARE(plan->groups.size(), 3);
        const QList<PlanGroup>& groups = plan->groups;
        QCOMPARE(column_of(groups, [](const PlanGroup& g) { return text_of(g.supervisor_id); }),
                 QStringList({"1", "42", "5"}));
        QCOMPARE(column_of(groups, kSupervisorName), QStringList({"Ali", "null", "null"}));
        QCOMPARE(column_of(groups, kSupervisorPosition), QStringList({"بنا", "null", "null"}));
        QCOMPARE(column_of(groups, kDescription), QStringList({"a", "b", "c"}));
        QCOMPARE(column_of(plan->groups[1].members, kPersonId), QStringList({"3"}));
        QCOMPARE(column_of(plan->groups[2].members, kPersonId), QStringList({"4"}));
        QCOMPARE(column_of(plan->groups[2].areas, kAreaId), QStringList({"1"}));
    }

    void replacing_leaves_one_plan_with_new_ids_and_equal_content()
    {
        refuse_parents_before_children(*folder);
        replace_work_plan("2025-01-02", {group(1, 1, "other day", {2}, {1})});
        const QStringList other_day = content(*folder, "2025-01-02");

        const qint64 first_plan = replace_work_plan(kDate, kDay);
        const QStringList stored = content(*folder);
        QCOMPARE(stored,
                 QStringList({"1 1 'walls' 2,3 1", "2 3 'floor ''B''' 5,4,5 3,1", "4 1 ''  "}));
        const QStringList first_groups = column_of(
            folder->query("SELECT id FROM work_groups WHERE work_plan_id = ?", {first_plan}), "id");

        const qint64 second_plan = replace_work_plan(kDate, kDay);
        QVERIFY(second_plan != first_plan);
        QCOMPARE(content(*folder), stored);
        QCOMPARE(
            folder->scalar("SELECT COUNT(*) FROM work_plans WHERE plan_date = ?", {kDate}).toInt(),
            1);
        QCOMPARE(get_work_plan_by_date(kDate)->id, second_plan);
        const QStringList second_groups = column_of(
            folder->query("SELECT id FROM work_groups WHERE work_plan_id = ?", {second_plan}),
            "id");
        QCOMPARE(second_groups.size(), 3);
        for (const QString& id : second_groups)
            QVERIFY(!first_groups.contains(id));
        // Nothing of the first plan is left behind, and the other day is untouched.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_groups").toInt(), 4);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_group_members").toInt(), 6);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_group_areas").toInt(), 4);
        QCOMPARE(content(*folder, "2025-01-02"), other_day);
    }

    void long_member_lists_are_stored_whole_and_in_order()
    {
        QList<qint64> members;
        for (qint64 id = 1000; id > 550; --id)
            members.append(id);
        replace_work_plan(kDate, {group(1, 1, "crowd", members, {3, 1, 2})});
        QStringList expected;
        for (const qint64 id : members)
            expected.append(QString::number(id));
        QCOMPARE(content(*folder), QStringList({"1 1 'crowd' " + expected.join(u',') + " 3,1,2"}));
    }

    void failing_third_group_leaves_the_old_plan_whole()
    {
        replace_work_plan(kDate, kDay);
        const QStringList before = all_plan_rows(*folder);
        folder->execute("CREATE TRIGGER refuse_third BEFORE INSERT ON work_groups"
                        " WHEN NEW.group_number = 3"
                        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        try {
            replace_work_plan(kDate, {group(1, 2, "x", {1}, {1}), group(2, 3, "y", {4}, {2}),
                                      group(3, 1, "z", {5}, {3})});
            QFAIL("the replacement succeeded");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.text(), QStringLiteral("refused by test"));
        }
        QCOMPARE(all_plan_rows(*folder), before);
        // The database is usable afterwards: no transaction was left open.
        replace_work_plan(kDate, {group(1, 2, "x", {1}, {1})});
        QCOMPARE(content(*folder), QStringList({"1 2 'x' 1 1"}));
    }

    void deleting_removes_the_plan_whole_and_nothing_else()
    {
        refuse_parents_before_children(*folder);
        const qint64 plan_id = replace_work_plan(kDate, kDay);
        replace_work_plan("2025-01-02", {group(1, 1, "other day", {2}, {1})});
        const QStringList other_day = content(*folder, "2025-01-02");

        delete_work_plan(plan_id);
        QVERIFY(!get_work_plan_by_date(kDate));
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_groups").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_group_members").toInt(), 1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_group_areas").toInt(), 1);
        QCOMPARE(content(*folder, "2025-01-02"), other_day);

        const QStringList before = all_plan_rows(*folder);
        delete_work_plan(plan_id);
        delete_work_plan(987654);
        QCOMPARE(all_plan_rows(*folder), before);
    }

    void failing_delete_deletes_nothing()
    {
        const qint64 plan_id = replace_work_plan(kDate, kDay);
        const QStringList before = all_plan_rows(*folder);
        folder->execute("CREATE TRIGGER keep_plans BEFORE DELETE ON work_plans"
                        " BEGIN SELECT RAISE(ABORT, 'kept by test'); END");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, delete_work_plan(plan_id));
        QCOMPARE(all_plan_rows(*folder), before);
    }

    // A plan saved again takes the day's report with it: each row moves to the new group of its
    // number, and the report names the new plan. Another day's report is not touched.
    void report_follows_a_replaced_plan()
    {
        replace_work_plan(kDate, kDay);
        report_on(kDate, {4, 1, 2});
        replace_work_plan("2025-01-02", {group(1, 1, "other day", {2}, {1})});
        report_on("2025-01-02", {1});

        QVERIFY(reported_groups_dropped(kDate, {2, 1, 4, 7}).isEmpty());
        replace_work_plan(kDate, {group(2, 1, "moved", {3}, {}), group(1, 3, "", {}, {1}),
                                  group(4, 2, "", {2}, {}), group(7, 5, "new", {}, {})});
        QCOMPARE(reports(*folder),
                 QStringList({"2025-01-01 1 4 reported 4", "2025-01-01 1 1 reported 1",
                              "2025-01-01 1 2 reported 2", "2025-01-02 1 1 reported 1"}));
        // A report without rows for the plan's groups still names the new plan.
        folder->execute("DELETE FROM daily_work_report_groups");
        replace_work_plan(kDate, kDay);
        QCOMPARE(reports(*folder),
                 QStringList({"2025-01-01 1 (null) (null)", "2025-01-02 1 (null) (null)"}));
    }

    // What was reported for a group the new plan drops is deleted only when the caller names
    // the group; without its word nothing changes, plan and report alike.
    void dropped_groups_lose_their_report_only_when_told()
    {
        replace_work_plan(kDate, kDay);
        report_on(kDate, {1, 2, 4});
        const QList<GroupRecord> smaller{group(1, 1, "walls", {2}, {}), group(3, 2, "", {}, {})};
        QCOMPARE(reported_groups_dropped(kDate, {1, 3}), QList<int>({2, 4}));
        QCOMPARE(reported_groups_dropped("2025-01-09", {1}), QList<int>());

        const QStringList plan_before = all_plan_rows(*folder);
        const QStringList report_before = reports(*folder);
        for (const QList<int>& drop : {QList<int>{}, QList<int>{2}}) {
            try {
                replace_work_plan(kDate, smaller, drop);
                QFAIL("a reported group was dropped without the caller's word");
            } catch (const DatabaseError& error) {
                QVERIFY2(error.text().contains(drop.isEmpty() ? "2، 4" : "4"),
                         qPrintable(error.text()));
            }
            QCOMPARE(all_plan_rows(*folder), plan_before);
            QCOMPARE(reports(*folder), report_before);
        }

        replace_work_plan(kDate, smaller, {2, 4});
        QCOMPARE(content(*folder), QStringList({"1 1 'walls' 2 ", "3 2 ''  "}));
        QCOMPARE(reports(*folder), QStringList({"2025-01-01 1 1 reported 1"}));
    }

    // A replacement that fails after the report moved leaves plan and report as they were.
    void failed_replace_keeps_plan_and_report()
    {
        replace_work_plan(kDate, kDay);
        report_on(kDate, {1, 2, 4});
        const QStringList plan_before = all_plan_rows(*folder);
        const QStringList report_before = reports(*folder);
        folder->execute("CREATE TRIGGER refuse_move BEFORE UPDATE ON daily_work_reports"
                        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, replace_work_plan(kDate, kDay));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, replace_work_plan(kDate, {kDay[0]}, {2, 4}));
        QCOMPARE(all_plan_rows(*folder), plan_before);
        QCOMPARE(reports(*folder), report_before);
    }

    // Deleting a plan asks the same word: its report rows go only for the groups named.
    void deleting_a_reported_plan_needs_the_word()
    {
        const qint64 plan_id = replace_work_plan(kDate, kDay);
        report_on(kDate, {1, 4});
        const QStringList report_before = reports(*folder);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, delete_work_plan(plan_id, {1}));
        QVERIFY(get_work_plan_by_date(kDate));
        QCOMPARE(reports(*folder), report_before);

        delete_work_plan(plan_id, {1, 4});
        QVERIFY(!get_work_plan_by_date(kDate));
        QCOMPARE(reports(*folder), QStringList({"2025-01-01 (null) (null) (null)"}));
    }

    void failures_reach_the_caller()
    {
        folder->execute("DROP TABLE work_group_areas");
        const QList<std::function<void()>> calls{
            [] { save_work_group_area(1, 1); }, [] { get_work_group_areas(1); },
            [] { get_full_work_plan(kDate); }, [] { replace_work_plan(kDate, kDay); },
            [] { delete_work_plan(1); }};
        save_work_plan(kDate);
        save_work_group(1, 1, 1, "a");
        for (const auto& call : calls) {
            try {
                call();
                QFAIL("a call on a missing table succeeded");
            } catch (const DatabaseError& error) {
                QVERIFY2(error.text().contains("no such table"), qPrintable(error.text()));
            }
        }
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_groups").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(WorkPlanRepositoryTest)
#include "test_work_plan_repository.moc"
