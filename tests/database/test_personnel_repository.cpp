#include "database/personnel_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace personnel_repository;

namespace {

} // namespace

class PersonnelRepositoryTest : public TestFixture
{
    Q_OBJECT

    qint64 mason = 0;
    qint64 welder = 0;

    qint64 id_of(const QString& code) const
    {
        return folder->scalar("SELECT id FROM personnel WHERE personnel_code = ?", {code})
            .toLongLong();
    }

private Q_SLOTS:
    void init()
    {
        TestFixture::init();
        folder->execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
        mason = folder->scalar("SELECT id FROM job_positions WHERE position_name = 'بنا'").toLongLong();
        welder = folder->scalar("SELECT id FROM job_positions WHERE position_name = 'جوشکار'").toLongLong();
    }

    void added_person_reads_back_through_both_queries()
    {
        add_personnel("P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", true, mason, false);
        const qint64 id = id_of("P-7");

        const Rows all = get_all_personnel();
        QCOMPARE(all.size(), 1);
        QCOMPARE(field_names(all.first()),
                 QStringList({"id", "personnel_code", "first_name", "last_name", "national_code",
                              "position_name", "phone", "start_date", "is_supervisor",
                              "is_active", "job_position_id"}));
        QCOMPARE(field_values(all.first()),
                 QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", 1, 0,
                               mason}));

        const OptionalRow one = get_personnel_by_id(id);
        QVERIFY(one);
        QCOMPARE(field_names(*one),
                 QStringList({"id", "personnel_code", "first_name", "last_name", "national_code",
                              "job_title", "phone", "start_date", "is_supervisor", "is_active",
                              "job_position_id"}));
        QCOMPARE(field_values(*one),
                 QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", 1, 0,
                               mason}));
        QVERIFY(!get_personnel_by_id(id + 1));
    }

    void list_shows_the_current_position_name_or_null_and_sorts_by_family_then_first_name()
    {
        // Three persons share a family name, so the first name decides among them.
        add_personnel("1", "مهدی", "کریمی", "", "", "", "", false, mason, true);
        add_personnel("2", "علی", "کریمی", "", "", "", "", false, welder, true);
        add_personnel("3", "Ali", "کریمی", "", "", "", "", false, std::nullopt, true);
        add_personnel("4", "رضا", "احمدی", "", "", "", "", false, 999, false);
        add_personnel("5", "سارا", "Zand", "", "", "", "", false, mason, true);
        folder->execute("UPDATE job_positions SET position_name = 'بنای ارشد' WHERE id = ?", {mason});

        QStringList codes;
        QStringList positions;  // "(null)" for a null position_name
        for (const Row& row : get_all_personnel()) {
            codes.append(row.value("personnel_code").toString());
            const QVariant position = row.value("position_name");
            positions.append(position.isNull() ? "(null)" : position.toString());
        }
        QCOMPARE(codes, QStringList({"5", "4", "3", "2", "1"}));
        QCOMPARE(positions, QStringList({"بنای ارشد", "(null)", "(null)", "جوشکار", "بنای ارشد"}));
        // job_title keeps the text given when the person was saved.
        QCOMPARE(get_personnel_by_id(id_of("1"))->value("job_title").toString(), QString());
    }

    void update_sets_every_column_of_its_row_only()
    {
        add_personnel("1", "a", "b", "n", "بنا", "p", "s", false, mason, true);
        add_personnel("2", "c", "d", "", "بنا", "", "", false, mason, true);
        const QVariantList untouched = field_values(*get_personnel_by_id(id_of("2")));

        const qint64 id = id_of("1");
        update_personnel(id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", true, welder, false);
        QCOMPARE(field_values(*get_personnel_by_id(id)),
                 QVariantList({id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", 1, 0, welder}));
        update_personnel(id, "1b", "aa", "bb", "nn", "", "pp", "ss", true, std::nullopt, false);
        QVERIFY(get_personnel_by_id(id)->value("job_position_id").isNull());
        QCOMPARE(field_values(*get_personnel_by_id(id_of("2"))), untouched);
    }

    void duplicate_code_fails_with_unique_and_changes_nothing()
    {
        add_personnel("1", "a", "b", "", "", "", "", false, mason, true);
        add_personnel("2", "c", "d", "", "", "", "", false, mason, true);
        QVERIFY(database_failure([&] {
                    add_personnel("1", "x", "y", "", "", "", "", false, mason, true);
                }).contains("UNIQUE"));
        QVERIFY(database_failure([&] {
                    update_personnel(id_of("2"), "1", "x", "y", "", "", "", "", false, mason, true);
                }).contains("UNIQUE"));
        QCOMPARE(folder->scalar("SELECT group_concat(personnel_code || first_name, ',')"
                                " FROM (SELECT * FROM personnel ORDER BY id)").toString(),
                 QStringLiteral("1a,2c"));
    }

    void delete_leaves_what_refers_to_the_person()
    {
        add_personnel("1", "a", "b", "", "", "", "", true, mason, true);
        add_personnel("2", "c", "d", "", "", "", "", false, mason, true);
        const qint64 id = id_of("1");
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (?, '2025-01-01', 'present')", {id});
        folder->execute("INSERT INTO work_plans (plan_date) VALUES ('2025-01-01')");
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id)"
                        " VALUES (1, 1, ?)", {id});
        folder->execute("INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (1, ?)",
                        {id});

        delete_personnel(id);
        QVERIFY(!get_personnel_by_id(id));
        QCOMPARE(get_all_personnel().size(), 1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance WHERE personnel_id = ?", {id}).toInt(), 1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_groups WHERE supervisor_id = ?", {id}).toInt(), 1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_group_members WHERE personnel_id = ?", {id}).toInt(), 1);
    }

    void failures_reach_the_caller_with_the_databases_text()
    {
        folder->execute("DROP TABLE personnel");
        const QString missing = QStringLiteral("no such table: personnel");
        QCOMPARE(database_failure([] { add_personnel("1", "a", "b", "", "", "", "", false, 1, true); }),
                 missing);
        QCOMPARE(database_failure([] { get_all_personnel(); }), missing);
        QCOMPARE(database_failure([] { get_personnel_by_id(1); }), missing);
        QCOMPARE(database_failure([] {
                     update_personnel(1, "1", "a", "b", "", "", "", "", false, 1, true);
                 }),
                 missing);
        QCOMPARE(database_failure([] { delete_personnel(1); }), missing);
    }
};

QTEST_GUILESS_MAIN(PersonnelRepositoryTest)
#include "test_personnel_repository.moc"
