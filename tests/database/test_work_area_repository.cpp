/*
 * Checks the work area functions against a real database: adding, listing, looking up, changing
 * and deleting areas, and how they fail. Most tests write through one side and look through the
 * other, calling a function and then reading the table with SQL, or inserting rows with SQL and
 * then calling the list functions. Small helpers flatten rows and records into string lists, so
 * one comparison covers both the content and its order.
 */
#include "database/database_error.h"
#include "database/work_area_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace work_area_repository;

namespace {

// Takes one result column, counted from 0, as text in row order. Numbers become text too, so an
// is_active of 1 is compared as "1"; where the stored type matters, a test asks for typeof() as a
// column of its own.
QStringList column(const Rows& rows, int position)
{
    QStringList values;
    for (const Row& row : rows)
        values.append(row.value(position).toString());
    return values;
}

QStringList names(const QList<WorkArea>& areas)
{
    QStringList values;
    for (const WorkArea& area : areas)
        values.append(area.area_name);
    return values;
}

// Each area's state as the windows read it: "1" for an active one, "0" otherwise.
QStringList actives(const QList<WorkArea>& areas)
{
    QStringList values;
    for (const WorkArea& area : areas)
        values.append(area.is_active ? "1" : "0");
    return values;
}

}  // namespace

class WorkAreaRepositoryTest : public TestFixture
{
    Q_OBJECT

    // One area as stored: name, description (or "<null>"), is_active.
    QString stored(qint64 id) const
    {
        // coalesce gives a NULL description a visible mark, since as text it would otherwise look
        // the same as an empty one: "A2||0" means the description is stored as "".
        const Rows rows = folder->query("SELECT area_name, coalesce(description, '<null>'), "
                                        "is_active FROM work_areas WHERE id = ?",
                                        {id});
        // A deleted area has no row, and first() below must not be called on an empty list.
        if (rows.isEmpty())
            return QStringLiteral("<missing>");
        return column(rows, 0).first() + "|" + column(rows, 1).first() + "|" +
               column(rows, 2).first();
    }

private Q_SLOTS:
    void added_areas_are_active_and_keep_an_empty_description_as_text()
    {
        add_work_area("Tower A", "north side");
        add_work_area("Tower B");
        const Rows rows = folder->query(
            "SELECT area_name, description, typeof(description), is_active, typeof(is_active) "
            "FROM work_areas ORDER BY id");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(column(rows, 0), QStringList({"Tower A", "Tower B"}));
        QCOMPARE(column(rows, 1), QStringList({"north side", ""}));
        // Tower B was added without a description, and "text" for it proves that an empty string
        // was stored; a NULL would give "null" here.
        QCOMPARE(column(rows, 2), QStringList({"text", "text"}));
        QCOMPARE(column(rows, 3), QStringList({"1", "1"}));
        QCOMPARE(column(rows, 4), QStringList({"integer", "integer"}));
    }

    void lists_follow_the_text_order_and_active_means_exactly_one()
    {
        // Byte order of the text, not a language's: capitals before small letters, and
        // "پ" (U+067E) after "ت" (U+062A), where the Persian alphabet puts it before.
        const QList<std::pair<QString, int>> areas{{"پارکینگ", 1}, {"alpha", 0}, {"تأسیسات", 1},
                                                   {"Zeta", 1},    {"باغ", 2},   {"آشپزخانه", 0},
                                                   {"Beta", 1}};
        // Inserted with SQL because the test needs states other than 1 and NULL descriptions,
        // while add_work_area stores active areas with a text description.
        for (const auto& [name, active] : areas)
            folder->execute(
                "INSERT INTO work_areas (area_name, description, is_active) VALUES (?, NULL, ?)",
                {name, active});

        const QList<WorkArea> all = get_all_work_areas();
        QCOMPARE(names(all),
                 QStringList({"Beta", "Zeta", "alpha", "آشپزخانه", "باغ", "تأسیسات", "پارکینگ"}));
        // "باغ" holds 2: not exactly one, so not active.
        QCOMPARE(actives(all), QStringList({"1", "1", "0", "0", "0", "1", "1"}));

        // Of the seven areas, the two holding 0 and the one holding 2 drop out, and the remaining
        // four keep their order from the full list.
        const QList<WorkArea> active = get_active_work_areas();
        QCOMPARE(names(active), QStringList({"Beta", "Zeta", "تأسیسات", "پارکینگ"}));
        QCOMPARE(actives(active), QStringList({"1", "1", "1", "1"}));
        // The first area is "Beta", inserted with a NULL description, which must read as no value
        // and not as an empty string.
        QVERIFY(!all.first().description);
    }

    void look_up_by_id()
    {
        add_work_area("Tower A", "north side");
        // The table holds a single area, so the query needs no condition to find its id.
        const qint64 id = folder->scalar("SELECT id FROM work_areas").toLongLong();

        const std::optional<WorkArea> found = get_work_area_by_id(id);
        // Must come before the fields are read: a failed QVERIFY leaves the test, so an empty
        // optional is not dereferenced.
        QVERIFY(found);
        QCOMPARE(found->id, id);
        QCOMPARE(found->area_name, QStringLiteral("Tower A"));
        QCOMPARE(found->description, std::optional<QString>("north side"));
        QVERIFY(found->is_active);
        QVERIFY(!get_work_area_by_id(id + 1));
    }

    void writers_change_only_the_named_area()
    {
        add_work_area("A", "a");
        add_work_area("B", "b");
        // Both ids are fetched before the steps run, because the first step renames "A" and a
        // later search by that name would find nothing.
        const qint64 a =
            folder->scalar("SELECT id FROM work_areas WHERE area_name = 'A'").toLongLong();
        const qint64 b =
            folder->scalar("SELECT id FROM work_areas WHERE area_name = 'B'").toLongLong();

        // The steps run in this order on the same row, and each expected text builds on the one
        // before. After the update to "A2||0", activating may change only the last part, giving
        // "A2||1"; deactivating twice must leave "A2||0" both times. Delete comes last because the
        // other steps need the row.
        const QList<std::tuple<const char*, std::function<void()>, QString>> steps{
            {"update", [&] { update_work_area(a, "A2", "", 0); }, "A2||0"},
            {"activate", [&] { activate_work_area(a); }, "A2||1"},
            {"deactivate", [&] { deactivate_work_area(a); }, "A2||0"},
            {"deactivate again", [&] { deactivate_work_area(a); }, "A2||0"},
            {"update to active", [&] { update_work_area(a, "A3", "x", 1); }, "A3|x|1"},
            {"delete", [&] { delete_work_area(a); }, "<missing>"}};
        for (const auto& [name, step, expected] : steps) {
            step();
            QVERIFY2(stored(a) == expected, name);
            // Checked after each step, so a statement that touched more than the given id is
            // reported under the name of the step that ran it.
            QVERIFY2(stored(b) == "B|b|1", name);
        }
    }

    void failures_reach_the_caller()
    {
        folder->execute("DROP TABLE work_areas");
        // The ids and names are arbitrary: with the table gone, each statement fails before any
        // row is looked for.
        const QList<std::function<void()>> calls{[] { add_work_area("A"); },
                                                 [] { get_active_work_areas(); },
                                                 [] { get_all_work_areas(); },
                                                 [] { get_work_area_by_id(1); },
                                                 [] { update_work_area(1, "A", "", 1); },
                                                 [] { delete_work_area(1); },
                                                 [] { deactivate_work_area(1); },
                                                 [] { activate_work_area(1); }};
        for (const auto& call : calls) {
            try {
                call();
                QFAIL("a call on a missing table succeeded");
            } catch (const DatabaseError& error) {
                // Reached only for a DatabaseError; an exception of another type is not caught
                // here and does not count as the expected failure.
                QVERIFY2(error.text().contains("no such table"), qPrintable(error.text()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(WorkAreaRepositoryTest)
#include "test_work_area_repository.moc"
