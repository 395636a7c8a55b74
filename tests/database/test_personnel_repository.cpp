#include "database/personnel_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/widget_actions.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace personnel_repository;

namespace {}  // namespace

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
        mason =
            folder->scalar("SELECT id FROM job_positions WHERE position_name = 'بنا'").toLongLong();
        welder = folder->scalar("SELECT id FROM job_positions WHERE position_name = 'جوشکار'")
                     .toLongLong();
    }

    void added_person_reads_back_through_both_queries()
    {
        add_personnel("P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", true, mason, false,
                      " 0012 ");
        const qint64 id = id_of("P-7");

        const Rows all = get_all_personnel();
        QCOMPARE(all.size(), 1);
        QCOMPARE(field_names(all.first()),
                 QStringList({"id", "personnel_code", "first_name", "last_name", "national_code",
                              "position_name", "phone", "start_date", "is_supervisor", "is_active",
                              "job_position_id", "device_number"}));
        QCOMPARE(field_values(all.first()),
                 QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", 1, 0,
                               mason, "0012"}));

        const OptionalRow one = get_personnel_by_id(id);
        QVERIFY(one);
        QCOMPARE(field_names(*one),
                 QStringList({"id", "personnel_code", "first_name", "last_name", "national_code",
                              "job_title", "phone", "start_date", "is_supervisor", "is_active",
                              "job_position_id", "device_number"}));
        QCOMPARE(field_values(*one), QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912",
                                                   "اول بهار", 1, 0, mason, "0012"}));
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
        folder->execute("UPDATE job_positions SET position_name = 'بنای ارشد' WHERE id = ?",
                        {mason});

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
        update_personnel(id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", true, welder, false,
                         "9");
        QCOMPARE(
            field_values(*get_personnel_by_id(id)),
            QVariantList({id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", 1, 0, welder, "9"}));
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
        QCOMPARE(folder
                     ->scalar("SELECT group_concat(personnel_code || first_name, ',')"
                              " FROM (SELECT * FROM personnel ORDER BY id)")
                     .toString(),
                 QStringLiteral("1a,2c"));
    }

    // The stored device number of a text, through Add and through Edit: trimmed, leading
    // zeros and inner spaces kept, null when nothing is left.
    void device_number_is_stored_trimmed_or_null_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("digits") << "17" << QVariant("17");
        QTest::newRow("leading zeros") << "0012" << QVariant("0012");
        QTest::newRow("surrounding white space") << " \t0012 \n" << QVariant("0012");
        QTest::newRow("inner space") << " A 7 " << QVariant("A 7");
        QTest::newRow("Persian digits") << "۰۰۱۲" << QVariant("۰۰۱۲");
        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("null text") << QString() << QVariant();
        QTest::newRow("spaces only") << " \t \u00A0 " << QVariant();
    }
    void device_number_is_stored_trimmed_or_null()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        const auto stored_number = [this](const QString& code) {
            return folder->scalar("SELECT device_number FROM personnel WHERE personnel_code = ?",
                                  {code});
        };
        add_personnel("1", "a", "b", "", "", "", "", false, mason, true, typed);
        QCOMPARE(stored_number("1"), stored);
        const qint64 id = id_of("1");
        update_personnel(id, "1", "a", "b", "", "", "", "", false, mason, true, "99");
        QCOMPARE(stored_number("1"), QVariant("99"));
        update_personnel(id, "1", "a", "b", "", "", "", "", false, mason, true, typed);
        QCOMPARE(stored_number("1"), stored);
        QCOMPARE(get_personnel_by_id(id)->value("device_number"), stored);
    }

    // Edit without a device number leaves the stored one; with one, even an empty one, it
    // writes it.
    void update_keeps_the_device_number_unless_given()
    {
        add_personnel("1", "a", "b", "", "", "", "", false, mason, true);
        const qint64 id = id_of("1");
        QVERIFY(get_personnel_by_id(id)->is_null("device_number"));
        update_personnel(id, "1", "a", "b", "", "", "", "", false, mason, true, "0012");
        update_personnel(id, "1b", "aa", "bb", "", "", "", "", true, welder, false);
        QCOMPARE(get_personnel_by_id(id)->value("personnel_code"), QVariant("1b"));
        QCOMPARE(get_personnel_by_id(id)->value("device_number"), QVariant("0012"));
        update_personnel(id, "1b", "aa", "bb", "", "", "", "", true, welder, false, QString());
        QVERIFY(get_personnel_by_id(id)->is_null("device_number"));
    }

    // Two persons never share a number; the failure names the column, so that a window can
    // tell it from a duplicate personnel code. Persons without a number do not collide.
    void duplicate_device_number_fails_naming_the_column_and_changes_nothing()
    {
        add_personnel("1", "a", "b", "", "", "", "", false, mason, true, "0012");
        add_personnel("2", "c", "d", "", "", "", "", false, mason, true, " ");
        add_personnel("3", "e", "f", "", "", "", "", false, mason, true);
        update_personnel(id_of("3"), "3", "e", "f", "", "", "", "", false, mason, true, "");
        const auto before = table_rows(*folder, "personnel");

        const QString added = database_failure(
            [&] { add_personnel("4", "g", "h", "", "", "", "", false, mason, true, " 0012 "); });
        QVERIFY2(added.contains("UNIQUE") && added.contains("personnel.device_number"),
                 qPrintable(added));
        const QString edited = database_failure([&] {
            update_personnel(id_of("2"), "2", "c", "d", "", "", "", "", false, mason, true, "0012");
        });
        QCOMPARE(edited, added);
        // A duplicate personnel code names its own column.
        const QString code = database_failure(
            [&] { add_personnel("1", "x", "y", "", "", "", "", false, mason, true, "77"); });
        QVERIFY2(code.contains("UNIQUE") && code.contains("personnel.personnel_code") &&
                     !code.contains("device_number"),
                 qPrintable(code));
        QCOMPARE(table_rows(*folder, "personnel"), before);
        // Another number, or one that differs only by its zeros, is a number of its own.
        add_personnel("5", "i", "j", "", "", "", "", false, mason, true, "12");
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 4);
    }

    void delete_leaves_what_refers_to_the_person()
    {
        add_personnel("1", "a", "b", "", "", "", "", true, mason, true);
        add_personnel("2", "c", "d", "", "", "", "", false, mason, true);
        const qint64 id = id_of("1");
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (?, '2025-01-01', 'present')",
                        {id});
        folder->execute("INSERT INTO work_plans (plan_date) VALUES ('2025-01-01')");
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id)"
                        " VALUES (1, 1, ?)",
                        {id});
        folder->execute(
            "INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (1, ?)", {id});

        delete_personnel(id);
        QVERIFY(!get_personnel_by_id(id));
        QCOMPARE(get_all_personnel().size(), 1);
        QCOMPARE(
            folder->scalar("SELECT COUNT(*) FROM attendance WHERE personnel_id = ?", {id}).toInt(),
            1);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_groups WHERE supervisor_id = ?", {id})
                     .toInt(),
                 1);
        QCOMPARE(
            folder->scalar("SELECT COUNT(*) FROM work_group_members WHERE personnel_id = ?", {id})
                .toInt(),
            1);
    }

    void failures_reach_the_caller_with_the_databases_text()
    {
        folder->execute("DROP TABLE personnel");
        const QString missing = QStringLiteral("no such table: personnel");
        QCOMPARE(
            database_failure([] { add_personnel("1", "a", "b", "", "", "", "", false, 1, true); }),
            missing);
        QCOMPARE(database_failure([] { get_all_personnel(); }), missing);
        QCOMPARE(database_failure([] { get_personnel_by_id(1); }), missing);
        QCOMPARE(database_failure(
                     [] { update_personnel(1, "1", "a", "b", "", "", "", "", false, 1, true); }),
                 missing);
        QCOMPARE(database_failure([] { delete_personnel(1); }), missing);
    }
};

QTEST_GUILESS_MAIN(PersonnelRepositoryTest)
#include "test_personnel_repository.moc"
