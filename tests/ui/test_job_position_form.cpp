/*
 * Drives the job positions window against a database in the fixture's folder. A test stores its
 * rows with SQL, opens the form, types or clicks as a user would, and then compares three things:
 * the messages caught by the recorder, the stored rows, and what the form's table and inputs show.
 * Rows must be stored before the form is opened, as the tests expect them listed at once, and
 * answers to a question must be queued before the click that asks it. Several tests count on
 * job_positions starting empty, with ids given from 1.
 */
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "ui/job_position_form.h"
#include "ui/named_widget.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using Kind = dialogs::Kind;

namespace {

// The refusal shared by Edit and Delete when no row is chosen; expect_cleared also uses it to tell
// that the form has forgotten its row.
const QString kChooseFirst = QStringLiteral("ابتدا یک سمت را از جدول انتخاب کنید.");

}  // namespace

class JobPositionFormTest : public TestFixture
{
    Q_OBJECT

    std::unique_ptr<JobPositionForm> open_form()
    {
        auto form = std::make_unique<JobPositionForm>();
        form->show();
        // QVERIFY leaves a function with a plain return, which does not fit one that returns a
        // pointer, so a window that never appears ends the test program instead.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the job positions window was not shown");
        return form;
    }

    // Stores a position directly, without the form's trimming or checks. A null QVariant is stored
    // as NULL, something the form's own Add does not produce for a blank description.
    void add_position(const QString& name, const QVariant& description)
    {
        folder->execute("INSERT INTO job_positions (position_name, description) VALUES (?, ?)",
                        {name, description});
    }

    // Picks a row by its name in column 1 rather than by number, as the list is sorted and a row's
    // place depends on the other names. It then checks that this row alone is selected.
    static void choose(JobPositionForm& form, const QString& name)
    {
        const int row = int(column_texts(widget<QTableWidget>(form, "table"), 1).indexOf(name));
        // Stops before row -1 could be clicked and prints the name that was not listed.
        QVERIFY2(row >= 0, qPrintable(name));
        click_row(widget<QTableWidget>(form, "table"), row);
        QCOMPARE(selected_rows(widget<QTableWidget>(form, "table")), QList<int>({row}));
    }

    // Nothing chosen and empty inputs: Edit now asks for a row first.
    void expect_cleared(JobPositionForm& form)
    {
        QCOMPARE(widget<QLineEdit>(form, "name_input")->text(), QString());
        QCOMPARE(widget<QPlainTextEdit>(form, "description_input")->toPlainText(), QString());
        QVERIFY(selected_rows(widget<QTableWidget>(form, "table")).isEmpty());
        // Drops the messages the test has already checked, so that the count below covers just the
        // Edit click.
        recorder->clear();
        // Tests the forgotten choice by its effect. The name is empty too, but Edit looks for a
        // chosen row first; if a row were still held, the message would be the one about an empty
        // name.
        widget<QPushButton>(form, "edit_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().text, kChooseFirst);
        // Leaves the recorder empty for whatever the test does next.
        recorder->clear();
    }

private Q_SLOTS:
    void window_layout_and_texts()
    {
        const auto form = open_form();
        QCOMPARE(form->windowTitle(), QStringLiteral("مدیریت سمتها و تخصصها"));
        QCOMPARE(form->size(), QSize(800, 550));
        QCOMPARE(widget<QGroupBox>(*form, "info_group")->title(),
                 QStringLiteral("اطلاعات سمت / تخصص"));
        QCOMPARE(widget<QLabel>(*form, "name_label")->text(), QStringLiteral(" سمت / تخصص:"));
        QCOMPARE(widget<QLineEdit>(*form, "name_input")->placeholderText(),
                 QStringLiteral("مثلاً برقکار"));
        QCOMPARE(widget<QLabel>(*form, "description_label")->text(), QStringLiteral("توضیحات:"));
        QCOMPARE(widget<QPlainTextEdit>(*form, "description_input")->maximumHeight(), 80);
        QCOMPARE(widget<QPushButton>(*form, "add_button")->text(), QStringLiteral("افزودن"));
        QCOMPARE(widget<QPushButton>(*form, "edit_button")->text(), QStringLiteral("ویرایش"));
        QCOMPARE(widget<QPushButton>(*form, "delete_button")->text(), QStringLiteral("حذف"));
        QCOMPARE(widget<QPushButton>(*form, "clear_button")->text(), QStringLiteral("پاک کردن"));
        // The window sets no direction or style of its own.
        QVERIFY(!form->testAttribute(Qt::WA_SetLayoutDirection));
        QVERIFY(form->styleSheet().isEmpty());

        QTableWidget* table = widget<QTableWidget>(*form, "table");
        QCOMPARE(table->columnCount(), 3);
        QStringList headers;
        for (int column = 0; column < 3; ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        QCOMPARE(headers, QStringList({"شناسه", " سمت / تخصص", "توضیحات"}));
        // The id and name columns fit their contents, and the description takes the remaining
        // width.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The widgets carry these names as object names; the tests that take a button's name from
        // a data row find it through findChild in the same way.
        QCOMPARE(form->findChild<QLineEdit*>("name_input"), widget<QLineEdit>(*form, "name_input"));
        QCOMPARE(form->findChild<QTableWidget*>("table"), table);
    }

    void lists_positions_in_the_databases_text_order()
    {
        // Persian and Latin names, with both capital and small Latin initials, so that an order by
        // locale or one that ignores case would differ from the expected one.
        const QStringList names{"کارگر", "انباردار", "آشپز", "Zinc", "welder", "بنا"};
        for (const QString& name : names)
            add_position(name, "شرح " + name);
        add_position("بی شرح", QVariant());  // null description shows as empty text

        const auto form = open_form();
        QStringList expected = names;
        expected.append("بی شرح");
        // SQLite compares text byte by byte unless told otherwise, so the expected order is that
        // of the UTF-8 bytes. Zinc comes before welder, as capitals have lower codes, and both
        // come before the Persian names, whose first bytes are higher.
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1), expected);
        for (int row = 0; row < expected.size(); ++row) {
            // Looks up each row's id and description by name, which shows that the three cells of
            // a table row belong to the same position and not merely that the names are in order.
            const Rows stored = folder->query("SELECT id, description FROM job_positions"
                                              " WHERE position_name = ?",
                                              {expected[row]});
            QCOMPARE(widget<QTableWidget>(*form, "table")->item(row, 0)->text(),
                     stored.first().value(0).toString());
            QCOMPARE(widget<QTableWidget>(*form, "table")->item(row, 2)->text(),
                     stored.first().value(1).toString());
        }
        // Opening the window chooses nothing, so Edit and Delete have no target until the user
        // clicks a row.
        QVERIFY(selected_rows(widget<QTableWidget>(*form, "table")).isEmpty());
    }

    void add_inserts_trimmed_texts_even_with_a_row_chosen()
    {
        add_position("بنا", "قدیم");
        const auto form = open_form();
        // Choosing a row copies its texts into the inputs, so the new texts have to be typed after
        // it.
        choose(*form, "بنا");
        QCOMPARE(widget<QLineEdit>(*form, "name_input")->text(), QStringLiteral("بنا"));
        QCOMPARE(widget<QPlainTextEdit>(*form, "description_input")->toPlainText(),
                 QStringLiteral("قدیم"));

        widget<QLineEdit>(*form, "name_input")->setText("  برقکار \t");
        // A description of nothing but spaces is trimmed to empty text.
        widget<QPlainTextEdit>(*form, "description_input")->setPlainText("   ");
        QTest::mouseClick(widget<QPushButton>(*form, "add_button"), Qt::LeftButton);

        expect_one_message(*recorder, Kind::Information, "موفق", "سمت / تخصص با موفقیت ثبت شد.");
        QCOMPARE(table_rows(*folder, "job_positions").size(), 2);
        // The chosen row keeps its old description: Add makes a second row and does not write over
        // the one selected.
        QCOMPARE(folder->scalar("SELECT description FROM job_positions WHERE position_name = 'بنا'")
                     .toString(),
                 QStringLiteral("قدیم"));
        const Rows added =
            folder->query("SELECT description, typeof(description) FROM job_positions"
                          " WHERE position_name = 'برقکار'");
        // Found under the trimmed name, so neither the spaces nor the tab around it were stored.
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().value(0).toString(), QString());
        // The first check cannot tell empty text from NULL, as both read as an empty string;
        // typeof shows that text was stored.
        QCOMPARE(added.first().value(1).toString(), QStringLiteral("text"));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1),
                 QStringList({"برقکار", "بنا"}));
        expect_cleared(*form);
    }

    void refused_input_stores_nothing_data()
    {
        QTest::addColumn<QString>("chosen");  // the row chosen first, or empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each row gives a chosen position, a typed name and a button, with the one warning
        // expected. Add and Edit word the same refusals differently, so the texts are listed for
        // both.
        QTest::newRow("add, name of spaces") << ""
                                             << " \t  "
                                             << "add"
                                             << "هشدار"
                                             << "لطفاً نام سمت یا تخصص را وارد کنید.";
        QTest::newRow("edit, name of spaces") << "نقاش"
                                              << "   "
                                              << "edit"
                                              << "هشدار"
                                              << "نام سمت نمیتواند خالی باشد.";
        // The typed name is not blank here or in the next row, so the missing choice alone is the
        // reason for the refusal.
        QTest::newRow("edit, nothing chosen") << ""
                                              << "x"
                                              << "edit"
                                              << "هشدار" << kChooseFirst;
        QTest::newRow("delete, nothing chosen") << ""
                                                << "x"
                                                << "delete"
                                                << "هشدار" << kChooseFirst;
        // The spaces around the name are trimmed before it is compared, so they do not get a
        // duplicate through.
        QTest::newRow("add, duplicate name") << ""
                                             << " بنا "
                                             << "add"
                                             << "نام تکراری"
                                             << "این سمت یا تخصص قبلاً ثبت شده است.";
        // A chosen row does not turn Add into an update: its own name counts as taken.
        QTest::newRow("add, duplicate of the chosen row") << "بنا"
                                                          << "بنا"
                                                          << "add"
                                                          << "نام تکراری"
                                                          << "این سمت یا تخصص قبلاً ثبت شده است.";
        QTest::newRow("edit, rename to another's name") << "نقاش"
                                                        << "بنا"
                                                        << "edit"
                                                        << "نام تکراری"
                                                        << "این نام قبلاً ثبت شده است.";
    }
    void refused_input_stores_nothing()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        add_position("بنا", "a");
        add_position("نقاش", "b");
        // A copy of the whole table, so that a changed description or an extra row is noticed as
        // well as a changed name.
        const auto before = table_rows(*folder, "job_positions");

        const auto form = open_form();
        // The choice comes before the typing because it fills both inputs and would replace the
        // typed texts.
        if (!chosen.isEmpty())
            choose(*form, chosen);
        widget<QLineEdit>(*form, "name_input")->setText(typed);
        widget<QPlainTextEdit>(*form, "description_input")->setPlainText("شرح تایپ شده");
        form->findChild<QPushButton*>(button + "_button")->click();

        expect_one_message(*recorder, Kind::Warning, title, text);
        QCOMPARE(table_rows(*folder, "job_positions"), before);
        // The name stays exactly as typed, spaces included, so the user can correct it without
        // entering everything again.
        QCOMPARE(widget<QLineEdit>(*form, "name_input")->text(), typed);
        QCOMPARE(widget<QPlainTextEdit>(*form, "description_input")->toPlainText(),
                 QStringLiteral("شرح تایپ شده"));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1),
                 QStringList({"بنا", "نقاش"}));
    }

    void edit_changes_the_chosen_position()
    {
        add_position("بنا", "a");
        add_position("نقاش", "b");
        // The id is read from the database and not from the form, so it can confirm both the
        // form's selected_id and the row changed below.
        const qint64 painter =
            folder->scalar("SELECT id FROM job_positions WHERE position_name = 'نقاش'")
                .toLongLong();
        const auto form = open_form();
        choose(*form, "نقاش");
        QCOMPARE(form->selected_id, std::optional<qint64>(painter));
        QCOMPARE(widget<QPlainTextEdit>(*form, "description_input")->toPlainText(),
                 QStringLiteral("b"));

        widget<QLineEdit>(*form, "name_input")->setText(" آرماتوربند ");
        widget<QPlainTextEdit>(*form, "description_input")->setPlainText(" میلگرد ");
        widget<QPushButton>(*form, "edit_button")->click();

        expect_one_message(*recorder, Kind::Information, "موفق", "اطلاعات با موفقیت ویرایش شد.");
        // The position keeps its id under the new name, so Edit changes the row in place instead
        // of deleting and inserting. Both texts are stored trimmed, and the other row is
        // untouched.
        QCOMPARE(table_rows(*folder, "job_positions"),
                 QList<QVariantList>({{1, "بنا", "a", 1}, {painter, "آرماتوربند", "میلگرد", 1}}));
        // The list is read again and sorted by the new name, which moves the edited position from
        // second place to first.
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1),
                 QStringList({"آرماتوربند", "بنا"}));
        expect_cleared(*form);
    }

    // The question names the chosen position as stored, even when the user has typed the name
    // of another one since: Yes deletes the one named.
    void delete_names_the_chosen_position_and_asks_first()
    {
        add_position("برقکار", "a");
        add_position("جوشکار", "b");
        const auto form = open_form();
        choose(*form, "برقکار");
        // Typed over the chosen name without choosing another row: the input now names one
        // position while the selection still points to the other.
        widget<QLineEdit>(*form, "name_input")->setText("  جوشکار ");
        const QString question = QStringLiteral("آیا از حذف «برقکار» اطمینان دارید؟");

        // Answering No must end the matter: one question, no second message, and both rows still
        // stored.
        recorder->answers = {false};
        widget<QPushButton>(*form, "delete_button")->click();
        expect_one_message(*recorder, Kind::Question, "تأیید حذف", question);
        QCOMPARE(table_rows(*folder, "job_positions").size(), 2);

        recorder->clear();
        recorder->answers = {true};
        widget<QPushButton>(*form, "delete_button")->click();
        // After Yes the question comes first and the report of success second.
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[0].text, question);
        QCOMPARE(kind_name(recorder->messages[1].kind), kind_name(Kind::Information));
        QCOMPARE(recorder->messages[1].title, QStringLiteral("موفق"));
        QCOMPARE(recorder->messages[1].text, QStringLiteral("سمت / تخصص با موفقیت حذف شد."));
        // The position whose name was typed survives with its id 2, so the deletion went by the
        // chosen row and not by the input.
        QCOMPARE(table_rows(*folder, "job_positions"),
                 QList<QVariantList>({{2, "جوشکار", "b", 1}}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1), QStringList({"جوشکار"}));
        expect_cleared(*form);
    }

    void clear_button_forgets_the_chosen_row()
    {
        add_position("بنا", "a");
        const auto form = open_form();
        choose(*form, "بنا");
        QTest::mouseClick(widget<QPushButton>(*form, "clear_button"), Qt::LeftButton);
        // Checked before expect_cleared, which empties the recorder and would hide a message shown
        // by the Clear button.
        QVERIFY(recorder->empty());
        QVERIFY(!form->selected_id);
        expect_cleared(*form);
    }

    void database_failures_show_the_operation_and_the_databases_text_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        // The operation's own heading differs for each button, while the line below it comes from
        // the database.
        QTest::newRow("add") << "add"
                             << "خطا در ثبت اطلاعات:";
        QTest::newRow("edit") << "edit"
                              << "خطا در ویرایش:";
        QTest::newRow("delete") << "delete"
                                << "خطا در حذف اطلاعات:";
    }
    void database_failures_show_the_operation_and_the_databases_text()
    {
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        add_position("بنا", "a");
        const auto form = open_form();
        // Without a chosen row, Edit and Delete would stop at their warning and never reach the
        // database.
        choose(*form, "بنا");
        widget<QLineEdit>(*form, "name_input")->setText("جدید");
        // Dropped only after the form has loaded its list and a row is chosen, so the failure
        // strikes the operation under test and not the opening of the window.
        folder->execute("DROP TABLE job_positions");

        // Needed by the delete case, which asks before it touches the database; Add and Edit put
        // no question.
        recorder->answers = {true};
        form->findChild<QPushButton*>(button + "_button")->click();
        // Looks at the last message because in the delete case the question is recorded before the
        // error.
        QCOMPARE(kind_name(recorder->last().kind), kind_name(Kind::Critical));
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QCOMPARE(recorder->last().text, prefix + "\nno such table: job_positions");
        // After a failure the input is not cleared, so the user can try again with the same text.
        QCOMPARE(widget<QLineEdit>(*form, "name_input")->text(), QStringLiteral("جدید"));
    }

    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }
    // Sends each text through the whole path: typed, stored, listed, chosen, saved again. The form
    // trims its inputs while the checks expect the exact text, so a text added to the list must
    // not be blank or begin or end with white space.
    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // A row in another table, counted at the end to show that storing the text had no effect
        // outside job_positions.
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('1', 'a', 'b')");
        add_position("بنا", "a");
        const QStringList tables_before = table_names(*folder);
        QCOMPARE(tables_before.size(), 17);

        const auto form = open_form();
        widget<QLineEdit>(*form, "name_input")->setText(text);
        widget<QPlainTextEdit>(*form, "description_input")->setPlainText(text);
        widget<QPushButton>(*form, "add_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق", "سمت / تخصص با موفقیت ثبت شد.");
        // The text is passed as a bound value here too, so the query compares it as plain data
        // whatever characters it holds.
        QCOMPARE(folder
                     ->scalar("SELECT COUNT(*) FROM job_positions WHERE position_name = ?"
                              " AND description = ?",
                              {text, text})
                     .toInt(),
                 1);

        const int row = int(column_texts(widget<QTableWidget>(*form, "table"), 1).indexOf(text));
        QVERIFY(row >= 0);
        QCOMPARE(widget<QTableWidget>(*form, "table")->item(row, 2)->text(), text);
        // Choosing the row copies the stored text back into the inputs, where nothing may have
        // been altered or cut.
        click_row(widget<QTableWidget>(*form, "table"), row);
        QCOMPARE(widget<QLineEdit>(*form, "name_input")->text(), text);
        QCOMPARE(widget<QPlainTextEdit>(*form, "description_input")->toPlainText(), text);

        // Saved back unchanged through Edit.
        recorder->clear();
        // Saving a position under its own name must not be refused as a duplicate, since the name
        // is taken only by the row being edited.
        widget<QPushButton>(*form, "edit_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق", "اطلاعات با موفقیت ویرایش شد.");
        QCOMPARE(folder
                     ->scalar("SELECT COUNT(*) FROM job_positions WHERE position_name = ?"
                              " AND description = ?",
                              {text, text})
                     .toInt(),
                 1);

        QCOMPARE(table_names(*folder), tables_before);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 1);
        // The row stored at the start and the one added through the form: Edit has added no third.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM job_positions").toInt(), 2);
    }
};

QTEST_MAIN(JobPositionFormTest)
#include "test_job_position_form.moc"
