/*
 * Exercises the personnel register on the test folder's database: adding, listing, reading one
 * person, editing and deleting. Helpers build a Person from fields given in column order and hand
 * it to the repository, and others flatten a Person into a list of values, so one comparison
 * covers all its fields. Before each test init() adds two job positions, whose ids the tests use.
 * Results are read back through the repository or by plain SQL, the latter where the stored value
 * itself matters. Failures are judged by SQLite's message text, which callers rely on to tell one
 * duplicate from another.
 */
#include "database/personnel_repository.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace personnel_repository;

namespace {

// Nothing becomes an invalid QVariant, while an empty text stays a text, so the comparisons can
// tell the two apart.
QVariant optional_value(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

// Tests whether an id is there, not its value: an id of 0 would stay 0 and not turn into a null.
QVariant optional_value(std::optional<qint64> id)
{
    return id ? QVariant(*id) : QVariant();
}

// A person of the list, field by field: id, personnel_code, first_name, last_name,
// national_code, position_name, phone, start_date, the supervisor and active flags,
// job_position_id and device_number (a null for nothing).
QVariantList listed_values(const Person& person)
{
    // The order is relied on: read_values() replaces the entry at index 5, and the expected lists
    // in the tests follow it too.
    return {person.id,
            person.personnel_code,
            person.first_name,
            person.last_name,
            person.national_code,
            optional_value(person.position_name),
            person.phone,
            person.start_date,
            person.supervisor_flag,
            person.active_flag,
            optional_value(person.job_position_id),
            optional_value(person.device_number)};
}

// The person read alone: the same fields with job_title in place of position_name.
QVariantList read_values(const Person& person)
{
    QVariantList values = listed_values(person);
    // Counting from 0, index 5 is the place of position_name (id 0, code 1, first name 2, last
    // name 3, national code 4). A field put in before it would shift this index.
    values[5] = person.job_title;
    return values;
}

// The register's writers with the person's fields one by one, in the order of its columns.
Person person_of(const QString& code, const QString& first_name, const QString& last_name,
                 const QString& national_code, const QString& job_title, const QString& phone,
                 const QString& start_date, bool is_supervisor,
                 std::optional<qint64> job_position_id, bool is_active,
                 const std::optional<QString>& device_number)
{
    // The id stays at its default, since the database gives a new person one; update() sets it
    // afterwards. position_name stays unset too, because it comes from the job_positions table.
    Person person;
    person.personnel_code = code;
    person.first_name = first_name;
    person.last_name = last_name;
    person.national_code = national_code;
    person.job_title = job_title;
    person.phone = phone;
    person.start_date = start_date;
    // The flags are kept as the numbers 1 and 0, as the expected lists show them.
    person.supervisor_flag = is_supervisor ? 1 : 0;
    person.job_position_id = job_position_id;
    person.active_flag = is_active ? 1 : 0;
    person.device_number = device_number;
    return person;
}

void add(const QString& code, const QString& first_name, const QString& last_name,
         const QString& national_code, const QString& job_title, const QString& phone,
         const QString& start_date, bool is_supervisor, std::optional<qint64> job_position_id,
         bool is_active, const std::optional<QString>& device_number = std::nullopt)
{
    add_personnel(person_of(code, first_name, last_name, national_code, job_title, phone,
                            start_date, is_supervisor, job_position_id, is_active, device_number));
}

// Writes the device number only when one is given.
void update(qint64 id, const QString& code, const QString& first_name, const QString& last_name,
            const QString& national_code, const QString& job_title, const QString& phone,
            const QString& start_date, bool is_supervisor, std::optional<qint64> job_position_id,
            bool is_active, const std::optional<QString>& device_number = std::nullopt)
{
    Person person = person_of(code, first_name, last_name, national_code, job_title, phone,
                              start_date, is_supervisor, job_position_id, is_active, device_number);
    person.id = id;
    // Asks whether a number was given, not whether it has text: an empty QString still means Write
    // and clears the stored number, while std::nullopt means Keep.
    update_personnel(person, device_number ? DeviceNumber::Write : DeviceNumber::Keep);
}

}  // namespace

// Each test, and each row of a data-driven one, starts with the two positions from init() and adds
// the persons it needs.
class PersonnelRepositoryTest : public TestFixture
{
    Q_OBJECT

    qint64 mason = 0;
    // Like mason, read from the database before each test instead of being assumed from the order
    // of insertion.
    qint64 welder = 0;

    // Personnel codes are unique, so at most one row answers. Tests that change a code fetch the
    // id first and go on with that.
    qint64 id_of(const QString& code) const
    {
        return folder->scalar("SELECT id FROM personnel WHERE personnel_code = ?", {code})
            .toLongLong();
    }

private Q_SLOTS:
    void init()
    {
        // This slot hides the base class's init(), and Qt calls only the one it finds by name, so
        // the base setup has to be called here, before folder is used.
        TestFixture::init();
        folder->execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
        mason =
            folder->scalar("SELECT id FROM job_positions WHERE position_name = 'بنا'").toLongLong();
        welder = folder->scalar("SELECT id FROM job_positions WHERE position_name = 'جوشکار'")
                     .toLongLong();
    }

    void added_person_reads_back_through_both_queries()
    {
        // Supervisor is true and active false, so that mixed-up flags would show. The spaces
        // around the device number must be gone when it is read back.
        add("P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", true, mason, false, " 0012 ");
        const qint64 id = id_of("P-7");

        const QList<Person> all = get_all_personnel();
        QCOMPARE(all.size(), 1);
        QCOMPARE(listed_values(all.first()),
                 QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912", "اول بهار", 1, 0,
                               mason, "0012"}));
        // Checks the accessors against the stored 1 and 0.
        QVERIFY(all.first().is_supervisor() && !all.first().is_active());

        const std::optional<Person> one = get_personnel_by_id(id);
        QVERIFY(one);
        QCOMPARE(read_values(*one), QVariantList({id, "P-7", "علی", "رضایی", "", "بنا", "0912",
                                                  "اول بهار", 1, 0, mason, "0012"}));
        // The only row has the id just read, so the next one is unknown: the answer is an empty
        // optional, not a failure.
        QVERIFY(!get_personnel_by_id(id + 1));
    }

    void list_shows_the_current_position_name_or_null_and_sorts_by_family_then_first_name()
    {
        // Three persons share a family name, so the first name decides among them.
        add("1", "مهدی", "کریمی", "", "", "", "", false, mason, true);
        // The five are added in exactly the reverse of the expected order, so a list in order of
        // insertion cannot pass.
        add("2", "علی", "کریمی", "", "", "", "", false, welder, true);
        add("3", "Ali", "کریمی", "", "", "", "", false, std::nullopt, true);
        // No position has the id 999, so the name comes out null just as for person 3, who has no
        // position at all. The person is also inactive and must still be listed.
        add("4", "رضا", "احمدی", "", "", "", "", false, 999, false);
        add("5", "سارا", "Zand", "", "", "", "", false, mason, true);
        // Renamed after the persons were saved: the list has to follow the id to the present name,
        // so persons 5 and 1 both show the new one.
        folder->execute("UPDATE job_positions SET position_name = 'بنای ارشد' WHERE id = ?",
                        {mason});

        QStringList codes;
        QStringList positions;  // "(null)" for no position_name
        for (const Person& person : get_all_personnel()) {
            codes.append(person.personnel_code);
            positions.append(person.position_name.value_or("(null)"));
        }
        // "Zand" comes first because Latin letters have lower code points than Persian ones. For
        // the same reason "Ali" comes before the two Persian first names within the shared family
        // name.
        QCOMPARE(codes, QStringList({"5", "4", "3", "2", "1"}));
        QCOMPARE(positions, QStringList({"بنای ارشد", "(null)", "(null)", "جوشکار", "بنای ارشد"}));
        // job_title keeps the text given when the person was saved.
        QCOMPARE(get_personnel_by_id(id_of("1"))->job_title, QString());
    }

    void update_sets_every_column_of_its_row_only()
    {
        // The text columns hold different values, so an update that swapped two of them would be
        // noticed.
        add("1", "a", "b", "n", "بنا", "p", "s", false, mason, true);
        add("2", "c", "d", "", "بنا", "", "", false, mason, true);
        // Taken before the edits; an update that lost its condition on the id would change this
        // row too.
        const QVariantList untouched = read_values(*get_personnel_by_id(id_of("2")));

        const qint64 id = id_of("1");
        // Every field gets a new value and both flags turn over, so a column left out of the
        // update would keep its old value and fail the comparison.
        update(id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", true, welder, false, "9");
        QCOMPARE(
            read_values(*get_personnel_by_id(id)),
            QVariantList({id, "1b", "aa", "bb", "nn", "جوشکار", "pp", "ss", 1, 0, welder, "9"}));
        // An empty position must be written as null, not skipped as if it had not been given.
        update(id, "1b", "aa", "bb", "nn", "", "pp", "ss", true, std::nullopt, false);
        QVERIFY(!get_personnel_by_id(id)->job_position_id);
        QCOMPARE(read_values(*get_personnel_by_id(id_of("2"))), untouched);
    }

    void duplicate_code_fails_with_unique_and_changes_nothing()
    {
        add("1", "a", "b", "", "", "", "", false, mason, true);
        add("2", "c", "d", "", "", "", "", false, mason, true);
        // SQLite's message for a broken unique constraint begins with "UNIQUE constraint failed".
        QVERIFY(database_failure([&] {
                    add("1", "x", "y", "", "", "", "", false, mason, true);
                }).contains("UNIQUE"));
        // The same clash through Edit: person 2 tries to take the code of person 1.
        QVERIFY(database_failure([&] {
                    update(id_of("2"), "1", "x", "y", "", "", "", "", false, mason, true);
                }).contains("UNIQUE"));
        // Joins code and first name of every row by id. "1a,2c" shows both that no third row was
        // added and that neither failed write left its "x" behind.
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
        // A QVariant, so that a row can expect a null as well as a text.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("digits") << "17" << QVariant("17");
        QTest::newRow("leading zeros") << "0012" << QVariant("0012");
        // Tabs and line ends are trimmed along with spaces.
        QTest::newRow("surrounding white space") << " \t0012 \n" << QVariant("0012");
        QTest::newRow("inner space") << " A 7 " << QVariant("A 7");
        // Kept as typed, not turned into Latin digits.
        QTest::newRow("Persian digits") << "۰۰۱۲" << QVariant("۰۰۱۲");
        QTest::newRow("empty") << "" << QVariant();
        // Passed on as a given but null text, so Edit still writes it and stores a null.
        QTest::newRow("null text") << QString() << QVariant();
        // The no-break space counts as white space too; SQLite's own trim() removes only plain
        // spaces by default and would leave it.
        QTest::newRow("spaces only") << " \t \u00A0 " << QVariant();
    }
    void device_number_is_stored_trimmed_or_null()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        // Reads the column directly, so the stored value is checked apart from how the repository
        // reads it.
        const auto stored_number = [this](const QString& code) {
            return folder->scalar("SELECT device_number FROM personnel WHERE personnel_code = ?",
                                  {code});
        };
        add("1", "a", "b", "", "", "", "", false, mason, true, typed);
        QCOMPARE(stored_number("1"), stored);
        const qint64 id = id_of("1");
        // Puts a different number in between. Without it, an Edit that wrote nothing would leave
        // the value from Add and pass the check below.
        update(id, "1", "a", "b", "", "", "", "", false, mason, true, "99");
        QCOMPARE(stored_number("1"), QVariant("99"));
        update(id, "1", "a", "b", "", "", "", "", false, mason, true, typed);
        QCOMPARE(stored_number("1"), stored);
        QCOMPARE(optional_value(get_personnel_by_id(id)->device_number), stored);
    }

    // Edit without a device number leaves the stored one; with one, even an empty one, it
    // writes it.
    void update_keeps_the_device_number_unless_given()
    {
        add("1", "a", "b", "", "", "", "", false, mason, true);
        const qint64 id = id_of("1");
        QVERIFY(!get_personnel_by_id(id)->device_number);
        update(id, "1", "a", "b", "", "", "", "", false, mason, true, "0012");
        // All the other edits go through without a device number, which update() turns into Keep.
        update(id, "1b", "aa", "bb", "", "", "", "", true, welder, false);
        // Shows that the edit took place, so the number did not survive merely because nothing was
        // written.
        QCOMPARE(get_personnel_by_id(id)->personnel_code, QStringLiteral("1b"));
        QCOMPARE(optional_value(get_personnel_by_id(id)->device_number), QVariant("0012"));
        // A null text is still a given one, so this writes and clears the number.
        update(id, "1b", "aa", "bb", "", "", "", "", true, welder, false, QString());
        QVERIFY(!get_personnel_by_id(id)->device_number);
    }

    // Two persons never share a number; the failure names the column, so that a window can
    // tell it from a duplicate personnel code. Persons without a number do not collide.
    void duplicate_device_number_fails_naming_the_column_and_changes_nothing()
    {
        add("1", "a", "b", "", "", "", "", false, mason, true, "0012");
        // A lone space is trimmed to nothing and stored as null. SQLite's unique constraint lets
        // any number of nulls stand side by side, whereas two empty texts would collide.
        add("2", "c", "d", "", "", "", "", false, mason, true, " ");
        add("3", "e", "f", "", "", "", "", false, mason, true);
        // The same through Edit, so that persons 2 and 3 both end up without a number.
        update(id_of("3"), "3", "e", "f", "", "", "", "", false, mason, true, "");
        const auto before = table_rows(*folder, "personnel");

        // Collides only once trimmed: " 0012 " becomes the "0012" that person 1 holds.
        const QString added = database_failure(
            [&] { add("4", "g", "h", "", "", "", "", false, mason, true, " 0012 "); });
        QVERIFY2(added.contains("UNIQUE") && added.contains("personnel.device_number"),
                 qPrintable(added));
        const QString edited = database_failure(
            [&] { update(id_of("2"), "2", "c", "d", "", "", "", "", false, mason, true, "0012"); });
        // The message names the table and column, not the statement, so Add and Edit give the same
        // text.
        QCOMPARE(edited, added);
        // A duplicate personnel code names its own column.
        const QString code =
            database_failure([&] { add("1", "x", "y", "", "", "", "", false, mason, true, "77"); });
        // The number 77 is free, so the code is the only clash and the message must not mention
        // the device number.
        QVERIFY2(code.contains("UNIQUE") && code.contains("personnel.personnel_code") &&
                     !code.contains("device_number"),
                 qPrintable(code));
        // One comparison covers the three failed writes above.
        QCOMPARE(table_rows(*folder, "personnel"), before);
        // Another number, or one that differs only by its zeros, is a number of its own.
        add("5", "i", "j", "", "", "", "", false, mason, true, "12");
        // The three persons from the start and this one; "12" and "0012" are compared as texts and
        // so differ.
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 4);
    }

    void delete_leaves_what_refers_to_the_person()
    {
        // Person 1 is referred to in three ways below: by an attendance record, as a group's
        // supervisor and as a group's member.
        add("1", "a", "b", "", "", "", "", true, mason, true);
        add("2", "c", "d", "", "", "", "", false, mason, true);
        const qint64 id = id_of("1");
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (?, '2025-01-01', 'present')",
                        {id});
        folder->execute("INSERT INTO work_plans (plan_date) VALUES ('2025-01-01')");
        // The plan is the first row of its table, so its id is 1; the same holds for the group
        // used in the next insert.
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id)"
                        " VALUES (1, 1, ?)",
                        {id});
        folder->execute(
            "INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (1, ?)", {id});

        delete_personnel(id);
        QVERIFY(!get_personnel_by_id(id));
        // Person 2 is still there, so the delete took one row only.
        QCOMPARE(get_all_personnel().size(), 1);
        // The three kinds of rows keep the id of a person who no longer exists, so code that reads
        // them has to expect an id without a match in personnel.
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
        // With the table gone, every call below fails in the database itself, whatever its
        // arguments are.
        folder->execute("DROP TABLE personnel");
        const QString missing = QStringLiteral("no such table: personnel");
        // The text is compared whole, so a repository that reworded or wrapped it would fail. The
        // lambdas capture nothing and therefore use a literal 1 in place of the member mason.
        QCOMPARE(database_failure([] { add("1", "a", "b", "", "", "", "", false, 1, true); }),
                 missing);
        // A failed read must raise the error too; an empty list would look like a register without
        // persons.
        QCOMPARE(database_failure([] { get_all_personnel(); }), missing);
        QCOMPARE(database_failure([] { get_personnel_by_id(1); }), missing);
        QCOMPARE(database_failure([] { update(1, "1", "a", "b", "", "", "", "", false, 1, true); }),
                 missing);
        QCOMPARE(database_failure([] { delete_personnel(1); }), missing);
    }
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(PersonnelRepositoryTest)
#include "test_personnel_repository.moc"
