/*
 * Qt Test cases for the work-area window, driven by simulated mouse and key events while rows are
 * written and read back directly with SQL. Helpers in the anonymous namespace perform the user's
 * gestures and reduce the form to one comparable string. A typical case seeds work_areas, opens a
 * form, acts on it and then compares the recorded dialogs, the stored rows and what the form
 * shows. Rows have to be seeded before the form opens, or be followed by a refresh, because the
 * table shows what was last read. The answer to a confirmation question is placed in the recorder
 * before the click that asks it.
 */
#include "database/work_area_repository.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/work_area_form.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Edit without a chosen area answers with this longer text, Deactivate with the shorter one below.
// Tests that press both buttons in turn can therefore tell which of them spoke.
const QString kChooseFromTable = QStringLiteral("لطفاً یک ناحیه را از جدول انتخاب کنید.");
const QString kChoose = QStringLiteral("لطفاً یک ناحیه را انتخاب کنید.");

// Looks in column 1, the area name, and gives the first match, or -1 when no row has that name.
// Callers pass a name that is in the table and occurs once.
int row_of(const WorkAreaForm& form, const QString& name)
{
    return int(column_texts(widget<QTableWidget>(form, "areas_table"), 1).indexOf(name));
}

// visualRect answers in viewport coordinates, so the point is to be used with events sent to the
// table's viewport, not to the table itself.
QPoint cell_centre(const WorkAreaForm& form, int row, int column)
{
    QTableWidget* table = widget<QTableWidget>(form, "areas_table");
    return table->visualRect(table->model()->index(row, column)).center();
}

// Sends a real press and release to the middle of the button, so the test takes the same path as a
// user's click.
void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the name cell of the row. Going through the mouse and not through selectRow makes the
// form's own handling of a choice run, which is what fills the inputs and sets selected_area_id.
void click_row(const WorkAreaForm& form, int row)
{
    QTest::mouseClick(widget<QTableWidget>(form, "areas_table")->viewport(), Qt::LeftButton, {},
                      cell_centre(form, row, 1));
}

// Double-clicks a cell, types over its text and confirms with Enter, as a user edits in place.
void type_into_cell(const WorkAreaForm& form, int row, int column, const QString& text)
{
    // Item views take mouse events on their viewport, and the in-place editor is created as a
    // child of it, which is why the editor is searched for there further down.
    QWidget* viewport = widget<QTableWidget>(form, "areas_table")->viewport();
    // A double click is a click followed by the double-click event.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell_centre(form, row, column));
    // This event opens the editor. It works because double-clicking is among the default edit
    // triggers of a QTableWidget, and the layout test holds the table to those defaults.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell_centre(form, row, column));
    auto* editor = viewport->findChild<QLineEdit*>();
    // A failed check returns from this helper only. The test is marked as failed, but its body
    // goes on after the call.
    QVERIFY(editor);
    editor->selectAll();
    // The old text is removed by its own key press because keyClicks types nothing for an empty
    // text. Without it the "empty" id case would leave the old id in the cell.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor through queued calls.
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions requested at this loop level, so they
    // are flushed here. Otherwise the closed editor would still be found by the next check, and by
    // the next call of this helper.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!viewport->findChild<QLineEdit*>());
    // Makes sure the cell really took the text. Tests that expect the database to ignore the cells
    // would otherwise pass without an edit having taken place.
    QCOMPARE(widget<QTableWidget>(form, "areas_table")->item(row, column)->text(), text);
}

// What the user sees of the form: inputs, check box, the chosen id and the selected rows.
QString state(const WorkAreaForm& form)
{
    // selectedRows lists the rows that are selected in all their columns, which is how a click
    // selects when the table works with whole rows.
    QStringList rows;
    for (const QModelIndex& index :
         widget<QTableWidget>(form, "areas_table")->selectionModel()->selectedRows())
        rows.append(QString::number(index.row()));
    // For example, an active area "Old" with the description "kept" and id 1, chosen in the first
    // row, gives "Old | kept | ticked | id 1 | rows 0".
    return widget<QLineEdit>(form, "area_name")->text() + " | " +
           widget<QPlainTextEdit>(form, "description")->toPlainText() + " | " +
           (widget<QCheckBox>(form, "is_active")->isChecked() ? "ticked" : "unticked") + " | id " +
           (form.selected_area_id ? QString::number(*form.selected_area_id) : "none") + " | rows " +
           rows.join(',');
}

// The state string of an emptied form. The check box goes back to ticked, and the empty fields
// leave their separators behind, including the space after "rows", so the blanks in this literal
// matter.
const QString kCleared = QStringLiteral(" |  | ticked | id none | rows ");

}  // namespace

// The methods ahead of the slots section are helpers; Qt Test runs the private slots. Several
// cases compare the full contents of work_areas, so they need that table to be empty when they
// start.
class WorkAreaFormTest : public TestFixture
{
    Q_OBJECT

    qint64 add(const QString& name, const QVariant& description = QString(), int active = 1)
    {
        // description is a QVariant so that a case can pass an empty variant as well as text, and
        // active is an int so that a case can store a flag other than 0 and 1.
        folder->execute(
            "INSERT INTO work_areas (area_name, description, is_active) VALUES (?, ?, ?)",
            {name, description, active});
        // The highest id belongs to the row just inserted, which holds as long as no case deletes
        // areas before adding more.
        return folder->scalar("SELECT max(id) FROM work_areas").toLongLong();
    }

    // name|description|is_active of one stored area.
    QString stored(qint64 id) const
    {
        // In SQL, joining text with NULL gives NULL for the whole expression. coalesce keeps the
        // line readable and lets a NULL description be told from an empty one: "Hall|<null>|1"
        // against "Hall||1".
        const Rows rows = folder->query(
            "SELECT area_name || '|' || coalesce(description, '<null>') || '|' || is_active "
            "FROM work_areas WHERE id = ?",
            {id});
        // A row that is gone gets a text of its own, so a comparison fails with a clear message
        // instead of reading from an empty result.
        return rows.isEmpty() ? QStringLiteral("<missing>") : rows.first().value(0).toString();
    }

    // One line per area in order of id, which is the order of insertion and not the order on
    // screen. In the refresh case "Hall" comes first here while "Added elsewhere" comes first in
    // the table.
    QString all_stored() const
    {
        QStringList lines;
        for (const Row& row : folder->query("SELECT id FROM work_areas ORDER BY id"))
            lines.append(stored(row.value(0).toLongLong()));
        return lines.join('\n');
    }

    // The areas have been read by the time this returns, so seed the database first. An area
    // inserted later shows up after a refresh. The form is shown because the simulated clicks need
    // its table laid out.
    std::unique_ptr<WorkAreaForm> shown_form()
    {
        auto form = std::make_unique<WorkAreaForm>();
        form->show();
        return form;
    }

private Q_SLOTS:
    // The form is built but not shown, so size, texts, order of the widgets and defaults must all
    // be in place after construction.
    void window_is_laid_out_as_designed()
    {
        WorkAreaForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("مدیریت نواحی فعالیت"));
        QCOMPARE(form.size(), QSize(900, 600));
        QVERIFY(form.styleSheet().isEmpty());
        // Qt sets this attribute when a widget is given a layout direction of its own. Its absence
        // means the window takes the direction it inherits.
        QVERIFY(!form.testAttribute(Qt::WA_SetLayoutDirection));

        // The checks below address the layout by position: items 1 and 5 are nested rows, the
        // other five are widgets. A different outer layout makes the cast null and ends the test
        // before it is used.
        auto* layout = qobject_cast<QVBoxLayout*>(form.centralWidget()->layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 7);
        QCOMPARE(layout->itemAt(0)->widget(), widget<QLabel>(form, "title_label"));
        QCOMPARE(widget<QLabel>(form, "title_label")->text(),
                 QStringLiteral("مدیریت نواحی فعالیت"));
        QLayout* name_row = layout->itemAt(1)->layout();
        QVERIFY(name_row);
        QCOMPARE(name_row->itemAt(0)->widget(), widget<QLabel>(form, "area_name_label"));
        QCOMPARE(name_row->itemAt(1)->widget(), widget<QLineEdit>(form, "area_name"));
        QCOMPARE(widget<QLabel>(form, "area_name_label")->text(), QStringLiteral("نام ناحیه:"));
        QCOMPARE(widget<QLineEdit>(form, "area_name")->placeholderText(),
                 QStringLiteral("مثلاً: ساختمان اداری"));
        QCOMPARE(layout->itemAt(2)->widget(), widget<QLabel>(form, "description_label"));
        QCOMPARE(widget<QLabel>(form, "description_label")->text(), QStringLiteral("توضیحات:"));
        QCOMPARE(layout->itemAt(3)->widget(), widget<QPlainTextEdit>(form, "description"));
        QCOMPARE(widget<QPlainTextEdit>(form, "description")->maximumHeight(), 80);
        QCOMPARE(widget<QPlainTextEdit>(form, "description")->placeholderText(),
                 QStringLiteral("توضیحات مربوط به ناحیه را وارد کنید..."));
        QCOMPARE(layout->itemAt(4)->widget(), widget<QCheckBox>(form, "is_active"));
        QCOMPARE(widget<QCheckBox>(form, "is_active")->text(), QStringLiteral("ناحیه فعال است"));
        QVERIFY(widget<QCheckBox>(form, "is_active")->isChecked());

        QLayout* buttons = layout->itemAt(5)->layout();
        QVERIFY(buttons);
        // The order of this list is part of the test: entry i is compared with item i of the
        // button row, first as a widget and then by its text.
        const QList<std::pair<QPushButton*, QString>> expected_buttons{
            {widget<QPushButton>(form, "add_button"), "افزودن"},
            {widget<QPushButton>(form, "edit_button"), "ویرایش"},
            {widget<QPushButton>(form, "delete_button"), "غیرفعال کردن"},
            {widget<QPushButton>(form, "clear_button"), "پاک کردن فرم"},
            {widget<QPushButton>(form, "refresh_button"), "تازه سازی"},
            {widget<QPushButton>(form, "close_button"), "بستن"}};
        // Comparing the counts first catches an extra button and keeps itemAt(i) in the loop from
        // running past the end of the row.
        QCOMPARE(buttons->count(), expected_buttons.size());
        for (int i = 0; i < expected_buttons.size(); ++i) {
            QCOMPARE(buttons->itemAt(i)->widget(), expected_buttons[i].first);
            QCOMPARE(expected_buttons[i].first->text(), expected_buttons[i].second);
        }

        QTableWidget* table = widget<QTableWidget>(form, "areas_table");
        QCOMPARE(layout->itemAt(6)->widget(), table);
        QCOMPARE(table->columnCount(), 4);
        QStringList headers;
        for (int column = 0; column < 4; ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        QCOMPARE(headers, QStringList({"شناسه", "نام ناحیه", "توضیحات", "وضعیت"}));
        const QHeaderView* header = table->horizontalHeader();
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::ResizeToContents);
        QCOMPARE(header->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);
        QCOMPARE(header->sectionResizeMode(3), QHeaderView::ResizeToContents);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        // Compared with a fresh QTableWidget, so cells stay editable in place. The cases that type
        // into cells depend on this.
        QCOMPARE(table->editTriggers(), QTableWidget().editTriggers());

        // Each control must be found again under its own object name. The loop variable hides the
        // widget() helper inside the body, but the list after the colon is evaluated outside its
        // scope, so the helper calls there still work.
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 widget<QLineEdit>(form, "area_name"), widget<QPlainTextEdit>(form, "description"),
                 widget<QCheckBox>(form, "is_active"), widget<QPushButton>(form, "add_button"),
                 widget<QPushButton>(form, "edit_button"),
                 widget<QPushButton>(form, "delete_button"),
                 widget<QPushButton>(form, "clear_button"),
                 widget<QPushButton>(form, "refresh_button"),
                 widget<QPushButton>(form, "close_button"), table})
            QCOMPARE(form.findChild<QWidget*>(widget->objectName()), widget);
        QCOMPARE(state(form), kCleared);
    }

    // The insertion order differs from the expected one, so sorting by id fails here. A sort that
    // ignores case fails too, since "Z" (0x5A) must come before "g" (0x67), and so does a Persian
    // collation: "پ" is U+067E, above "ت" (U+062A) and "س" (U+0633), although the alphabet puts it
    // earlier.
    void table_lists_every_area_in_text_order()
    {
        const qint64 office = add("ساختمان اداری", "طبقه اول", 1);
        const qint64 parking = add("پارکینگ", QVariant(), 0);
        // A flag of 2 is neither of the usual values. The status column below expects this area to
        // be listed as inactive, the same as one stored with 0.
        const qint64 tank = add("تانک آب", "", 2);
        const qint64 gate = add("gate", "east", 1);
        const qint64 zone = add("Zone", "west", 0);

        // Byte order of the text: capitals first, and "پ" after "ت" and "س".
        auto form = shown_form();
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 0),
                 QStringList({QString::number(zone), QString::number(gate), QString::number(tank),
                              QString::number(office), QString::number(parking)}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 QStringList({"Zone", "gate", "تانک آب", "ساختمان اداری", "پارکینگ"}));
        // The empty description of the tank and the empty variant given for the parking both come
        // out as an empty cell.
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 2),
                 QStringList({"west", "east", "", "طبقه اول", ""}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 3),
                 QStringList({"غیرفعال", "فعال", "غیرفعال", "فعال", "غیرفعال"}));
    }

    // Add takes no notice of the check box: the new area is stored with 1 although the box was
    // unticked. It also trims both texts, so "  New area \t" becomes "New area" and the
    // description loses its leading line break.
    void area_added_unticked_is_stored_active()
    {
        const qint64 old = add("Old", "kept", 1);
        auto form = shown_form();
        click_row(*form, 0);
        // Shows that an area really is chosen before Add is pressed; without that the check on the
        // untouched old row would prove nothing.
        QCOMPARE(state(*form), "Old | kept | ticked | id " + QString::number(old) + " | rows 0");

        widget<QLineEdit>(*form, "area_name")->setText("  New area \t");
        widget<QPlainTextEdit>(*form, "description")->setPlainText("\n  its description  ");
        widget<QCheckBox>(*form, "is_active")->setChecked(false);
        click(widget<QPushButton>(*form, "add_button"));

        QCOMPARE(said(*recorder), QStringList({message_line(dialogs::Kind::Information, "ثبت موفق",
                                                            "ناحیه با موفقیت ثبت شد.")}));
        // A chosen row does not matter: Add inserts, and the chosen area is untouched.
        QCOMPARE(all_stored(), QStringLiteral("Old|kept|1\nNew area|its description|1"));
        // The table has been read again after the insert, so the new area stands at its sorted
        // place above "Old", not at the end.
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 QStringList({"New area", "Old"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 3),
                 QStringList({"فعال", "فعال"}));
        QCOMPARE(state(*form), kCleared);
    }

    // Blank is meant in the Unicode sense: U+00A0 and U+3000 have to be refused as well as
    // ordinary spaces, tabs and line breaks.
    void names_of_white_space_only_are_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tabs and line breaks") << " \t\n ";
        QTest::newRow("no-break space") << QStringLiteral("\u00A0");
        QTest::newRow("ideographic space") << QStringLiteral("\u3000 ");
    }

    // Add and Edit are both tried with the same blank name, because each refuses with a wording of
    // its own.
    void names_of_white_space_only_are_refused()
    {
        QFETCH(QString, name);
        const qint64 id = add("Area", "d", 1);
        auto form = shown_form();

        widget<QLineEdit>(*form, "area_name")->setText(name);
        widget<QPlainTextEdit>(*form, "description")->setPlainText("text");
        click(widget<QPushButton>(*form, "add_button"));
        QCOMPARE(said(*recorder), QStringList({message_line(dialogs::Kind::Warning, "خطا",
                                                            "لطفاً نام ناحیه را وارد کنید.")}));

        // Removes the warning from Add, so that the next comparison sees just what Edit says.
        recorder->clear();
        click_row(*form, 0);
        // Choosing the row has filled the inputs from the stored area, so the blank name must be
        // put in again before Edit is pressed.
        widget<QLineEdit>(*form, "area_name")->setText(name);
        click(widget<QPushButton>(*form, "edit_button"));
        QCOMPARE(said(*recorder), QStringList({message_line(dialogs::Kind::Warning, "خطا",
                                                            "نام ناحیه نمیتواند خالی باشد.")}));
        QCOMPARE(all_stored(), QStringLiteral("Area|d|1"));
        // A refused edit leaves the name as typed, untrimmed, and keeps the choice and the
        // selection, so the user can correct it and press again. The description is "d" and no
        // longer "text" because choosing the row replaced it.
        QCOMPARE(state(*form), name + " | d | ticked | id " + QString::number(id) + " | rows 0");
    }

    // Edit, unlike Add, does store the check box, which makes it the way back from deactivation.
    void choosing_a_deactivated_area_and_editing_makes_it_active_again()
    {
        add("Active", "a", 1);
        const qint64 parked = add("Parked", QVariant(), 0);
        auto form = shown_form();

        const int row = row_of(*form, "Parked");
        click_row(*form, row);
        QCOMPARE(state(*form), "Parked |  | unticked | id " + QString::number(parked) + " | rows " +
                                   QString::number(row));

        widget<QCheckBox>(*form, "is_active")->setChecked(true);
        widget<QLineEdit>(*form, "area_name")->setText(" Parked again ");
        widget<QPlainTextEdit>(*form, "description")->setPlainText("back in use");
        click(widget<QPushButton>(*form, "edit_button"));

        QCOMPARE(said(*recorder),
                 QStringList({message_line(dialogs::Kind::Information, "ویرایش موفق",
                                           "اطلاعات ناحیه ویرایش شد.")}));
        // The texts were trimmed on the way: " Parked again " is stored without its outer spaces.
        QCOMPARE(stored(parked), QStringLiteral("Parked again|back in use|1"));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 QStringList({"Active", "Parked again"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 3),
                 QStringList({"فعال", "فعال"}));
        QCOMPARE(state(*form), kCleared);
    }

    // Deactivating changes is_active from 1 to 0 and nothing else. The row keeps its texts and
    // stays in the table under the inactive label, while planning stops offering it.
    void deactivation_asks_and_keeps_the_area_listed()
    {
        const qint64 hall = add("Hall", "h", 1);
        add("Yard", "y", 1);
        auto form = shown_form();
        click_row(*form, row_of(*form, "Hall"));
        // Taken before the first question, so that a declined deactivation can be shown to leave
        // inputs, choice and selection exactly as they were.
        const QString chosen = state(*form);
        const QString question = message_line(dialogs::Kind::Question, "تأیید غیرفعال کردن",
                                              "آیا از غیرفعال کردن این ناحیه مطمئن هستید؟");

        // Declined first: the question is the single message, and neither the row nor the form may
        // change.
        recorder->answers = {false};
        click(widget<QPushButton>(*form, "delete_button"));
        QCOMPARE(said(*recorder), QStringList({question}));
        QCOMPARE(stored(hall), QStringLiteral("Hall|h|1"));
        QCOMPARE(state(*form), chosen);

        recorder->clear();
        // Accepted on the second try. The choice was kept after the refusal, so the button can be
        // pressed again without selecting the row anew.
        recorder->answers = {true};
        click(widget<QPushButton>(*form, "delete_button"));
        QCOMPARE(said(*recorder),
                 QStringList({question, message_line(dialogs::Kind::Information, "انجام شد",
                                                     "ناحیه غیرفعال شد.")}));
        QCOMPARE(stored(hall), QStringLiteral("Hall|h|0"));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 QStringList({"Hall", "Yard"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 3),
                 QStringList({"غیرفعال", "فعال"}));
        QCOMPARE(state(*form), kCleared);
        // No longer offered for planning.
        const QList<WorkArea> offered = work_area_repository::get_active_work_areas();
        // The repository is asked in place of the form here, because other windows take their list
        // of areas from it.
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().area_name, QStringLiteral("Yard"));
    }

    // Both buttons drop the chosen id and the row selection. They differ in the inputs: Clear
    // empties them, while Refresh leaves what was typed, here "Hall edited".
    void clearing_and_refreshing_forget_the_choice_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("after");
        QTest::newRow("clear form") << false << kCleared;
        QTest::newRow("refresh") << true
                                 << QStringLiteral("Hall edited | h | ticked | id none | rows ");
    }

    void clearing_and_refreshing_forget_the_choice()
    {
        QFETCH(bool, refresh);
        QFETCH(QString, after);
        add("Hall", "h", 1);
        auto form = shown_form();
        click_row(*form, 0);
        widget<QLineEdit>(*form, "area_name")->setText("Hall edited");
        // Inserted without the form knowing, which is how the table comparison below can tell a
        // button that reads the database from one that does not.
        add("Added elsewhere", "", 1);

        click(refresh ? widget<QPushButton>(*form, "refresh_button")
                      : widget<QPushButton>(*form, "clear_button"));
        QCOMPARE(state(*form), after);
        // Only a refresh reads the table again.
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 refresh ? QStringList({"Added elsewhere", "Hall"}) : QStringList({"Hall"}));

        // A "yes" stands ready so that a deactivation which wrongly went ahead would reach the
        // database and be noticed, instead of being stopped by a declined question.
        recorder->answers = {true};
        click(widget<QPushButton>(*form, "edit_button"));
        click(widget<QPushButton>(*form, "delete_button"));
        QCOMPARE(said(*recorder),
                 QStringList({message_line(dialogs::Kind::Warning, "خطا", kChooseFromTable),
                              message_line(dialogs::Kind::Warning, "خطا", kChoose)}));
        QCOMPARE(all_stored(), QStringLiteral("Hall|h|1\nAdded elsewhere||1"));
    }

    void text_typed_into_cells_never_reaches_the_database()
    {
        const qint64 hall = add("Hall", "h", 0);
        auto form = shown_form();

        // The double click also chooses the row, so the inputs are filled from the database while
        // the cells receive other texts.
        type_into_cell(*form, 0, 1, "typed name");
        type_into_cell(*form, 0, 2, "typed description");
        type_into_cell(*form, 0, 3, "active");
        QCOMPARE(stored(hall), QStringLiteral("Hall|h|0"));
        // The form shows the stored area, not the cells.
        QCOMPARE(state(*form), "Hall | h | unticked | id " + QString::number(hall) + " | rows 0");

        // Edit writes the inputs back, so the stored row keeps its content. The reload that
        // follows replaces the typed cells with stored values.
        click(widget<QPushButton>(*form, "edit_button"));
        QCOMPARE(said(*recorder),
                 QStringList({message_line(dialogs::Kind::Information, "ویرایش موفق",
                                           "اطلاعات ناحیه ویرایش شد.")}));
        QCOMPARE(stored(hall), QStringLiteral("Hall|h|0"));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1),
                 QStringList({"Hall"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 2), QStringList({"h"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 3),
                 QStringList({"غیرفعال"}));
    }

    // The texts fail in different ways: no number, nothing at all, a number with a tail that a
    // lenient parser would read as 12, a fraction, and a well-formed number for which no area
    // exists.
    void id_cell_that_names_no_area_is_no_choice_data()
    {
        QTest::addColumn<QString>("id_text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("digits then letters") << "12abc";
        QTest::newRow("fraction") << "1.5";
        QTest::newRow("number of no area") << "999999";
    }

    void id_cell_that_names_no_area_is_no_choice()
    {
        QFETCH(QString, id_text);
        recorder->answers = {true};
        // "First" sorts before "Second", so it is row 0 and the row with the damaged id is row 1.
        const qint64 first = add("First", "1", 1);
        add("Second", "2", 1);
        auto form = shown_form();

        type_into_cell(*form, 1, 0, id_text);
        // The double click has already chosen row 1 while its id was still valid. Moving to row 0
        // and back makes the form handle a new choice, this time with the altered id.
        click_row(*form, 0);
        QCOMPARE(state(*form), "First | 1 | ticked | id " + QString::number(first) + " | rows 0");
        click_row(*form, 1);
        // Nothing filled, and the earlier choice is not kept behind the new selection.
        QCOMPARE(state(*form), QStringLiteral("First | 1 | ticked | id none | rows 1"));

        click(widget<QPushButton>(*form, "edit_button"));
        click(widget<QPushButton>(*form, "delete_button"));
        QCOMPARE(said(*recorder),
                 QStringList({message_line(dialogs::Kind::Warning, "خطا", kChooseFromTable),
                              message_line(dialogs::Kind::Warning, "خطا", kChoose)}));
        QCOMPARE(all_stored(), QStringLiteral("First|1|1\nSecond|2|1"));
    }

    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }

    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // The form trims before storing, so a text with outer white space could not come back
        // equal. This guards the shared list of texts against such an entry.
        QCOMPARE(text.trimmed(), text);
        recorder->answers = {true};
        // A row in an unrelated table and the list of schema objects are compared again at the
        // end, since text that got executed as SQL could change either of them.
        folder->execute(
            "INSERT INTO personnel (personnel_code, first_name, last_name) VALUES ('1', 'a', 'b')");
        const QString tables_before =
            folder->scalar("SELECT group_concat(name) FROM sqlite_master").toString();
        // Doubled across a line break, so that the multi-line input and the table cell have to
        // carry the break as well as the text.
        const QString description = text + "\n" + text;

        auto form = shown_form();
        widget<QLineEdit>(*form, "area_name")->setText(text);
        widget<QPlainTextEdit>(*form, "description")->setPlainText(description);
        click(widget<QPushButton>(*form, "add_button"));
        const qint64 id = folder->scalar("SELECT max(id) FROM work_areas").toLongLong();
        QCOMPARE(stored(id), text + "|" + description + "|1");
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 1), QStringList({text}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "areas_table"), 2),
                 QStringList({description}));

        click_row(*form, 0);
        QCOMPARE(widget<QLineEdit>(*form, "area_name")->text(), text);
        QCOMPARE(widget<QPlainTextEdit>(*form, "description")->toPlainText(), description);
        // Stored back unchanged through Edit, then through deactivation.
        click(widget<QPushButton>(*form, "edit_button"));
        QCOMPARE(stored(id), text + "|" + description + "|1");
        click_row(*form, 0);
        click(widget<QPushButton>(*form, "delete_button"));
        QCOMPARE(stored(id), text + "|" + description + "|0");
        // The four are the success of Add, the success of Edit, the question before deactivation
        // and its success. The loop then rules out that one of them was a warning or an error.
        QCOMPARE(recorder->messages.size(), 4);
        for (const auto& message : recorder->messages)
            QVERIFY(message.kind != dialogs::Kind::Critical &&
                    message.kind != dialogs::Kind::Warning);

        QCOMPARE(folder->scalar("SELECT group_concat(name) FROM sqlite_master").toString(),
                 tables_before);
        QCOMPARE(folder->scalar("SELECT count(*) FROM personnel").toInt(), 1);
        // SQLite answers with the single word "ok" when it finds no damage in the file.
        QCOMPARE(folder->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    // prefix is the sentence belonging to the button pressed. The message of SQLite follows it
    // after an empty line.
    void database_failures_are_shown_and_the_inputs_kept_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("add") << "add_button"
                             << "ثبت ناحیه انجام نشد.";
        QTest::newRow("edit") << "edit_button"
                              << "ویرایش ناحیه انجام نشد.";
        QTest::newRow("deactivate") << "delete_button"
                                    << "غیرفعال کردن ناحیه انجام نشد.";
        QTest::newRow("refresh") << "refresh_button"
                                 << "بارگذاری نواحی انجام نشد.";
    }

    void database_failures_are_shown_and_the_inputs_kept()
    {
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        recorder->answers = {true};
        add("Hall", "h", 1);
        auto form = shown_form();
        click_row(*form, 0);
        // Makes the input differ from the stored name. If a failure reloaded or cleared the form,
        // "typed" would be gone.
        widget<QLineEdit>(*form, "area_name")->setText("typed");
        // From here on a statement that names work_areas fails, while the form still shows the row
        // it read earlier and still has it chosen.
        folder->execute("ALTER TABLE work_areas RENAME TO gone");

        click(form->findChild<QPushButton*>(button));
        // last() below needs a recorded message. The last one is examined and not the full list
        // because Deactivate asks its question before it fails.
        QVERIFY(!recorder->empty());
        const QString failure = QStringLiteral("no such table: work_areas");
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QCOMPARE(recorder->last().text, prefix + "\n\n" + failure);
        QCOMPARE(widget<QLineEdit>(*form, "area_name")->text(), QStringLiteral("typed"));
        QCOMPARE(widget<QPlainTextEdit>(*form, "description")->toPlainText(), QStringLiteral("h"));
    }

    void every_request_opens_a_new_window()
    {
        add("Hall", "h", 1);
        MainWindow main_window;
        main_window.show();
        QVERIFY(widget<QAction>(main_window, "work_areas_action")->isEnabled());

        widget<QAction>(main_window, "work_areas_action")->trigger();
        // A QPointer becomes null when its window is destroyed. That lets the end of this test
        // tell a window that was closed from one that was deleted.
        QPointer<QMainWindow> first = main_window.work_area_form;
        widget<QAction>(main_window, "work_areas_action")->trigger();
        QPointer<QMainWindow> second = main_window.work_area_form;

        QVERIFY(first && second && first != second);
        QCOMPARE(main_window.findChildren<WorkAreaForm*>().size(), 2);
        for (QMainWindow* window : {first.data(), second.data()}) {
            QVERIFY(qobject_cast<WorkAreaForm*>(window));
            QCOMPARE(window->parent(), &main_window);
            QVERIFY(window->isWindow());
            QVERIFY(window->isVisible());
            QCOMPARE(widget<QTableWidget>(*static_cast<WorkAreaForm*>(window), "areas_table")
                         ->rowCount(),
                     1);
        }

        // Closing only hides a window; the other one stays open.
        click(widget<QPushButton>(*static_cast<WorkAreaForm*>(first.data()), "close_button"));
        // Still set, so the closed window lives on hidden. It goes when its parent, the main
        // window, is destroyed.
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QVERIFY(second->isVisible());
        QVERIFY(recorder->empty());
    }

    void a_window_that_fails_to_load_does_not_open()
    {
        MainWindow main_window;
        // The first request succeeds on purpose, to leave an earlier window that the failing
        // request could displace.
        widget<QAction>(main_window, "work_areas_action")->trigger();
        QPointer<QMainWindow> first = main_window.work_area_form;
        QVERIFY(first);

        folder->execute("DROP TABLE work_areas");
        widget<QAction>(main_window, "work_areas_action")->trigger();
        QCOMPARE(said(*recorder), QStringList({message_line(dialogs::Kind::Critical, "خطا",
                                                            "بارگذاری نواحی فعالیت انجام نشد.\n\n"
                                                            "no such table: work_areas")}));
        // The member still points to the earlier window, and the failed one has left no child
        // behind in the main window.
        QCOMPARE(main_window.work_area_form, first);
        QCOMPARE(main_window.findChildren<WorkAreaForm*>().size(), 1);
    }
};

// Supplies main() with an application object for the widgets. The .moc file has to be included
// below because the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(WorkAreaFormTest)
#include "test_work_area_form.moc"
