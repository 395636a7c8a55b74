/*
 * Qt Test cases for the daily work-plan window, which gathers groups of a supervisor, members,
 * areas and a description in a table and stores them as the plan of one date. Before each case a
 * fixed day of people, attendance and areas is inserted; helpers then fill the editing area with
 * simulated input, and others turn the table and the stored rows into text lines. The cases follow
 * a group from the candidate lists through the table into the database and back by reload,
 * including refused, failed and declined saves. Several also read the form's groups, editing_row
 * and group_number directly. The expected ids rest on the insertion order of the seed data.
 */
#include "calculations/app_clock.h"
#include "database/daily_work_report_repository.h"
#include "database/month_lock_repository.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/widget_actions.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/work_plan_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// The day the fixture is built with, as text for SQL. The Jalali date below names the same day for
// the date picker, so the two and the QDate in the constructor of the test class have to change
// together.
const QString kToday = QStringLiteral("2025-01-01");  // 1403/10/12
const JalaliDate kTodayJalali(1403, 10, 12);
const JalaliDate kEmptyDay(1403, 10, 13);  // nobody recorded

// Display texts: position, a dash, first and last name, with a fixed phrase for someone without a
// position, as for Sara. Sorted as text they run Sara, Ali, Reza, Hadi, but by family name Ali,
// Reza, Hadi, Sara. That difference lets the tests tell the two orders apart.
const QString kAli = QStringLiteral("بنا - Ali Ahmadi");
const QString kReza = QStringLiteral("بنا - Reza Bahrami");
const QString kHadi = QStringLiteral("جوشکار - Hadi Jafari");
const QString kSara = QStringLiteral("بدون سمت - Sara Karimi");

// Persons 1 to 7. Present today: Ali (supervisor), Reza, Sara (no position), Hadi (supervisor),
// and Nima, who is inactive. Omid is absent, Mina has no record.
void add_day(const TestProgramFolder& folder)
{
    // The positions get ids 1 and 2, and the people below 1 to 7, in the order written. The tests
    // use these numbers directly, so append new rows at the end.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 1), ('101', 'Reza', 'Bahrami', 1, 0, 1),"
                   " ('102', 'Sara', 'Karimi', 1, 0, NULL), ('103', 'Omid', 'Zand', 1, 1, 2),"
                   " ('104', 'Nima', 'Rostami', 0, 1, 2), ('105', 'Hadi', 'Jafari', 1, 1, 2),"
                   " ('106', 'Mina', 'Tehrani', 1, 0, 2)");
    // Ids 4 and 7 are left out: Omid gets an absent row below and Mina gets none. Id 5 is Nima,
    // whose presence must not be enough to offer him, since he is inactive.
    for (const int person : {1, 2, 3, 5, 6})
        folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                       " VALUES (?, ?, 'present')",
                       {person, kToday});
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                   " VALUES (4, ?, 'absent')",
                   {kToday});
    // B-Block becomes id 1 and A-Block id 2, against the alphabet, so a list sorted by name shows
    // the ids 2, 1 and cannot be mistaken for one sorted by id. Old yard is id 3 and inactive.
    folder.execute("INSERT INTO work_areas (area_name, is_active) VALUES ('B-Block', 1),"
                   " ('A-Block', 1), ('Old yard', 0)");
}

// The item data in display order, brought to one integer type. The expected lists are written with
// plain int literals, which QVariant compares by numeric value.
QVariantList ids(const QComboBox* combo)
{
    QVariantList list;
    for (int i = 0; i < combo->count(); ++i)
        list.append(combo->itemData(i).toLongLong());
    return list;
}

QStringList list_texts(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// Columns 0 to 4 of a table row, the line breaks of a cell shown as " / ".
QString row_text(const WorkPlanForm& form, int row)
{
    QStringList cells;
    // Stops before the operations column, whose cell holds a widget with buttons and no text to
    // compare.
    for (int column = 0; column < WorkPlanUI::kOperations; ++column) {
        const QTableWidgetItem* item =
            widget<QTableWidget>(form, "groups_table")->item(row, column);
        // A cell without an item shows as "?", so a missing item cannot pass for an empty text.
        cells.append(item ? item->text().replace(u'\n', QStringLiteral(" / "))
                          : QStringLiteral("?"));
    }
    return cells.join(QStringLiteral(" | "));
}

QStringList table_text(const WorkPlanForm& form)
{
    QStringList rows;
    for (int row = 0; row < widget<QTableWidget>(form, "groups_table")->rowCount(); ++row)
        rows.append(row_text(form, row));
    return rows;
}

// The ids of a group's members or areas, as the window will store them.
QVariantList entry_ids(const QList<WorkPlanForm::Entry>& entries)
{
    QVariantList list;
    for (const WorkPlanForm::Entry& entry : entries)
        list.append(entry.id);
    return list;
}

// A text that is not offered fails with that text in the message and leaves the combo as it was.
// The check returns from this helper only, so the test itself goes on.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Fills the editing area as a user would and presses the add (or save-edit) button.
void build_group(WorkPlanForm& form, const QString& supervisor, const QStringList& members,
                 const QStringList& areas, const QString& description)
{
    // With an empty supervisor the combo keeps its current entry.
    if (!supervisor.isEmpty())
        choose(widget<QComboBox>(form, "supervisor_combo"), supervisor);
    // Members and areas are added to what the lists already hold, since nothing is cleared first.
    // While a group is being edited, the given ones therefore come on top of those loaded with it.
    for (const QString& member : members) {
        choose(widget<QComboBox>(form, "member_combo"), member);
        click(widget<QPushButton>(form, "add_member_button"));
    }
    for (const QString& area : areas) {
        choose(widget<QComboBox>(form, "area_combo"), area);
        click(widget<QPushButton>(form, "add_area_button"));
    }
    // keyClicks inserts into the existing text, so the description left by an edit has to be
    // removed first.
    widget<QTextEdit>(form, "work_description")->clear();
    QTest::keyClicks(widget<QTextEdit>(form, "work_description"), description);
    // The same button adds a new group or saves the edit in progress, depending on whether a row
    // is being edited.
    click(widget<QPushButton>(form, "add_group_button"));
}

// The buttons of a row sit inside a cell widget. The result is null when the row has no such
// widget or the widget has no button of that name, and the two callers below check for that.
QPushButton* operation(const WorkPlanForm& form, int row, const char* name)
{
    QWidget* cell =
        widget<QTableWidget>(form, "groups_table")->cellWidget(row, WorkPlanUI::kOperations);
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// Loads the group of this table row into the editing area. The row itself stays unchanged until
// the edit is saved with the add button.
void edit_row(WorkPlanForm& form, int row)
{
    QPushButton* button = operation(form, row, "edit_button");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("ویرایش"));
    click(button);
}

// row is the present position in the table, not the group number. The rows below move up
// afterwards, so a test that deletes several rows has to allow for that or start from the bottom.
void delete_row(WorkPlanForm& form, int row)
{
    QPushButton* button = operation(form, row, "delete_button");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("حذف"));
    click(button);
}

// The stored plan of a date as an independent reader sees it: group number, supervisor,
// members and areas in row order, description.
QStringList stored_plan(const TestProgramFolder& folder, const QString& date = kToday)
{
    // Example: "3 | 6 | 3,1 | 1,2 | walls again" is group 3 under Hadi (6), with Sara (3) stored
    // before Ali (1) and B-Block (1) before A-Block (2). The inner selects are sorted by row id to
    // bring out the order of storing, and ifnull turns a group without members or areas into an
    // empty field.
    QStringList lines;
    for (const Row& row :
         folder.query("SELECT g.group_number, g.supervisor_id,"
                      " ifnull((SELECT group_concat(personnel_id) FROM (SELECT personnel_id FROM"
                      "  work_group_members WHERE work_group_id = g.id ORDER BY id)), ''),"
                      " ifnull((SELECT group_concat(work_area_id) FROM (SELECT work_area_id FROM"
                      "  work_group_areas WHERE work_group_id = g.id ORDER BY id)), ''),"
                      " g.work_description"
                      " FROM work_groups g JOIN work_plans p ON p.id = g.work_plan_id"
                      " WHERE p.plan_date = ? ORDER BY g.id",
                      {date})) {
        lines.append(field_texts(row).join(QStringLiteral(" | ")));
    }
    return lines;
}

}  // namespace

class WorkPlanFormTest : public TestFixture
{
    Q_OBJECT

public:
    // Must be the day of kToday: the form opens on the current date, and add_day records the
    // attendance for kToday. On another day the candidate lists would start empty.
    WorkPlanFormTest() : TestFixture(QDate(2025, 1, 1)) {}

private:
    // Three groups: 1 Ali with Reza, 2 Hadi with Ali, 3 Ali with Hadi.
    void add_three_groups(WorkPlanForm& form)
    {
        // Reza, Ali and Hadi are used up as members one after the other, which leaves Sara as the
        // last candidate. Being a supervisor does not take anyone out of either list: Ali leads
        // groups 1 and 3 and is also a member of group 2.
        build_group(form, kAli, {kReza}, {"A-Block"}, "one");
        build_group(form, kHadi, {kAli}, {"B-Block"}, "two");
        build_group(form, kAli, {kHadi}, {"A-Block", "B-Block"}, "three");
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 3);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The fixture's own init has
    // to run first, because add_day writes into the database folder that the fixture provides.
    void init()
    {
        TestFixture::init();
        add_day(*folder);
    }

    void offers_the_present_people_and_the_active_areas()
    {
        WorkPlanForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("پلن کاری روزانه"));
        QCOMPARE(form.size(), QSize(900, 600));
        QCOMPARE(form.get_plan_date(), kToday);
        // Supervisors must be present, active and marked as such. Omid fails the first condition,
        // Nima the second, and Reza and Sara the third.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "supervisor_combo")),
                 QStringList({kAli, kHadi}));
        QCOMPARE(ids(widget<QComboBox>(form, "supervisor_combo")), QVariantList({1, 6}));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi, kSara}));
        // Loaded candidates are in order of family name: Ahmadi, Bahrami, Jafari, Karimi, hence
        // the ids 1, 2, 6, 3.
        QCOMPARE(ids(widget<QComboBox>(form, "member_combo")), QVariantList({1, 2, 6, 3}));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "area_combo")),
                 QStringList({"A-Block", "B-Block"}));
        QCOMPARE(ids(widget<QComboBox>(form, "area_combo")), QVariantList({2, 1}));
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 0);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("0 نفر"));
        QCOMPARE(widget<QPushButton>(form, "add_group_button")->text(),
                 QStringLiteral("افزودن گروه"));
        QStringList headers;
        for (int column = 0; column < WorkPlanUI::kColumnCount; ++column)
            headers.append(
                widget<QTableWidget>(form, "groups_table")->horizontalHeaderItem(column)->text());
        QCOMPARE(headers,
                 QStringList({"گروه", "سرپرست", "اعضا", "ناحیههای فعالیت", "شرح کار", "عملیات"}));
        QVERIFY(recorder->empty());
    }

    // Four clicks, each getting one check further than the one before: supervisor, members, areas,
    // description. A click that fails reports its first problem and stops, so four clicks give
    // exactly four messages, in the order of the checks.
    void add_group_checks_in_order()
    {
        WorkPlanForm form;
        form.show();
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kEmptyDay));
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->count(), 0);
        QCOMPARE(widget<QComboBox>(form, "member_combo")->count(), 0);
        // On this day nobody can be chosen, and members, areas and description are missing too.
        // That the supervisor is asked for shows which check comes first.
        click(widget<QPushButton>(form, "add_group_button"));

        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        click(widget<QPushButton>(form, "add_group_button"));  // Ali is chosen, nobody added yet
        choose(widget<QComboBox>(form, "member_combo"), kSara);
        click(widget<QPushButton>(form, "add_member_button"));
        click(widget<QPushButton>(form, "add_group_button"));
        choose(widget<QComboBox>(form, "area_combo"), "B-Block");
        click(widget<QPushButton>(form, "add_area_button"));
        // White space alone counts as no description. It stays in the editor, the next text is
        // typed behind it, and the stored result is trimmed to "pour slab".
        QTest::keyClicks(widget<QTextEdit>(form, "work_description"), " \t ");
        click(widget<QPushButton>(form, "add_group_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"warning | خطا | لطفاً سرپرست را انتخاب کنید.",
                              "warning | خطا | حداقل یک عضو برای گروه انتخاب کنید.",
                              "warning | خطا | حداقل یک ناحیه انتخاب کنید.",
                              "warning | خطا | شرح کار را وارد کنید."}));
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 0);

        QTest::keyClicks(widget<QTextEdit>(form, "work_description"), "pour slab  ");
        click(widget<QPushButton>(form, "add_group_button"));
        QCOMPARE(recorder->messages.size(), 4);
        QCOMPARE(table_text(form),
                 QStringList({"1 | " + kAli + " | " + kSara + " | B-Block | pour slab"}));
        QCOMPARE(form.groups.at(0).supervisor.id, 1);
        // The ids must match the people and areas picked by text: Sara is person 3 and B-Block is
        // area 1.
        QCOMPARE(entry_ids(form.groups.at(0).members), QVariantList({3}));
        QCOMPARE(entry_ids(form.groups.at(0).areas), QVariantList({1}));
        // The editing area is empty again; Sara is no longer a candidate.
        QVERIFY(widget<QListWidget>(form, "members_list")->count() == 0 &&
                widget<QListWidget>(form, "areas_list")->count() == 0);
        QCOMPARE(form.description_text(), QString());
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi}));
        // Ali as supervisor and Sara as member make two.
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("2 نفر"));
    }

    // Follows the editing area on its own, without adding a group: how candidates move between the
    // combo and the list, and what removing, reloading and clearing do to each of them.
    void editing_area_lists()
    {
        WorkPlanForm form;
        form.show();
        // Adding takes the person out of the candidates and selects the first one left.
        choose(widget<QComboBox>(form, "member_combo"), kHadi);
        click(widget<QPushButton>(form, "add_member_button"));
        QCOMPARE(widget<QComboBox>(form, "member_combo")->currentText(), kAli);
        choose(widget<QComboBox>(form, "member_combo"), kReza);
        click(widget<QPushButton>(form, "add_member_button"));
        QCOMPARE(list_texts(widget<QListWidget>(form, "members_list")),
                 QStringList({kHadi, kReza}));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")), QStringList({kAli, kSara}));

        // Removing with nothing current does nothing; removing Hadi returns him and sorts
        // the candidates by display text.
        click(widget<QPushButton>(form, "remove_member_button"));
        // Both members are still listed, since the removal needs a current row.
        QCOMPARE(widget<QListWidget>(form, "members_list")->count(), 2);
        widget<QListWidget>(form, "members_list")->setCurrentRow(0);
        click(widget<QPushButton>(form, "remove_member_button"));
        QCOMPARE(list_texts(widget<QListWidget>(form, "members_list")), QStringList({kReza}));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kSara, kAli, kHadi}));
        // Text order now puts Sara first, where loading had sorted by family name. Reza (2) is
        // missing because he is still in the members list.
        QCOMPARE(ids(widget<QComboBox>(form, "member_combo")), QVariantList({3, 1, 6}));

        // An area is listed once and stays a candidate.
        choose(widget<QComboBox>(form, "area_combo"), "A-Block");
        click(widget<QPushButton>(form, "add_area_button"));
        // The combo still shows A-Block after the first click, so this one tries to add the same
        // area again.
        click(widget<QPushButton>(form, "add_area_button"));
        choose(widget<QComboBox>(form, "area_combo"), "B-Block");
        click(widget<QPushButton>(form, "add_area_button"));
        QCOMPARE(list_texts(widget<QListWidget>(form, "areas_list")),
                 QStringList({"A-Block", "B-Block"}));
        QCOMPARE(widget<QComboBox>(form, "area_combo")->count(), 2);
        widget<QListWidget>(form, "areas_list")->setCurrentRow(0);
        click(widget<QPushButton>(form, "remove_area_button"));
        QCOMPARE(list_texts(widget<QListWidget>(form, "areas_list")), QStringList({"B-Block"}));

        // Reloaded candidates offer Reza again; he is still listed once.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        // Picking the date that is already shown is enough to reload. The reload does not leave
        // out people in the editing list, which is why adding has to check for someone listed
        // already.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi, kSara}));
        choose(widget<QComboBox>(form, "member_combo"), kReza);
        click(widget<QPushButton>(form, "add_member_button"));
        QCOMPARE(list_texts(widget<QListWidget>(form, "members_list")), QStringList({kReza}));

        // Clearing drops the chosen people from the candidates until they are loaded again.
        choose(widget<QComboBox>(form, "member_combo"), kSara);
        click(widget<QPushButton>(form, "add_member_button"));
        click(widget<QPushButton>(form, "clear_group_button"));
        QVERIFY(widget<QListWidget>(form, "members_list")->count() == 0 &&
                widget<QListWidget>(form, "areas_list")->count() == 0);
        // Sara was taken out of the combo when she was added, and Clear does not put her back.
        // Reza is still offered, because the attempt to add him a second time changed nothing, in
        // the list or in the combo.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi}));
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi, kSara}));
        QVERIFY(recorder->empty());
    }

    // A group keeps its number for as long as it is in the table, and the number of a deleted
    // group is not handed out again.
    void numbers_are_kept_and_never_reused()
    {
        WorkPlanForm form;
        form.show();
        add_three_groups(form);
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")), QStringList({kSara}));

        // Row 1 holds group 2, with Ali as its member. Deleting it leaves the numbers 1 and 3 with
        // a gap between them.
        delete_row(form, 1);
        QCOMPARE(table_text(form),
                 QStringList({"1 | " + kAli + " | " + kReza + " | A-Block | one",
                              "3 | " + kAli + " | " + kHadi + " | A-Block / B-Block | three"}));
        // Ali is a candidate again, and the candidates are in display-text order.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")), QStringList({kSara, kAli}));

        // The third row gets number 4: numbers 1 to 3 have been given out, although just two
        // groups are left in the table.
        build_group(form, kHadi, {kAli}, {"B-Block"}, "four");
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->item(2, 0)->text(),
                 QStringLiteral("4"));

        // Row 1 now holds group 3, since group 2 above it is gone.
        edit_row(form, 1);
        QCOMPARE(form.editing_row, std::optional<int>(1));
        QCOMPARE(widget<QPushButton>(form, "add_group_button")->text(),
                 QStringLiteral("ذخیره ویرایش"));
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentText(), kAli);
        QCOMPARE(list_texts(widget<QListWidget>(form, "members_list")), QStringList({kHadi}));
        QCOMPARE(list_texts(widget<QListWidget>(form, "areas_list")),
                 QStringList({"A-Block", "B-Block"}));
        QCOMPARE(form.description_text(), QStringLiteral("three"));
        choose(widget<QComboBox>(form, "member_combo"), kSara);
        click(widget<QPushButton>(form, "add_member_button"));
        widget<QListWidget>(form, "areas_list")->setCurrentRow(0);
        click(widget<QPushButton>(form, "remove_area_button"));
        // Empty lists are passed because the editing area already holds Hadi and Sara and, after
        // the removal, B-Block. Just the supervisor and the description change here before the
        // edit is saved.
        build_group(form, kHadi, {}, {}, "three, changed");
        QCOMPARE(row_text(form, 1),
                 "3 | " + kHadi + " | " + kHadi + " / " + kSara + " | B-Block | three, changed");
        // Hadi (6) came with the group and Sara (3) was added afterwards, so the order is that of
        // adding.
        QCOMPARE(entry_ids(form.groups.at(1).members), QVariantList({6, 3}));
        QCOMPARE(form.editing_row, std::nullopt);
        QCOMPARE(widget<QPushButton>(form, "add_group_button")->text(),
                 QStringLiteral("افزودن گروه"));
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 3);
        // Numbers 1 to 4 are used, so the next is 5. Saving the edit did not take a number.
        QCOMPARE(form.group_number, 5);
        QVERIFY(recorder->empty());
    }

    // Rows count from 0 and group numbers from 1: row 1 holds group 2 at the start.
    void deleting_while_editing_data()
    {
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("after");
        // Group numbers and descriptions after the edit is saved as "edited" (or, when the
        // edit was cancelled, after a new group "new" is added).
        QTest::newRow("the edited group") << 1 << 1 << QStringList({"1 one", "3 three", "4 new"});
        // The edited group 3 moves from row 2 to row 1 when row 0 goes. editing_row has to move
        // with it, or the save would aim at a row that is no longer there.
        QTest::newRow("a group above it") << 2 << 0 << QStringList({"2 two", "3 edited"});
        // Row 0 stays in place when row 2 goes, so here editing_row must not move.
        QTest::newRow("a group below it") << 0 << 2 << QStringList({"1 edited", "2 two"});
    }

    void deleting_while_editing()
    {
        QFETCH(int, edited);
        QFETCH(int, deleted);
        QFETCH(QStringList, after);
        WorkPlanForm form;
        form.show();
        add_three_groups(form);
        edit_row(form, edited);
        delete_row(form, deleted);
        if (edited == deleted) {
            // The edit is cancelled, the editing area emptied.
            QCOMPARE(form.editing_row, std::nullopt);
            QCOMPARE(widget<QPushButton>(form, "add_group_button")->text(),
                     QStringLiteral("افزودن گروه"));
            QCOMPARE(widget<QListWidget>(form, "members_list")->count(), 0);
            QCOMPARE(form.description_text(), QString());
            // The save button is back to adding, so this becomes a new group, with number 4, and
            // not a change to one of the remaining rows.
            build_group(form, kHadi, {kSara}, {"A-Block"}, "new");
        } else {
            QCOMPARE(widget<QPushButton>(form, "add_group_button")->text(),
                     QStringLiteral("ذخیره ویرایش"));
            // Only the description is changed, so the final list shows which group the save was
            // written to.
            widget<QTextEdit>(form, "work_description")->setPlainText("edited");
            click(widget<QPushButton>(form, "add_group_button"));
        }
        QStringList numbers_and_texts;
        for (int row = 0; row < widget<QTableWidget>(form, "groups_table")->rowCount(); ++row)
            numbers_and_texts.append(
                widget<QTableWidget>(form, "groups_table")->item(row, 0)->text() + u' ' +
                widget<QTableWidget>(form, "groups_table")->item(row, 4)->text());
        QCOMPARE(numbers_and_texts, after);
        QCOMPARE(form.editing_row, std::nullopt);
        QVERIFY(recorder->empty());
    }

    // The label adds the number of different supervisors to the number of member entries over all
    // groups, and it follows the table, not the editing area.
    void count_rules()
    {
        WorkPlanForm form;
        form.show();
        QLabel* count = widget<QLabel>(form, "active_personnel_label");
        // One supervisor (Ali) plus two members (Ali, Reza) gives 3.
        build_group(form, kAli, {kAli, kReza}, {"A-Block"}, "a");
        QCOMPARE(count->text(), QStringLiteral("3 نفر"));  // Ali counts as supervisor and member
        // Still one supervisor, now with three member entries in two groups: 1 + 3 = 4.
        build_group(form, kAli, {kHadi}, {"A-Block"}, "b");
        QCOMPARE(count->text(), QStringLiteral("4 نفر"));  // a supervisor of two groups once

        // A date change reloads the candidates and leaves the count; people of unsaved rows
        // can be chosen again, and a member of two groups counts twice.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        QCOMPARE(count->text(), QStringLiteral("4 نفر"));
        // Supervisors are now Ali and Hadi, and the member entries are Ali, Reza, Hadi and Reza
        // again: 2 + 4 = 6.
        build_group(form, kHadi, {kReza}, {"B-Block"}, "c");
        QCOMPARE(count->text(), QStringLiteral("6 نفر"));
        // Group a goes with two member entries, while Ali stays a supervisor through group b: 2 +
        // 2 = 4.
        delete_row(form, 0);
        QCOMPARE(count->text(), QStringLiteral("4 نفر"));
        QVERIFY(recorder->empty());
    }

    void save_shows_the_plan_as_stored()
    {
        WorkPlanForm form;
        form.show();
        // An empty table is refused with a warning before anything is stored.
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder), QStringList({"warning | خطا | حداقل یک گروه ایجاد کنید."}));
        recorder->clear();

        build_group(form, kHadi, {kSara, kAli}, {"B-Block", "A-Block"}, "walls");
        build_group(form, kAli, {kReza}, {"A-Block"}, "floor");
        // Takes away group 1 and makes Sara and Ali candidates again, so that the next group can
        // use them.
        delete_row(form, 0);
        // Receives number 3, as 1 is not reused. Members and areas are given against their sorted
        // order, which lets the checks below tell the order of entry from the order after a
        // reload.
        build_group(form, kHadi, {kSara, kAli}, {"B-Block", "A-Block"}, "walls again");
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
        // Stored in the order of entry: Sara (3) before Ali (1), and B-Block (1) before A-Block
        // (2).
        QCOMPARE(stored_plan(*folder),
                 QStringList({"2 | 1 | 2 | 2 | floor", "3 | 6 | 3,1 | 1,2 | walls again"}));
        // Reloaded: members by family name, areas by name, numbering above the highest.
        QCOMPARE(table_text(form),
                 QStringList({"2 | " + kAli + " | " + kReza + " | A-Block | floor",
                              "3 | " + kHadi + " | " + kAli + " / " + kSara +
                                  " | A-Block / B-Block | walls again"}));
        // After the reload Ahmadi comes before Karimi, hence 1, 3, and A-Block before B-Block,
        // hence 2, 1.
        QCOMPARE(entry_ids(form.groups.at(1).members), QVariantList({1, 3}));
        QCOMPARE(entry_ids(form.groups.at(1).areas), QVariantList({2, 1}));
        QCOMPARE(form.group_number, 4);
        // Two supervisors and three member entries.
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("5 نفر"));
        // Members of the stored plan are not offered again. Hadi remains because he supervises a
        // group but is a member of none.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")), QStringList({kHadi}));

        // Hadi is no longer present: shown by his id. Editing that group asks for a
        // supervisor instead of giving it whoever the list shows.
        folder->execute("UPDATE attendance SET status = 'absent' WHERE personnel_id = 6");
        recorder->clear();
        click(widget<QPushButton>(form, "refresh_button"));
        QVERIFY(recorder->empty());
        // The plan keeps the id 6 even though the name can no longer be taken from the people
        // present, so the cell shows a text made from the number.
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->item(1, 1)->text(),
                 QStringLiteral("پرسنل شماره 6"));
        edit_row(form, 1);
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentIndex(), -1);
        click(widget<QPushButton>(form, "add_group_button"));
        QCOMPARE(said(*recorder), QStringList({"warning | خطا | لطفاً سرپرست را انتخاب کنید."}));
        // The refused edit has not touched the group behind the table row.
        QCOMPARE(form.groups.at(1).supervisor.id, 6);

        // Saving again replaces the plan with equal content.
        click(widget<QPushButton>(form, "clear_group_button"));
        click(widget<QPushButton>(form, "save_button"));
        // The save wrote the table as reloaded, so the ids now stand as 1,3 and 2,1 where the
        // first save had 3,1 and 1,2. The members and areas are the same, only their row order
        // differs.
        QCOMPARE(stored_plan(*folder),
                 QStringList({"2 | 1 | 2 | 2 | floor", "3 | 6 | 1,3 | 2,1 | walls again"}));
        // The date still has a single plan row; repeated saves do not pile up plans.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_plans").toInt(), 1);
    }

    void opening_on_a_planned_date_loads_on_request()
    {
        // The first plan and the first group in empty tables get id 1, and the inserts below rely
        // on that.
        folder->execute("INSERT INTO work_plans (plan_date) VALUES (?)", {kToday});
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id,"
                        " work_description) VALUES (1, 7, 1, 'stored')");
        folder->execute("INSERT INTO work_group_members (work_group_id, personnel_id)"
                        " VALUES (1, 2), (1, 3)");
        // Area 3 is Old yard, which is inactive. It is not offered for new groups, but a stored
        // group has to show it by name.
        folder->execute("INSERT INTO work_group_areas (work_group_id, work_area_id) VALUES (1, 3)");
        WorkPlanForm form;
        // The stored members are not offered; the stored supervisor still is.
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 0);
        // Reza and Sara belong to the stored group and are held back even though its row is not in
        // the table yet. This keeps them from being planned a second time by someone who has not
        // loaded the plan.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")), QStringList({kAli, kHadi}));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "supervisor_combo")),
                 QStringList({kAli, kHadi}));

        click(widget<QPushButton>(form, "refresh_button"));
        QVERIFY(recorder->empty());
        QCOMPARE(table_text(form), QStringList({"7 | " + kAli + " | " + kReza + " / " + kSara +
                                                " | Old yard | stored"}));
        // One above the highest stored number, 7, and not one above the number of rows.
        QCOMPARE(form.group_number, 8);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("3 نفر"));
    }

    // Refresh drops unsaved groups without asking; the single dialog says that nothing is stored
    // for this date. Numbering, count, candidates and the edit in progress all go back to the
    // state of a newly opened window.
    void reload_of_a_date_without_plan()
    {
        WorkPlanForm form;
        form.show();
        build_group(form, kAli, {kReza}, {"A-Block"}, "a");
        build_group(form, kAli, {kSara}, {"A-Block"}, "b");
        edit_row(form, 0);
        click(widget<QPushButton>(form, "refresh_button"));
        QCOMPARE(said(*recorder), QStringList({"information | بازخوانی | برای این تاریخ پلن کاری"
                                               " ذخیره نشده است."}));
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 0);
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("0 نفر"));
        QCOMPARE(form.group_number, 1);
        QCOMPARE(form.editing_row, std::nullopt);
        QCOMPARE(widget<QListWidget>(form, "members_list")->count(), 0);
        // The members of the dropped groups are candidates again, in order of family name.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "member_combo")),
                 QStringList({kAli, kReza, kHadi, kSara}));
    }

    void failed_save_keeps_the_table_and_the_stored_plan()
    {
        WorkPlanForm form;
        form.show();
        build_group(form, kAli, {kReza}, {"A-Block"}, "first");
        click(widget<QPushButton>(form, "save_button"));
        const QStringList stored = stored_plan(*folder);
        // Accepts A-Block (2) of the first group and refuses B-Block (1) of the second, so the
        // save fails partway through the plan. The stored plan can then stay equal only if what
        // was already written is rolled back.
        folder->execute("CREATE TRIGGER refuse BEFORE INSERT ON work_group_areas"
                        " WHEN NEW.work_area_id = 1"
                        " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        build_group(form, kHadi, {kSara}, {"B-Block"}, "second");
        const QStringList table = table_text(form);
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        // The text raised by the trigger is passed on to the user behind the form's own sentence.
        QCOMPARE(
            said(*recorder),
            QStringList({"critical | خطا در ذخیره | ذخیره پلن انجام نشد.\n\nrefused by test"}));
        // The group that could not be stored is still in the table, so the user can try again
        // without entering it anew.
        QCOMPARE(table_text(form), table);
        QCOMPARE(stored_plan(*folder), stored);
    }

    // A plan of a closed month is not replaced: the refusal is a warning under the title of the
    // window's other save warnings, and the table stays as the user left it.
    void a_closed_month_refuses_the_save_and_keeps_the_table()
    {
        WorkPlanForm form;
        form.show();
        build_group(form, kAli, {kReza}, {"A-Block"}, "first");
        click(widget<QPushButton>(form, "save_button"));
        const QStringList stored = stored_plan(*folder);
        // The month runs from 2024-12-21 to 2025-01-19 and so contains kToday. It is closed after
        // the first save, because that save needs it open.
        month_lock_repository::close_month({1403, 10, QStringLiteral("دی 1403"),
                                            QStringLiteral("2024-12-21"),
                                            QStringLiteral("2025-01-19")});
        // Makes the table differ from the stored plan, so that both comparisons at the end could
        // notice a mix-up between the two.
        build_group(form, kHadi, {kSara}, {"B-Block"}, "second");
        const QStringList table = table_text(form);
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));
        expect_one_message(
            *recorder, dialogs::Kind::Warning, QStringLiteral("خطا"),
            QStringLiteral("ماه دی 1403 بسته شده است. برای تغییر، ابتدا آن را باز کنید."));
        QCOMPARE(table_text(form), table);
        QCOMPARE(stored_plan(*folder), stored);
    }

    // The table saved onto a day whose stored plan it was not loaded from: carried there by a
    // date change, or built on a day opened with a plan that was never loaded. The user is
    // asked first, No being the default; No saves nothing.
    void saving_over_another_stored_plan_asks_first_data()
    {
        QTest::addColumn<bool>("carried");
        QTest::addColumn<bool>("answer");
        QTest::newRow("carried, yes") << true << true;
        QTest::newRow("carried, no") << true << false;
        QTest::newRow("not loaded, yes") << false << true;
        QTest::newRow("not loaded, no") << false << false;
    }
    void saving_over_another_stored_plan_asks_first()
    {
        QFETCH(bool, carried);
        QFETCH(bool, answer);
        // In the carried case the stored plan lies on the following day, which is kEmptyDay in the
        // Jalali calendar. Otherwise it lies on the day the form opens with.
        const QString target = carried ? QStringLiteral("2025-01-02") : kToday;
        folder->execute("INSERT INTO work_plans (plan_date) VALUES (?)", {target});
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id,"
                        " work_description) VALUES (1, 5, 6, 'stored')");
        folder->execute(
            "INSERT INTO work_group_members (work_group_id, personnel_id) VALUES (1, 3)");
        folder->execute("INSERT INTO work_group_areas (work_group_id, work_area_id) VALUES (1, 1)");
        const QStringList stored = stored_plan(*folder, target);
        // The form opens without loading a stored plan into the table, which is what makes the
        // "not loaded" case possible at all.
        WorkPlanForm form;
        form.show();
        build_group(form, kAli, {kReza}, {"A-Block"}, "new");
        // A date change reloads the candidates and leaves the table alone. The group therefore
        // travels along, although neither Ali nor Reza is recorded as present on the new day.
        if (carried)
            QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kEmptyDay));
        QCOMPARE(form.get_plan_date(), target);

        recorder->answers = {answer};
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(recorder->messages.first().title, QStringLiteral("ذخیره پلن"));
        QCOMPARE(recorder->messages.first().text,
                 QStringLiteral("برای این تاریخ پلن کاری ثبت شده است. پلن جدید جایگزین آن شود؟"));
        QCOMPARE(kind_name(recorder->messages.first().kind), kind_name(dialogs::Kind::Question));
        // With No as the default, pressing Enter without reading does not replace the plan.
        QVERIFY(recorder->messages.first().default_button == dialogs::Default::No);
        if (answer) {
            QCOMPARE(said(*recorder).mid(1),
                     QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
            // The group carries number 1 from this form, while the replaced one had number 5, so
            // nothing of the former plan is left.
            QCOMPARE(stored_plan(*folder, target), QStringList({"1 | 1 | 2 | 2 | new"}));
        } else {
            QCOMPARE(recorder->messages.size(), 1);
            // After No the question is the only message and the former plan is untouched.
            QCOMPARE(stored_plan(*folder, target), stored);
            QCOMPARE(table_text(form),
                     QStringList({"1 | " + kAli + " | " + kReza + " | A-Block | new"}));
        }
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_plans").toInt(), 1);

        // Once saved (or loaded), the table is that day's plan: saving it again asks nothing.
        recorder->clear();
        // With nothing queued, a question that should not come would be declined and would stand
        // in the list of messages.
        recorder->answers.clear();
        // After No the table is still not the plan of this day, so it has to be loaded first. That
        // drops the unsaved group and ties the table to the stored plan.
        if (!answer)
            click(widget<QPushButton>(form, "refresh_button"));
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
    }

    // A date change while a group is edited keeps the group's supervisor, or leaves none
    // chosen when the new date does not offer them.
    // Saving a plan that drops groups with an end-of-day report asks first; No saves nothing,
    // Yes deletes exactly those groups' report rows, and the rest of the report follows the
    // new plan.
    void dropping_reported_groups_asks_first()
    {
        WorkPlanForm form;
        add_three_groups(form);
        click(widget<QPushButton>(form, "save_button"));
        QList<daily_work_report_repository::GroupRecord> rows;
        // The ids are read back because the save assigned them. The status text carries the group
        // number, so that a report row can still be matched to its group after the plan has been
        // stored again.
        for (const Row& group :
             folder->query("SELECT id, group_number FROM work_groups ORDER BY id")) {
            daily_work_report_repository::GroupRecord row;
            row.work_group_id = group.value(0).toLongLong();
            row.status = QStringLiteral("reported ") + group.value(1).toString();
            rows.append(row);
        }
        daily_work_report_repository::save_full_daily_report(
            folder->scalar("SELECT id FROM work_plans").toLongLong(), kToday, "day", rows);
        // Puts the number of the group a report row points to beside the number written into its
        // status. "2 reported 2" means that the row still belongs to the group it was written for.
        const auto report = [this] {
            QStringList lines;
            for (const Row& row :
                 folder->query("SELECT w.group_number, g.status FROM daily_work_report_groups g"
                               " JOIN work_groups w ON w.id = g.work_group_id ORDER BY g.id"))
                lines.append(field_texts(row).join(u' '));
            return lines;
        };

        // Deleted from the bottom up, so that row 0 still is group 1 at the second call. Group 2
        // is left, and the new group becomes number 4.
        delete_row(form, 2);
        delete_row(form, 0);
        build_group(form, kAli, {kSara}, {"B-Block"}, "four");
        const QStringList plan_before = stored_plan(*folder);
        recorder->clear();
        click(widget<QPushButton>(form, "save_button"));  // unanswered: No
        const QString question = QStringLiteral(
            "question | ذخیره پلن | برای گروه(های) 1، 3 این "
            "تاریخ گزارش کار ثبت شده است. با ذخیره این"
            " پلن، گزارش آن گروه‌ها حذف می‌شود. ادامه "
            "می‌دهید؟");
        // The question names groups 1 and 3, the reported ones missing from the table. Group 2
        // stays and group 4 has no report, so neither is mentioned.
        QCOMPARE(said(*recorder), QStringList({question}));
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QCOMPARE(stored_plan(*folder), plan_before);
        // Declining keeps the report complete as well as the plan.
        QCOMPARE(report(), QStringList({"1 reported 1", "2 reported 2", "3 reported 3"}));

        recorder->clear();
        recorder->answers = {true};
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(
            said(*recorder),
            QStringList({question, "information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
        QCOMPARE(stored_plan(*folder),
                 QStringList({"2 | 6 | 1 | 1 | two", "4 | 1 | 3 | 1 | four"}));
        // The rows of groups 1 and 3 are gone, and the remaining one is attached to group 2 of the
        // plan as it is stored now.
        QCOMPARE(report(), QStringList({"2 reported 2"}));
        // The report as a whole must point to the plan that exists after the save. The two ids are
        // compared with each other, so it does not matter which id the plan has.
        QCOMPARE(folder->scalar("SELECT work_plan_id FROM daily_work_reports"),
                 folder->scalar("SELECT id FROM work_plans"));

        // Nothing reported is dropped: no question.
        recorder->clear();
        // The dropped groups and their reports went with the previous save, so the table now
        // contains each group that has a report.
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
        QCOMPARE(report(), QStringList({"2 reported 2"}));
    }

    // Moves an edited group through three dates: one that offers its supervisor, one that does
    // not, and back. A wrong fallback would hand the group to someone the user did not pick.
    void a_date_change_keeps_the_edited_groups_supervisor()
    {
        // Only Ali is present the day after tomorrow.
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (1, '2025-01-03', 'present')");
        WorkPlanForm form;
        form.show();
        build_group(form, kHadi, {kReza}, {"A-Block"}, "walls");
        edit_row(form, 0);
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentText(), kHadi);
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentText(), kHadi);
        // 1403/10/14 is 2025-01-03, the day of the attendance row inserted above. Hadi is not
        // offered there.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), JalaliDate(1403, 10, 14)));
        QCOMPARE(combo_texts(widget<QComboBox>(form, "supervisor_combo")), QStringList({kAli}));
        // No entry is current, although Ali is in the list and could have been preselected.
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentIndex(), -1);
        // Hadi comes back although the combo had no choice in between, so the wanted supervisor is
        // remembered with the edit and not taken from the previous entry of the combo.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        QCOMPARE(widget<QComboBox>(form, "supervisor_combo")->currentText(), kHadi);
        click(widget<QPushButton>(form, "add_group_button"));
        QCOMPARE(row_text(form, 0), "1 | " + kHadi + " | " + kReza + " | A-Block | walls");
        QVERIFY(recorder->empty());
    }

    // A stored group whose supervisor, one member and one area were deleted since: the window
    // shows them by their ids, and a reload and save stores the plan as it was.
    void records_gone_since_the_plan_was_stored_are_kept()
    {
        // Gets id 4, after the three areas of add_day, and is deleted again below.
        folder->execute("INSERT INTO work_areas (area_name) VALUES ('C-Block')");
        folder->execute("INSERT INTO work_plans (plan_date) VALUES (?)", {kToday});
        folder->execute("INSERT INTO work_groups (work_plan_id, group_number, supervisor_id,"
                        " work_description) VALUES (1, 1, 1, 'kept'), (1, 2, 4, 'orphaned')");
        // The rows are inserted in the order in which the window will list them: 7 before 3 here,
        // and area 4 before 2 below. A save writes the listed order back, and the comparison at
        // the end is made on whole lines.
        folder->execute("INSERT INTO work_group_members (work_group_id, personnel_id)"
                        " VALUES (1, 2), (2, 7), (2, 3)");
        folder->execute("INSERT INTO work_group_areas (work_group_id, work_area_id)"
                        " VALUES (1, 1), (2, 4), (2, 2)");
        folder->execute("DELETE FROM personnel WHERE id IN (4, 7)");
        folder->execute("DELETE FROM work_areas WHERE id = 4");
        // Read after the deletions, so it shows the ids of the missing people and the missing area
        // still standing in the group rows.
        const QStringList stored = stored_plan(*folder);
        WorkPlanForm form;
        form.show();
        click(widget<QPushButton>(form, "refresh_button"));
        QCOMPARE(table_text(form), QStringList({"1 | " + kAli + " | " + kReza + " | B-Block | kept",
                                                "2 | پرسنل شماره 4 | پرسنل شماره 7 / " + kSara +
                                                    " | ناحیه شماره 4 / A-Block | orphaned"}));
        // Supervisors 1 and 4 plus the member entries 2, 7 and 3 make five. People who no longer
        // exist are still counted.
        QCOMPARE(widget<QLabel>(form, "active_personnel_label")->text(), QStringLiteral("5 نفر"));

        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(said(*recorder),
                 QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد."}));
        QCOMPARE(stored_plan(*folder), stored);
        QCOMPARE(widget<QTableWidget>(form, "groups_table")->rowCount(), 2);
    }

    void load_failures_are_reported()
    {
        WorkPlanForm form;
        form.show();
        build_group(form, kAli, {kReza}, {"A-Block"}, "kept");
        // Attendance is needed to find out who is present, but not to write a plan. That lets the
        // save succeed and the reload behind it fail.
        folder->execute("DROP TABLE attendance");

        // The plan is stored even though the reload after it fails; that is not a failed save.
        click(widget<QPushButton>(form, "save_button"));
        const QString failure = QStringLiteral("\n\nno such table: attendance");
        QCOMPARE(
            said(*recorder),
            QStringList({"information | ذخیره موفق | پلن کاری با موفقیت ذخیره شد.",
                         "critical | خطا | پلن ذخیره شد، اما بازخوانی آن انجام نشد." + failure}));
        QCOMPARE(stored_plan(*folder), QStringList({"1 | 1 | 2 | 2 | kept"}));

        recorder->clear();
        // The date change and the refresh each report the failure under a sentence of their own,
        // which gives the two messages expected below.
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "plan_date"), kTodayJalali));
        click(widget<QPushButton>(form, "refresh_button"));
        QCOMPARE(
            said(*recorder),
            QStringList({"critical | خطا | بارگذاری پرسنل حاضر در این تاریخ انجام نشد." + failure,
                         "critical | خطا | بازخوانی پلن انجام نشد." + failure}));

        // A window opened now shows the failure and stops loading where it failed.
        recorder->clear();
        // Not shown, so the failure is reported while the window is being constructed.
        WorkPlanForm later;
        QCOMPARE(
            said(*recorder),
            QStringList({"critical | خطا | بارگذاری پرسنل و نواحی فعالیت انجام نشد." + failure}));
        // work_areas still exists and could be read. The empty combo shows that loading ended at
        // the people, before it came to the areas.
        QCOMPARE(widget<QComboBox>(later, "area_combo")->count(), 0);
    }

    // Extends the shared texts with cases for a rich-text editor: markup has to stay literal, line
    // breaks inside the text have to survive, and white space around it is to be dropped.
    void hostile_descriptions_round_trip_data()
    {
        add_hostile_text_rows();
        QTest::newRow("markup") << QStringLiteral("<b>bold</b> &amp; <i>");
        // QTextEdit::toPlainText turns U+00A0 into an ordinary space, so the form has to obtain
        // the text in another way for this case to pass.
        QTest::newRow("no-break space") << QStringLiteral("نیم\u00a0فاصله");
        QTest::newRow("lines") << QStringLiteral("first line\nsecond\n\nfourth");
        QTest::newRow("padded") << QStringLiteral("  \n padded \t\n");
    }

    void hostile_descriptions_round_trip()
    {
        QFETCH(QString, text);
        // What the form is expected to store: "  \n padded \t\n" becomes "padded", while the empty
        // line in the middle of the "lines" case stays.
        const QString kept = text.trimmed();
        WorkPlanForm form;
        form.show();
        choose(widget<QComboBox>(form, "member_combo"), kReza);
        click(widget<QPushButton>(form, "add_member_button"));
        // No area is chosen beforehand, and no supervisor either: both combos start on their first
        // entry, and it does not matter here which one that is.
        click(widget<QPushButton>(form, "add_area_button"));
        widget<QTextEdit>(form, "work_description")->setPlainText(text);
        click(widget<QPushButton>(form, "add_group_button"));
        click(widget<QPushButton>(form, "save_button"));
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        QCOMPARE(folder->scalar("SELECT work_description FROM work_groups").toString(), kept);
        QCOMPARE(
            widget<QTableWidget>(form, "groups_table")->item(0, WorkPlanUI::kDescription)->text(),
            kept);
        // Loading the group for editing closes the circle: the text went from the editor to the
        // database, into the table and back into the editor.
        edit_row(form, 0);
        QCOMPARE(form.description_text(), kept);
        // The seven people of add_day are still there, so the text was stored and not run as SQL.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 7);
    }

    // The main window keeps one work-plan window and shows it again, so groups that were not saved
    // survive closing it.
    void main_window_keeps_the_unsaved_table()
    {
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "work_plan_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "work_plan_action")->isEnabled());
        click(widget<QPushButton>(main, "work_plan_button"));
        auto* form = qobject_cast<WorkPlanForm*>(main.work_plan_window.data());
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->parent(), &main);
        QVERIFY(form->isWindow());
        build_group(*form, kAli, {kReza}, {"A-Block"}, "unsaved");
        widget<QPushButton>(*form, "close_button")->click();
        QVERIFY(!form->isVisible());
        // Opened from the menu this time. It has to bring back the window that the button created,
        // with the unsaved row still in it.
        widget<QAction>(main, "work_plan_action")->trigger();
        QCOMPARE(main.work_plan_window.data(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(widget<QTableWidget>(*form, "groups_table")->rowCount(), 1);
        QVERIFY(recorder->empty());
    }
};

// Creates the application object and runs the slots of the class. The .moc include below belongs
// to the Q_OBJECT class defined in this source file.
QTEST_MAIN(WorkPlanFormTest)
#include "test_work_plan_form.moc"
