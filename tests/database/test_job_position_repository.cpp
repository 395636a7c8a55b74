/*
 * Tests the job positions store: adding, listing, updating and deleting, and how failures reach
 * the caller. Positions are written through the repository and checked by listing them again or by
 * direct SQL on the fixture's database. The failure cases use a duplicate name and a dropped
 * table, and compare the database's own message.
 */
#include "database/job_position_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace job_position_repository;

namespace {

QStringList names(const QList<JobPosition>& positions)
{
    QStringList list;
    for (const JobPosition& position : positions)
        list.append(position.position_name);
    return list;
}

}  // namespace

class JobPositionRepositoryTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void all_positions_in_the_databases_text_order_with_their_columns()
    {
        // Binary text order: Latin capitals, then small letters, then Arabic script by code point
        // (so the alef with madda of "آشپز" comes before the plain alef of "انباردار").
        const QStringList added{"کارگر", "انباردار", "آشپز", "بنا", "welder", "Zinc", "ب"};
        // Each description is derived from its name, so a mix-up between rows would show below.
        for (const QString& name : added)
            add_job_position(name, name + " desc");
        add_job_position("بی توضیح");

        QStringList expected = added;
        expected.append("بی توضیح");
        // Comparing UTF-8 bytes gives the same order as SQLite's binary text comparison in a UTF-8
        // database. A shorter name sorts before a longer one that begins with it, so "ب" precedes
        // "بنا".
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });

        const QList<JobPosition> positions = get_all_job_positions();
        QCOMPARE(names(positions), expected);
        // The first position is "Zinc", the only name with a Latin capital. It was added in the
        // loop, so it has a description ending in " desc".
        const JobPosition& first = positions.first();
        QCOMPARE(first.id, folder
                               ->scalar("SELECT id FROM job_positions WHERE position_name = ?",
                                        {first.position_name})
                               .toLongLong());
        QCOMPARE(first.description, first.position_name + " desc");
        QVERIFY(first.is_active);
        // A description not given is stored as empty text, not null.
        QCOMPARE(folder
                     ->scalar("SELECT typeof(description) FROM job_positions"
                              " WHERE position_name = 'بی توضیح'")
                     .toString(),
                 QStringLiteral("text"));
    }

    void update_and_delete_touch_only_their_row()
    {
        add_job_position("بنا", "a");
        add_job_position("جوشکار", "b");
        const qint64 welder =
            folder->scalar("SELECT id FROM job_positions WHERE position_name = 'جوشکار'")
                .toLongLong();
        // This person refers to the position about to be deleted, so that the last check can show
        // what the delete leaves behind.
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name,"
                        " job_position_id) VALUES ('1', 'x', 'y', ?)",
                        {welder});

        // The new description is empty on purpose: an update must accept it along with the new
        // name.
        update_job_position(welder, "جوشکار ارشد", "");
        QCOMPARE(folder
                     ->query("SELECT position_name, description FROM job_positions WHERE id = ?",
                             {welder})
                     .first()
                     .value(0)
                     .toString(),
                 QStringLiteral("جوشکار ارشد"));
        QCOMPARE(names(get_all_job_positions()), QStringList({"بنا", "جوشکار ارشد"}));

        delete_job_position(welder);
        QCOMPARE(names(get_all_job_positions()), QStringList({"بنا"}));
        // The person keeps the position's id: nothing looks at persons on delete.
        QCOMPARE(folder->scalar("SELECT job_position_id FROM personnel").toLongLong(), welder);
    }

    void duplicate_name_fails_with_unique_and_changes_nothing()
    {
        add_job_position("بنا", "a");
        add_job_position("نقاش", "b");
        // The second position is renamed to the name of the first, so the update has to hit the
        // unique rule just as the repeated add does.
        const qint64 painter =
            folder->scalar("SELECT id FROM job_positions WHERE position_name = 'نقاش'")
                .toLongLong();
        // Only the word UNIQUE is looked for, so the check does not depend on the rest of the
        // database's message.
        QVERIFY(database_failure([] { add_job_position("بنا", "again"); }).contains("UNIQUE"));
        QVERIFY(database_failure([&] {
                    update_job_position(painter, "بنا", "renamed");
                }).contains("UNIQUE"));
        // The inner query sorts by id so that the names are joined in the order added.
        // Descriptions are included because a half-done update could leave "renamed" behind while
        // the name stayed.
        QCOMPARE(folder
                     ->scalar("SELECT group_concat(position_name || ':' || description, ',')"
                              " FROM (SELECT * FROM job_positions ORDER BY id)")
                     .toString(),
                 QStringLiteral("بنا:a,نقاش:b"));
    }

    void failures_reach_the_caller_with_the_databases_text()
    {
        // Without the table each of the four calls must fail. Comparing the whole message shows
        // that the repository passes it on without adding to it or replacing it.
        folder->execute("DROP TABLE job_positions");
        const QString missing = QStringLiteral("no such table: job_positions");
        QCOMPARE(database_failure([] { add_job_position("x"); }), missing);
        QCOMPARE(database_failure([] { get_all_job_positions(); }), missing);
        QCOMPARE(database_failure([] { update_job_position(1, "x", ""); }), missing);
        QCOMPARE(database_failure([] { delete_job_position(1); }), missing);
    }
};

QTEST_GUILESS_MAIN(JobPositionRepositoryTest)
#include "test_job_position_repository.moc"
