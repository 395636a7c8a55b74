#include "database/daily_project_report_repository.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"

#include <QTest>

using daily_project_report_repository::get_daily_project_report;

namespace {

const QString kDate = QStringLiteral("2026-09-04");
const QString kOtherDate = QStringLiteral("2026-09-05");

// Persons 1 to 5: Ali Ahmadi (بنا), Reza Bahrami (بنا), Sara Bahrami (no position),
// Omid Karimi (جوشکار), Nima Zand (a position that no longer exists).
// Areas 1 to 4: B-Block, A-Block (inactive), C-Block, D-Block.
void add_master_data(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 1), ('101', 'Reza', 'Bahrami', 1, 1, 1),"
                   " ('102', 'Sara', 'Bahrami', 1, 0, NULL), ('103', 'Omid', 'Karimi', 0, 0, 2),"
                   " ('104', 'Nima', 'Zand', 1, 0, 99)");
    folder.execute("INSERT INTO work_areas (area_name, is_active) VALUES ('B-Block', 1),"
                   " ('A-Block', 0), ('C-Block', 1), ('D-Block', 1)");
}

// A null text (or a missing id) as "null".
QString text_of(const QString& value)
{
    return value.isNull() ? QStringLiteral("null") : value;
}

QString text_of(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString fields(const QStringList& values)
{
    QStringList texts;
    for (const QString& value : values)
        texts.append(text_of(value));
    return texts.join(u' ');
}

// One line per group: number, description in brackets, supervisor id, code and names;
// then the members (id, code, names, position) and the areas (id, name), each by field.
QStringList lines_of(const QList<ReportGroup>& report)
{
    QStringList lines;
    for (const ReportGroup& group : report) {
        QStringList members;
        for (const ReportGroupMember& member : group.members)
            members.append(fields({QString::number(member.id), member.personnel_code,
                                   member.first_name, member.last_name, member.position_name}));
        QStringList areas;
        for (const ReportGroupArea& area : group.areas)
            areas.append(fields({QString::number(area.id), area.area_name}));
        lines.append(QStringLiteral("%1 [%2] %3 | %4 | %5")
                         .arg(QString::number(group.group_number), text_of(group.work_description),
                              text_of(group.supervisor_id) + u' ' +
                                  fields({group.supervisor_code, group.supervisor_first_name,
                                          group.supervisor_last_name}),
                              members.join(QStringLiteral(", ")),
                              areas.join(QStringLiteral(", "))));
    }
    return lines;
}

}  // namespace

class DailyProjectReportRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        add_master_data(*folder);
    }

    void a_date_without_a_plan_gives_no_group()
    {
        folder->add_plan_group(kOtherDate, 1, 1, "x", {2}, {1});
        QVERIFY(get_daily_project_report(kDate).isEmpty());
        folder->execute("INSERT INTO work_plans (plan_date) VALUES (?)", {kDate});
        QVERIFY(get_daily_project_report(kDate).isEmpty());
    }

    // Groups by number whatever order they were stored in; members by last then first name,
    // areas by name; the supervisor never among the members of the group, a gone supervisor
    // kept with null fields, gone members and areas left out, and nothing of another date.
    void groups_members_and_areas()
    {
        // Group 3: Ali leads and is also listed as member; Nima's position is gone.
        folder->add_plan_group(kDate, 3, 1, "Concrete", {5, 1, 3, 2}, {3, 2, 1});
        // Group 1: its supervisor's record (77) is gone, so nobody is left out; Ali, the
        // supervisor of another group, is an ordinary member here.
        folder->add_plan_group(kDate, 1, 77, QVariant(), {77, 1, 4}, {4});
        // Group 2: every member's record is gone, and so is its only area's.
        folder->add_plan_group(kDate, 2, 2, "", {88, 89}, {99});
        // Group 4: its only member is its own supervisor.
        folder->add_plan_group(kDate, 4, 2, "Walls", {2}, {});
        // Group 5: no supervisor stored at all.
        folder->add_plan_group(kDate, 5, QVariant(), "", {3}, {});
        folder->add_plan_group(kOtherDate, 1, 3, "Elsewhere", {4}, {1});

        QCOMPARE(
            lines_of(get_daily_project_report(kDate)),
            QStringList({
                "1 [] null null null null | 1 100 Ali Ahmadi بنا, 4 103 Omid Karimi جوشکار | 4 "
                "D-Block",
                "2 [] 2 101 Reza Bahrami |  | ",
                "3 [Concrete] 1 100 Ali Ahmadi | 2 101 Reza Bahrami بنا, 3 102 Sara Bahrami null, "
                "5 104 Nima Zand null | 2 A-Block, 1 B-Block, 3 C-Block",
                "4 [Walls] 2 101 Reza Bahrami |  | ",
                "5 [] null null null null | 3 102 Sara Bahrami null | ",
            }));
    }

    // A person listed twice in a group stays listed twice; two groups of one number keep the
    // order they were stored in.
    void stored_repetitions_are_kept()
    {
        const qint64 first = folder->add_plan_group(kDate, 1, 1, "a", {3, 3}, {1, 1});
        const qint64 second = folder->add_plan_group(kDate, 1, 2, "b", {}, {});
        const QList<ReportGroup> report = get_daily_project_report(kDate);
        QCOMPARE(report.size(), 2);
        QCOMPARE(report[0].group_id, first);
        QCOMPARE(report[1].group_id, second);
        QCOMPARE(report[0].members.size(), 2);
        QCOMPARE(report[0].areas.size(), 2);
    }

    void texts_come_back_as_stored_data() { add_hostile_text_rows(); }
    void texts_come_back_as_stored()
    {
        QFETCH(QString, text);
        folder->execute("UPDATE personnel SET first_name = ?, last_name = ? WHERE id IN (1, 2)",
                        {text, text});
        folder->execute("UPDATE job_positions SET position_name = ? WHERE id = 1", {text});
        folder->execute("UPDATE work_areas SET area_name = ? WHERE id = 1", {text});
        folder->add_plan_group(kDate, 1, 1, text, {2}, {1});

        const QList<ReportGroup> report = get_daily_project_report(kDate);
        QCOMPARE(report.size(), 1);
        QCOMPARE(report[0].work_description, text);
        QCOMPARE(report[0].supervisor_first_name, text);
        QCOMPARE(report[0].supervisor_last_name, text);
        QCOMPARE(report[0].members.size(), 1);
        const ReportGroupMember& member = report[0].members[0];
        for (const QString& field : {member.first_name, member.last_name, member.position_name})
            QCOMPARE(field, text);
        QCOMPARE(report[0].areas.size(), 1);
        QCOMPARE(report[0].areas[0].area_name, text);
    }

    void a_failure_reaches_the_caller()
    {
        folder->execute("DROP TABLE work_group_areas");
        folder->add_plan_group(kDate, 1, 1, "a", {2}, {});
        QVERIFY(
            database_failure([] { get_daily_project_report(kDate); }).contains("work_group_areas"));
    }
};

QTEST_GUILESS_MAIN(DailyProjectReportRepositoryTest)
#include "test_daily_project_report_repository.moc"
