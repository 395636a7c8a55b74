/*
 * Drives the personnel window through its named widgets and checks, after each action, the
 * recorded message, the database rows and what the window shows. A test puts its persons in with
 * SQL, opens the form, chooses a row or fills the inputs, clicks a button and compares. The
 * fixture's folder gives SQL access, and its recorder keeps the message boxes and supplies the
 * answers to questions. The positions added by init() are shared by the tests through their ids.
 * The helpers for the six text inputs depend on one fixed order, and the device number is handled
 * apart from them.
 */
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/widget_actions.h"
#include "ui/job_position_form.h"
#include "ui/named_widget.h"
#include "ui/personnel_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using Kind = dialogs::Kind;

namespace {

// Edit and Delete give this warning when no row is chosen. expect_cleared() also relies on it to
// show that the form has forgotten its person.
const QString kChooseFirst = QStringLiteral("ابتدا یک پرسنل را از جدول انتخاب کنید.");
// Shown under the same title as a duplicate personnel code, so only this text tells the two
// refusals apart.
const QString kDuplicateDeviceNumber =
    QStringLiteral("این شماره در دستگاه برای شخص دیگری ثبت شده است.");

// The device number's input, found by its object name as a tool would find it.
QLineEdit* device_input(const PersonnelForm& form)
{
    // The lookup does not go through the widget() helper, so it also proves that the object name
    // is really set.
    auto* input = form.findChild<QLineEdit*>(QStringLiteral("device_number_input"));
    // qFatal ends the whole test program, so callers can use the pointer without checking it.
    if (!input)
        qFatal("no device_number_input");
    return input;
}

// The order here is a contract: code, first name, family name, national code, phone, start date.
// input_texts(), fill() and the expected lists in the tests all count on it. The device number is
// left out and must be set and compared separately.
QList<QLineEdit*> text_inputs(const PersonnelForm& form)
{
    return {widget<QLineEdit>(form, "personnel_code_input"),
            widget<QLineEdit>(form, "first_name_input"),
            widget<QLineEdit>(form, "last_name_input"),
            widget<QLineEdit>(form, "national_code_input"),
            widget<QLineEdit>(form, "phone_input"),
            widget<QLineEdit>(form, "start_date_input")};
}

// Returns the texts untrimmed, so a comparison also shows whether the form changed the spaces the
// user typed.
QStringList input_texts(const PersonnelForm& form)
{
    QStringList texts;
    for (const QLineEdit* input : text_inputs(form))
        texts.append(input->text());
    return texts;
}

// Sets all six inputs. value(i) gives an empty string past the end of the list, so {"12", "x",
// "y"} also empties national code, phone and start date.
void fill(PersonnelForm& form, const QStringList& texts)
{
    const QList<QLineEdit*> inputs = text_inputs(form);
    for (int i = 0; i < inputs.size(); ++i)
        inputs[i]->setText(texts.value(i));
}

// Reads the table row by row as shown. Every cell must hold an item, even an empty one, because
// item() returns null for a cell that was never set.
QList<QStringList> table_texts(const QTableWidget* table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        rows.append(cells);
    }
    return rows;
}

}  // namespace

// The private slots are the tests. A slot ending in _data supplies the rows for the slot of the
// same name without that ending, and QtTest runs init() before each such row, so no row sees the
// changes of another.
class PersonnelFormTest : public TestFixture
{
    Q_OBJECT

    // Positions added in this order, so that their ids differ from their order by name.
    qint64 mason = 0;        // "بنا"
    // The combo box lists positions by name, so the indexes used below are 0 for steel_fixer, 1
    // for mason and 2 for welder, while the order of adding is mason, welder, steel_fixer.
    qint64 welder = 0;       // "جوشکار"
    qint64 steel_fixer = 0;  // "آرماتوربند", first by name

    // Creates and shows a window of the given type. The caller owns it, and it is destroyed at the
    // end of the caller's scope. It must be opened after the rows it is expected to list are in
    // the database.
    template <typename Form>
    std::unique_ptr<Form> open()
    {
        auto form = std::make_unique<Form>();
        form->show();
        // Mouse clicks, column widths and grabbed images need a window that is really on the
        // screen. The QVERIFY macros contain a plain return, which does not fit a function that
        // returns a value, hence qFatal.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not shown");
        return form;
    }

    // Inserts the position and looks its id up by name, so the name must not be in the table
    // already.
    qint64 add_position(const QString& name)
    {
        folder->execute("INSERT INTO job_positions (position_name, description) VALUES (?, '')",
                        {name});
        return folder->scalar("SELECT id FROM job_positions WHERE position_name = ?", {name})
            .toLongLong();
    }

    // Adds a person past the form. Phone '021', start date '1400/01/01' and the job title are
    // fixed, and the tests expect the first two when the person is chosen. The title 'old title'
    // matches no position, so a test can see that Edit rewrites it. The default device value is an
    // invalid QVariant, meaning no number.
    qint64 add_person(const QString& code, const QString& first, const QString& last,
                      const QVariant& position, int supervisor = 0, int active = 1,
                      const QVariant& national = QString(), const QVariant& device = QVariant())
    {
        // The values are bound by place in the order of the columns, not of the parameters:
        // national code comes fourth, then supervisor, active, position and device number.
        folder->execute("INSERT INTO personnel (personnel_code, first_name, last_name,"
                        " national_code, job_title, phone, start_date, is_supervisor, is_active,"
                        " job_position_id, device_number) VALUES (?, ?, ?, ?, 'old title', '021',"
                        " '1400/01/01', ?, ?, ?, ?)",
                        {code, first, last, national, supervisor, active, position, device});
        return id_of(code);
    }

    // Returns the QVariant unconverted, because a caller must tell null from an empty text and
    // toString() would make them look the same.
    QVariant device_number_of(const QString& code) const
    {
        return folder->scalar("SELECT device_number FROM personnel WHERE personnel_code = ?",
                              {code});
    }

    // toLongLong() turns a null or invalid value into 0, so a test that needs the person to exist
    // checks for an id above 0.
    qint64 id_of(const QString& code) const
    {
        return folder->scalar("SELECT id FROM personnel WHERE personnel_code = ?", {code})
            .toLongLong();
    }

    // Chooses a person by clicking the row that shows the code. Column 1 holds the code, and
    // searching it keeps the tests independent of the sort order, which puts family names first.
    static void choose(PersonnelForm& form, const QString& code)
    {
        const int row = int(column_texts(widget<QTableWidget>(form, "table"), 1).indexOf(code));
        // indexOf() gives -1 for a code that is not listed. The code is printed as the failure
        // message.
        QVERIFY2(row >= 0, qPrintable(code));
        click_row(widget<QTableWidget>(form, "table"), row);
        // Confirms that the click selected exactly this row, so that later failures are not blamed
        // on the form when the click itself missed.
        QCOMPARE(selected_rows(widget<QTableWidget>(form, "table")), QList<int>({row}));
    }

    // The defaults of a cleared form, nothing chosen: Edit now asks for a row first.
    void expect_cleared(PersonnelForm& form)
    {
        // Six empty texts, one for each input of text_inputs(). The device number follows on its
        // own.
        QCOMPARE(input_texts(form), QStringList(6, QString()));
        QCOMPARE(device_input(form)->text(), QString());
        // A cleared form offers the first position. With no positions in the combo box there is
        // nothing to offer, and Qt's index is then -1.
        QCOMPARE(widget<QComboBox>(form, "job_position_combo")->currentIndex(),
                 widget<QComboBox>(form, "job_position_combo")->count() > 0 ? 0 : -1);
        QVERIFY(!widget<QCheckBox>(form, "supervisor_check")->isChecked());
        QVERIFY(widget<QCheckBox>(form, "active_check")->isChecked());
        QVERIFY(selected_rows(widget<QTableWidget>(form, "table")).isEmpty());
        // Empties the recorder so that the count below covers Edit's warning alone. A caller must
        // therefore check its own messages before calling this helper.
        recorder->clear();
        // Empty inputs and an empty selection do not prove that the form dropped the id it had
        // stored. Edit's refusal does, since with an id kept it would not ask for a row.
        widget<QPushButton>(form, "edit_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().text, kChooseFirst);
        recorder->clear();
    }

private Q_SLOTS:
    // Hides the base class's init(), so that one has to be called here by name. It comes first
    // because add_position() already uses the fixture's folder.
    void init()
    {
        TestFixture::init();
        mason = add_position("بنا");
        welder = add_position("جوشکار");
        steel_fixer = add_position("آرماتوربند");
    }

    // Pins down the fixed parts of the window: title, size, the place of each input in the grid,
    // texts, defaults and the table's settings. Changing the layout on purpose means changing the
    // expected values here too.
    void window_layout_and_texts()
    {
        const auto form = open<PersonnelForm>();
        QCOMPARE(form->windowTitle(), QStringLiteral("مدیریت پرسنل"));
        QCOMPARE(form->size(), QSize(1100, 700));
        QCOMPARE(widget<QGroupBox>(*form, "info_group")->title(), QStringLiteral("اطلاعات پرسنل"));
        // The attribute is set only when a widget is given its own layout direction, so the form
        // must take its direction from outside. The same goes for the style sheet on the next
        // line.
        QVERIFY(!form->testAttribute(Qt::WA_SetLayoutDirection));
        QVERIFY(form->styleSheet().isEmpty());

        QGridLayout* grid = widget<QGridLayout>(*form, "info_grid");
        // Each entry holds the grid row, the column of the label, the label's text and the input
        // that belongs one column further on.
        const QList<std::tuple<int, int, QString, QWidget*>> fields{
            {0, 0, "کد پرسنلی:", widget<QLineEdit>(*form, "personnel_code_input")},
            {0, 2, "نام:", widget<QLineEdit>(*form, "first_name_input")},
            {1, 0, "نام خانوادگی:", widget<QLineEdit>(*form, "last_name_input")},
            {1, 2, "کد ملی:", widget<QLineEdit>(*form, "national_code_input")},
            {2, 0, "تلفن:", widget<QLineEdit>(*form, "phone_input")},
            {2, 2, "تاریخ شروع:", widget<QLineEdit>(*form, "start_date_input")},
            {3, 0, "سمت / تخصص:", widget<QComboBox>(*form, "job_position_combo")},
            {4, 0, "شماره در دستگاه:", device_input(*form)}};
        for (const auto& [row, column, label, input] : fields) {
            // The cast gives null when the widget in the cell is not a label. itemAtPosition()
            // returns null for an empty cell, so each listed cell has to be occupied.
            auto* shown = qobject_cast<QLabel*>(grid->itemAtPosition(row, column)->widget());
            QVERIFY(shown);
            QCOMPARE(shown->text(), label);
            // For the device number, the label is at row 4, column 0, so the input must be at row
            // 4, column 1.
            QCOMPARE(grid->itemAtPosition(row, column + 1)->widget(), input);
        }
        // The two check boxes have no label of their own. They fill columns 2 and 3 of row 3,
        // beside the job position.
        QCOMPARE(grid->itemAtPosition(3, 2)->widget(),
                 widget<QCheckBox>(*form, "supervisor_check"));
        QCOMPARE(grid->itemAtPosition(3, 3)->widget(), widget<QCheckBox>(*form, "active_check"));
        QCOMPARE(device_input(*form), widget<QLineEdit>(*form, "device_number_input"));
        QCOMPARE(device_input(*form)->accessibleName(), QStringLiteral("شماره در دستگاه"));
        QCOMPARE(widget<QLineEdit>(*form, "start_date_input")->placeholderText(),
                 QStringLiteral("مثلاً 1405/01/01"));
        QCOMPARE(widget<QCheckBox>(*form, "supervisor_check")->text(),
                 QStringLiteral("این شخص سرپرست است"));
        QCOMPARE(widget<QCheckBox>(*form, "active_check")->text(),
                 QStringLiteral("پرسنل فعال است"));
        QVERIFY(!widget<QCheckBox>(*form, "supervisor_check")->isChecked());
        QVERIFY(widget<QCheckBox>(*form, "active_check")->isChecked());

        QStringList buttons;
        for (QPushButton* button :
             {widget<QPushButton>(*form, "add_button"), widget<QPushButton>(*form, "edit_button"),
              widget<QPushButton>(*form, "delete_button"),
              widget<QPushButton>(*form, "clear_button")})
            buttons.append(button->text());
        QCOMPARE(buttons, QStringList({"افزودن", "ویرایش", "حذف", "پاک کردن"}));

        QTableWidget* table = widget<QTableWidget>(*form, "table");
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column) {
            headers.append(table->horizontalHeaderItem(column)->text());
            // Only column 4, the position, stretches to take the width left over. The others fit
            // their contents.
            QCOMPARE(table->horizontalHeader()->sectionResizeMode(column),
                     column == 4 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
        QCOMPARE(headers, QStringList({"شناسه", "کد پرسنلی", "نام", "نام خانوادگی", "سمت / تخصص",
                                       "سرپرست", "وضعیت", "شماره در دستگاه"}));
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Asks Qt directly for the names set on the widgets. The name is the failure message, so a
        // missing one is identified at once.
        for (const char* name :
             {"personnel_code_input", "first_name_input", "last_name_input", "national_code_input",
              "phone_input", "start_date_input", "device_number_input"})
            QVERIFY2(form->findChild<QLineEdit*>(name), name);
        QCOMPARE(form->findChild<QComboBox*>("job_position_combo"),
                 widget<QComboBox>(*form, "job_position_combo"));
    }

    void lists_every_person_by_family_then_first_name()
    {
        // The four persons are added in exactly the reverse of the expected order, so a list
        // sorted by id or by code would fail.
        const qint64 a = add_person("10", "مهدی", "کریمی", mason, 1, 1);
        const qint64 b = add_person("11", "علی", "کریمی", welder, 0, 0, QString(), "0012");
        const qint64 c = add_person("12", "رضا", "احمدی", QVariant(), 0, 1);
        // No position has id 999. The person must still be listed, with an empty position cell
        // just like the person above with none.
        const qint64 d = add_person("13", "Sara", "Zand", 999, 1, 0);
        const auto form = open<PersonnelForm>();

        // Zand comes first because Latin letters sort before Persian ones, then احمدی, then the
        // two persons named کریمی, where the first name decides and علی precedes مهدی.
        QCOMPARE(table_texts(widget<QTableWidget>(*form, "table")),
                 QList<QStringList>({
                     {QString::number(d), "13", "Sara", "Zand", "", "بله", "غیرفعال", ""},
                     {QString::number(c), "12", "رضا", "احمدی", "", "خیر", "فعال", ""},
                     {QString::number(b), "11", "علی", "کریمی", "جوشکار", "خیر", "غیرفعال", "0012"},
                     {QString::number(a), "10", "مهدی", "کریمی", "بنا", "بله", "فعال", ""},
                 }));
        // Sorted by name, not by id. The ids travel as item data: index 0 must carry the id of
        // steel_fixer, which was added last.
        QCOMPARE(combo_texts(widget<QComboBox>(*form, "job_position_combo")),
                 QStringList({"آرماتوربند", "بنا", "جوشکار"}));
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->itemData(0).toLongLong(),
                 steel_fixer);
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->itemData(2).toLongLong(), welder);
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentIndex(), 0);
        // Opening the window chooses nobody, so Edit and Delete have no person until a row is
        // clicked.
        QVERIFY(selected_rows(widget<QTableWidget>(*form, "table")).isEmpty());
    }

    void add_stores_a_new_person_and_clears_the_form()
    {
        add_person("10", "مهدی", "کریمی", mason, 1, 1);
        const auto form = open<PersonnelForm>();
        choose(*form, "10");  // a chosen row does not matter to Add

        // Spaces and tabs around a text are to be removed, while those inside it stay. The start
        // date is free text, not a checked date, and the zeros at the front of the national code
        // must survive.
        fill(*form,
             {" P-1 ", " علی ", "\tرضایی ", " 0012345678 ", " 0912 ", " حدود تیر ۱۴۰۲ abc "});
        device_input(*form)->setText(" 0012 ");
        widget<QComboBox>(*form, "job_position_combo")->setCurrentIndex(2);  // جوشکار
        widget<QCheckBox>(*form, "supervisor_check")->setChecked(true);
        widget<QCheckBox>(*form, "active_check")->setChecked(false);
        QTest::mouseClick(widget<QPushButton>(*form, "add_button"), Qt::LeftButton);

        expect_one_message(*recorder, Kind::Information, "موفق", "پرسنل با موفقیت ثبت شد.");
        const Rows stored = folder->query(
            "SELECT personnel_code, first_name, last_name, national_code, job_title, phone,"
            " start_date, is_supervisor, job_position_id, is_active, device_number FROM personnel"
            " WHERE personnel_code = 'P-1'");
        QCOMPARE(stored.size(), 1);
        // The values follow the columns of the SELECT. The job title is the name of the chosen
        // position, stored beside its id, and the check boxes become 1 and 0.
        QCOMPARE(field_values(stored.first()),
                 QVariantList({"P-1", "علی", "رضایی", "0012345678", "جوشکار", "0912",
                               "حدود تیر ۱۴۰۲ abc", 1, welder, 0, "0012"}));
        // One person before and two after: Add made a new row and did not overwrite the chosen
        // person 10.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 2);
        // The new person is the first row because رضایی sorts before کریمی. The table must have
        // been read again without reopening the window.
        QCOMPARE(table_texts(widget<QTableWidget>(*form, "table")).first(),
                 QStringList({QString::number(id_of("P-1")), "P-1", "علی", "رضایی", "جوشکار", "بله",
                              "غیرفعال", "0012"}));
        expect_cleared(*form);
    }

    // The list read again in an open window (after Add) is sized and drawn as in a window
    // opened afresh on the same persons: its columns fit the new, longer texts.
    void a_list_read_again_is_shown_as_a_new_window_shows_it()
    {
        // A single person with short texts keeps the columns narrow at first, so the growth after
        // Add can be measured.
        add_person("10", "علی", "کریمی", mason);
        const auto form = open<PersonnelForm>();
        auto* table = widget<QTableWidget>(*form, "table");
        // Width of the first name column before the longer name is added.
        const int first_width = table->horizontalHeader()->sectionSize(2);

        fill(*form, {"P-2", "محمدحسین عبدالرحیم", "رضایی", "", "", ""});
        device_input(*form)->setText("0000123456789");
        QTest::mouseClick(widget<QPushButton>(*form, "add_button"), Qt::LeftButton);
        expect_one_message(*recorder, Kind::Information, "موفق", "پرسنل با موفقیت ثبت شد.");
        // Lets pending layout and paint events run before the widths and images are compared.
        QCoreApplication::processEvents();

        const auto fresh = open<PersonnelForm>();
        auto* fresh_table = widget<QTableWidget>(*fresh, "table");
        // The texts are compared first, so a difference in the widths or the image below can only
        // come from how the list is sized or drawn.
        QCOMPARE(table_texts(table), table_texts(fresh_table));
        QVERIFY(table->horizontalHeader()->sectionSize(2) > first_width);
        for (int column = 0; column < table->columnCount(); ++column)
            QCOMPARE(table->horizontalHeader()->sectionSize(column),
                     fresh_table->horizontalHeader()->sectionSize(column));
        // Compares the drawn pixels, which shows differences that equal texts and equal widths
        // would hide.
        QCOMPARE(table->viewport()->grab().toImage(), fresh_table->viewport()->grab().toImage());
    }

    void refused_input_stores_nothing_data()
    {
        // When false, all positions are deleted before the form is opened.
        QTest::addColumn<bool>("positions");
        QTest::addColumn<QString>("chosen");     // code of the person chosen first, or empty
        QTest::addColumn<QStringList>("typed");  // code, first name, family name
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString warning = QStringLiteral("هشدار");
        const QString duplicate = QStringLiteral("کد تکراری");
        const QString duplicate_text = QStringLiteral("این کد پرسنلی قبلاً ثبت شده است.");
        const QString required = QStringLiteral("کد، نام و نام خانوادگی الزامی است.");
        // Everything is missing here, yet only the position is named: Add checks for a position
        // before it looks at the texts.
        QTest::newRow("add without any position, all empty")
            << false << "" << QStringList{"", "", ""} << "add" << warning
            << "لطفاً ابتدا یک سمت یا تخصص انتخاب کنید.";
        // Add checks one input at a time in the order code, first name, family name, and stops at
        // the first empty one. A text of spaces counts as empty.
        QTest::newRow("add, all empty: the code is named alone")
            << true << "" << QStringList{"", " ", ""} << "add" << warning
            << "کد پرسنلی را وارد کنید.";
        QTest::newRow("add, first name of spaces")
            << true << "" << QStringList{"9", "  ", "x"} << "add" << warning << "نام را وارد کنید.";
        QTest::newRow("add, family name empty") << true << "" << QStringList{"9", "x", ""} << "add"
                                                << warning << "نام خانوادگی را وارد کنید.";
        // " 10 " is trimmed before it is compared, so it collides with the stored code 10.
        QTest::newRow("add, existing code")
            << true << "" << QStringList{" 10 ", "x", "y"} << "add" << duplicate << duplicate_text;
        // The three required texts are filled, so the only reason left for refusing is that no row
        // is chosen.
        QTest::newRow("edit, nothing chosen")
            << true << "" << QStringList{"9", "x", "y"} << "edit" << warning << kChooseFirst;
        QTest::newRow("delete, nothing chosen")
            << true << "" << QStringList{"9", "x", "y"} << "delete" << warning << kChooseFirst;
        // Unlike Add, Edit gives one common message whichever of the three required texts is
        // empty.
        QTest::newRow("edit, code empty")
            << true << "11" << QStringList{" ", "x", "y"} << "edit" << warning << required;
        QTest::newRow("edit, first name empty")
            << true << "11" << QStringList{"11", "", "y"} << "edit" << warning << required;
        QTest::newRow("edit, family name empty")
            << true << "11" << QStringList{"11", "x", " "} << "edit" << warning << required;
        // Person 11 is chosen and given the code of person 10.
        QTest::newRow("edit, another person's code")
            << true << "11" << QStringList{"10", "x", "y"} << "edit" << duplicate << duplicate_text;
    }
    void refused_input_stores_nothing()
    {
        QFETCH(bool, positions);
        QFETCH(QString, chosen);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        add_person("10", "مهدی", "کریمی", mason);
        add_person("11", "علی", "رضایی", welder);
        // Has to happen before the form is opened, so that its combo box starts out empty.
        if (!positions)
            folder->execute("DELETE FROM job_positions");
        // A copy of the whole table, so that any change to any person is noticed, not just a new
        // row.
        const auto before = table_rows(*folder, "personnel");

        const auto form = open<PersonnelForm>();
        if (!chosen.isEmpty())
            choose(*form, chosen);
        // Adds national code, phone and start date, so that all six inputs hold a known text to
        // compare at the end.
        const QStringList entered = typed + QStringList{"n", "p", "s"};
        fill(*form, entered);
        // The data gives the button's short name: "add" becomes "add_button".
        form->findChild<QPushButton*>(button + "_button")->click();

        expect_one_message(*recorder, Kind::Warning, title, text);
        QCOMPARE(table_rows(*folder, "personnel"), before);
        // The refused texts stay exactly as typed, spaces included, so the user can correct them
        // instead of typing them again.
        QCOMPARE(input_texts(*form), entered);
    }

    void choosing_fills_the_form_and_edit_saves_it()
    {
        // Every value that can differ from the defaults does: supervisor on, active off and a
        // device number set. Filling the form from this row is therefore visible in each input.
        add_person("10", "مهدی", "کریمی", mason, 1, 0, QVariant(), "0007");  // null national code
        add_person("11", "علی", "رضایی", welder);
        // Person 11, added last, whose row must be unchanged when person 10 is edited.
        const auto other_before = table_rows(*folder, "personnel").last();
        const auto form = open<PersonnelForm>();

        choose(*form, "10");
        // The null national code appears as an empty text. Phone and start date are the fixed
        // values of add_person().
        QCOMPARE(input_texts(*form), QStringList({"10", "مهدی", "کریمی", "", "021", "1400/01/01"}));
        QCOMPARE(device_input(*form)->text(), QStringLiteral("0007"));
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentText(),
                 QStringLiteral("بنا"));
        QVERIFY(widget<QCheckBox>(*form, "supervisor_check")->isChecked());
        QVERIFY(!widget<QCheckBox>(*form, "active_check")->isChecked());
        // Going to person 11 and back to person 10 shows that each choice replaces all values and
        // leaves none of the previous person's behind.
        choose(*form, "11");
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentText(),
                 QStringLiteral("جوشکار"));
        QVERIFY(!widget<QCheckBox>(*form, "supervisor_check")->isChecked());
        QVERIFY(widget<QCheckBox>(*form, "active_check")->isChecked());
        QCOMPARE(device_input(*form)->text(), QString());  // not the other person's number
        choose(*form, "10");

        // The code itself is changed, so the form must find the row by the chosen id and not by
        // the code now in the input. The emptied phone has to be stored as an empty text.
        fill(*form, {"10b ", " مهدی‌رضا", "کریمی", "123", "", "x"});
        device_input(*form)->setText(" 0008\t");
        widget<QComboBox>(*form, "job_position_combo")->setCurrentIndex(0);  // آرماتوربند
        widget<QCheckBox>(*form, "supervisor_check")->setChecked(false);
        widget<QCheckBox>(*form, "active_check")->setChecked(true);
        widget<QPushButton>(*form, "edit_button")->click();

        expect_one_message(*recorder, Kind::Information, "موفق",
                           "اطلاعات پرسنل با موفقیت ویرایش شد.");
        // Looked up through the new code, which works only if Edit stored "10b" without the space
        // typed after it.
        const Rows stored = folder->query(
            "SELECT personnel_code, first_name, last_name, national_code, job_title, phone,"
            " start_date, is_supervisor, job_position_id, is_active, device_number FROM personnel"
            " WHERE id = ?",
            {id_of("10b")});
        QCOMPARE(stored.size(), 1);
        // The title 'old title' has become the name of the newly chosen position, matching the id
        // stored with it.
        QCOMPARE(field_values(stored.first()),
                 QVariantList({"10b", "مهدی‌رضا", "کریمی", "123", "آرماتوربند", "", "x", 0,
                               steel_fixer, 1, "0008"}));
        QCOMPARE(table_rows(*folder, "personnel").last(), other_before);
        // رضایی sorts before کریمی, so person 11 is listed first. The device numbers in column 7
        // follow the same order.
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1), QStringList({"11", "10b"}));
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 7), QStringList({"", "0008"}));
        expect_cleared(*form);
    }

    // A device number of another person is refused through Add and Edit with its own text, and
    // a duplicate personnel code still with the code's; nothing is stored, the inputs stay.
    void duplicate_device_number_is_refused_data()
    {
        QTest::addColumn<QString>("chosen");  // code of the person chosen first, or empty
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        const QString code_text = QStringLiteral("این کد پرسنلی قبلاً ثبت شده است.");
        // " 0012 " becomes 0012 after trimming and then collides with person 10's number.
        QTest::newRow("add, another person's number") << ""
                                                      << "12"
                                                      << " 0012 "
                                                      << "add" << kDuplicateDeviceNumber;
        QTest::newRow("edit, another person's number") << "11"
                                                       << "11"
                                                       << "0012"
                                                       << "edit" << kDuplicateDeviceNumber;
        QTest::newRow("add, existing code, a new number") << ""
                                                          << "11"
                                                          << "5"
                                                          << "add" << code_text;
        // Person 10 keeps its own number 0012 and takes the code of person 11. A person's own
        // number is no duplicate, so the message must be about the code.
        QTest::newRow("edit, another person's code, own number") << "10"
                                                                 << "11"
                                                                 << "0012"
                                                                 << "edit" << code_text;
    }
    void duplicate_device_number_is_refused()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, code);
        QFETCH(QString, device);
        QFETCH(QString, button);
        QFETCH(QString, text);
        // Person 10 owns 0012 and person 11 has no number, which every row of the data relies on.
        add_person("10", "مهدی", "کریمی", mason, 0, 1, QString(), "0012");
        add_person("11", "علی", "رضایی", welder);
        const auto before = table_rows(*folder, "personnel");

        const auto form = open<PersonnelForm>();
        if (!chosen.isEmpty())
            choose(*form, chosen);
        const QStringList entered{code, "x", "y", "n", "p", "s"};
        fill(*form, entered);
        device_input(*form)->setText(device);
        form->findChild<QPushButton*>(button + "_button")->click();

        expect_one_message(*recorder, Kind::Warning, "کد تکراری", text);
        QCOMPARE(table_rows(*folder, "personnel"), before);
        QCOMPARE(input_texts(*form), entered);
        // The number is compared as typed: " 0012 " must still have its spaces after the refusal.
        QCOMPARE(device_input(*form)->text(), device);
    }

    // An empty or all-space number is no number: stored as null through Add and Edit, so any
    // number of persons can be without one.
    void an_empty_device_number_is_stored_as_null_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("listed");  // the table's numbers, "y" (12) listed first
        // With Add the list shows person 12 (y), person 11 (رضایی) with 0012, then person 10
        // (کریمی). With Edit person 11 has lost the number, which leaves two empty cells.
        const QStringList added{"", "0012", ""};
        const QStringList edited{"", ""};
        QTest::newRow("add, empty") << "add"
                                    << "" << added;
        QTest::newRow("add, spaces") << "add"
                                     << "   " << added;
        QTest::newRow("edit, emptied") << "edit"
                                       << "" << edited;
        QTest::newRow("edit, spaces") << "edit"
                                      << " \t " << edited;
    }
    void an_empty_device_number_is_stored_as_null()
    {
        QFETCH(QString, button);
        QFETCH(QString, device);
        QFETCH(QStringList, listed);
        // Having a person without a number already means the stored null is a second one, so the
        // check for duplicates must not treat two missing numbers as equal.
        add_person("10", "مهدی", "کریمی", mason);  // no number already
        add_person("11", "علی", "رضایی", welder, 0, 1, QString(), "0012");
        const auto form = open<PersonnelForm>();
        if (button == QStringLiteral("edit")) {
            choose(*form, "11");
            // Makes sure that there is a number to remove, as otherwise the Edit rows would prove
            // nothing.
            QCOMPARE(device_input(*form)->text(), QStringLiteral("0012"));
        } else {
            fill(*form, {"12", "x", "y"});
        }
        device_input(*form)->setText(device);
        form->findChild<QPushButton*>(button + "_button")->click();

        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(kind_name(recorder->last().kind), kind_name(Kind::Information));
        const QString changed = button == QStringLiteral("edit") ? "11" : "12";
        // Reading the number of a person who was never stored could also give null, so the
        // person's existence is checked first.
        QVERIFY(id_of(changed) > 0);
        QVERIFY(device_number_of(changed).isNull());
        QVERIFY(device_number_of("10").isNull());
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 7), listed);
    }

    void edit_without_any_position_stores_none()
    {
        add_person("10", "مهدی", "کریمی", mason);
        // Done before the window is opened, so the combo box has no entries and no current
        // position.
        folder->execute("DELETE FROM job_positions");
        const auto form = open<PersonnelForm>();
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->count(), 0);
        choose(*form, "10");
        widget<QPushButton>(*form, "edit_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق",
                           "اطلاعات پرسنل با موفقیت ویرایش شد.");
        const Rows stored = folder->query("SELECT job_position_id, job_title FROM personnel");
        // Edit must write a null position and an empty title, replacing both the earlier position
        // and 'old title'. The query needs no condition because only one person exists.
        QVERIFY(stored.first().value(0).isNull());
        QCOMPARE(stored.first().value(1).toString(), QString());
    }

    // A person shown after another one whose position is listed: no position is chosen, and
    // Edit stores none rather than the other person's.
    void a_person_without_a_listed_position_shows_none_data()
    {
        QTest::addColumn<bool>("position_deleted");
        QTest::newRow("no position") << false;
        QTest::newRow("deleted position") << true;
    }
    void a_person_without_a_listed_position_shows_none()
    {
        QFETCH(bool, position_deleted);
        // Either the person never had a position, or it has one that is about to be deleted. Both
        // must look the same in the form.
        add_person("10", "مهدی", "کریمی", position_deleted ? QVariant(mason) : QVariant());
        add_person("11", "علی", "رضایی", welder);
        if (position_deleted) {
            // Deleted as a user would, in the job positions window.
            const auto positions = open<JobPositionForm>();
            const int row =
                int(column_texts(widget<QTableWidget>(*positions, "table"), 1).indexOf("بنا"));
            click_row(widget<QTableWidget>(*positions, "table"), row);
            // The Yes given to the question that comes before the deletion.
            recorder->answers = {true};
            widget<QPushButton>(*positions, "delete_button")->click();
            // last() skips the question and gives the result, which confirms that the position is
            // gone before the personnel window is opened.
            QCOMPARE(recorder->last().text, QStringLiteral("سمت / تخصص با موفقیت حذف شد."));
            recorder->clear();
        }
        const auto form = open<PersonnelForm>();
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 4),
                 QStringList({"جوشکار", ""}));

        // Person 11 is shown first so that the combo box holds a real position. Only then does -1
        // for person 10 prove that the old choice was removed.
        choose(*form, "11");
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentText(),
                 QStringLiteral("جوشکار"));
        choose(*form, "10");
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentIndex(), -1);
        QCOMPARE(widget<QLineEdit>(*form, "first_name_input")->text(), QStringLiteral("مهدی"));

        widget<QPushButton>(*form, "edit_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق",
                           "اطلاعات پرسنل با موفقیت ویرایش شد.");
        const Rows stored = folder->query("SELECT job_position_id, job_title FROM personnel"
                                          " WHERE personnel_code = '10'");
        // The row is read by column name, and null is checked apart from the value, since a
        // conversion to a number would turn null into 0.
        QVERIFY(stored.first().is_null(QStringLiteral("job_position_id")));
        QCOMPARE(stored.first().value(QStringLiteral("job_title")).toString(), QString());
        // Cleared, the form offers the first position again.
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentIndex(), 0);
    }

    // The question names the chosen person as stored, even when the user has typed another
    // name since: Yes deletes the one named.
    void delete_names_the_chosen_person_and_asks_first()
    {
        const qint64 id = add_person("10", "مهدی", "کریمی", mason);
        add_person("11", "علی", "رضایی", welder);
        // An attendance record of the person, used at the end to show that deleting the person
        // leaves it in place.
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status)"
                        " VALUES (?, '2025-05-05', 'present')",
                        {id});
        const auto form = open<PersonnelForm>();
        choose(*form, "10");
        // Once trimmed, the typed name is that of person 11. A question built from the inputs
        // would name the wrong person.
        widget<QLineEdit>(*form, "first_name_input")->setText("  علی ");
        widget<QLineEdit>(*form, "last_name_input")->setText(" رضایی");

        const QString question = QStringLiteral("آیا از حذف «مهدی کریمی» اطمینان دارید؟");
        recorder->answers = {false};
        widget<QPushButton>(*form, "delete_button")->click();
        // After No, the question is the only message and both persons are still stored.
        expect_one_message(*recorder, Kind::Question, "تأیید حذف", question);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 2);

        recorder->clear();
        // The same window is asked again, still with the typed name in its inputs, and must ask
        // the same question.
        recorder->answers = {true};
        widget<QPushButton>(*form, "delete_button")->click();
        // The question comes first, then the report of success.
        QCOMPARE(recorder->messages.size(), 2);
        QCOMPARE(recorder->messages[0].text, question);
        QCOMPARE(kind_name(recorder->messages[1].kind), kind_name(Kind::Information));
        QCOMPARE(recorder->messages[1].title, QStringLiteral("موفق"));
        QCOMPARE(recorder->messages[1].text, QStringLiteral("پرسنل با موفقیت حذف شد."));
        // Joins the codes of all remaining persons, so the result "11" shows both who was deleted
        // and who was kept.
        QCOMPARE(folder->scalar("SELECT group_concat(personnel_code) FROM personnel").toString(),
                 QStringLiteral("11"));
        // The record still carries the deleted person's id: the deletion neither removes
        // attendance nor clears the link.
        QCOMPARE(
            folder->scalar("SELECT COUNT(*) FROM attendance WHERE personnel_id = ?", {id}).toInt(),
            1);
        QCOMPARE(column_texts(widget<QTableWidget>(*form, "table"), 1), QStringList({"11"}));
        expect_cleared(*form);
    }

    void clear_button_restores_the_defaults()
    {
        // Differs from every default that Clear restores: the last position, supervisor on, active
        // off and a device number.
        add_person("10", "مهدی", "کریمی", welder, 1, 0, QString(), "0012");
        const auto form = open<PersonnelForm>();
        choose(*form, "10");
        // Index 2 is welder. Checking it first shows that Clear really has something to set back
        // to 0.
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentIndex(), 2);
        QCOMPARE(device_input(*form)->text(), QStringLiteral("0012"));
        QTest::mouseClick(widget<QPushButton>(*form, "clear_button"), Qt::LeftButton);
        // Clear asks and reports nothing. This must be checked before expect_cleared(), which
        // empties the recorder.
        QVERIFY(recorder->empty());
        // Looks at the form's own record of the chosen person, which is separate from the
        // selection in the table.
        QVERIFY(!form->selected_id);
        expect_cleared(*form);
    }

    void a_person_that_cannot_be_read_is_not_chosen_data()
    {
        QTest::addColumn<bool>("drop_table");
        QTest::newRow("deleted meanwhile") << false;
        QTest::newRow("read fails") << true;
    }
    void a_person_that_cannot_be_read_is_not_chosen()
    {
        QFETCH(bool, drop_table);
        add_person("10", "مهدی", "کریمی", mason);
        const qint64 other = add_person("11", "علی", "رضایی", welder);
        const auto form = open<PersonnelForm>();
        choose(*form, "10");
        // The database changes behind the open window, so the table still shows a row for person
        // 11 that can be clicked.
        if (drop_table)
            folder->execute("DROP TABLE personnel");
        else
            folder->execute("DELETE FROM personnel WHERE id = ?", {other});

        choose(*form, "11");
        // Only the failed read is reported, with the database's text after the form's own line. A
        // person deleted meanwhile gives no message, and the check at the end would count one if
        // it did.
        if (drop_table) {
            expect_one_message(*recorder, Kind::Critical, "خطا",
                               "خطا در خواندن اطلاعات پرسنل:\nno such table: personnel");
            recorder->clear();
        }
        QVERIFY(!form->selected_id);
        // The inputs still show the first person: Edit must not aim them at the other one.
        QCOMPARE(widget<QLineEdit>(*form, "first_name_input")->text(), QStringLiteral("مهدی"));
        widget<QPushButton>(*form, "edit_button")->click();
        expect_one_message(*recorder, Kind::Warning, "هشدار", kChooseFirst);
    }

    // Each row pairs a button with the first line of its error message. The second line is the
    // database's own text and is the same for all three.
    void database_failures_show_the_operation_and_the_databases_text_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("add") << "add"
                             << "خطا در ثبت پرسنل:";
        QTest::newRow("edit") << "edit"
                              << "خطا در ویرایش:";
        QTest::newRow("delete") << "delete"
                                << "خطا در حذف پرسنل:";
    }
    void database_failures_show_the_operation_and_the_databases_text()
    {
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        add_person("10", "مهدی", "کریمی", mason);
        const auto form = open<PersonnelForm>();
        // Choosing person 10 fills the required inputs and gives Edit and Delete a person, so that
        // each button gets as far as the database.
        choose(*form, "10");
        // A changed code, used at the end to show that a failed operation does not clear or reload
        // the inputs.
        widget<QLineEdit>(*form, "personnel_code_input")->setText("20");
        // Dropped only after the person was chosen, so that it is the button's operation that
        // fails and not the reading of the person.
        folder->execute("DROP TABLE personnel");

        // Delete asks before it touches the database and needs this Yes.
        recorder->answers = {true};
        form->findChild<QPushButton*>(button + "_button")->click();
        // Uses last() instead of expecting a single message, because Delete records its question
        // before the error.
        QCOMPARE(kind_name(recorder->last().kind), kind_name(Kind::Critical));
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QCOMPARE(recorder->last().text, prefix + "\nno such table: personnel");
        QCOMPARE(widget<QLineEdit>(*form, "personnel_code_input")->text(), QStringLiteral("20"));
    }

    // The texts come from a shared list. They have to be free of spaces at both ends, since the
    // form trims its inputs and the test expects each text back unchanged.
    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }
    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // Keeps only mason, so that exactly two positions exist once the one named by the text is
        // added.
        folder->execute("DELETE FROM job_positions WHERE id <> ?", {mason});
        const qint64 position = add_position(text);
        add_person("10", "مهدی", "کریمی", mason);
        // Taken before the text passes through the form and compared again at the end, so a text
        // that was run as SQL and added or removed a table would show up.
        const QStringList tables_before = table_names(*folder);
        // Makes sure that the list of tables is really read, since two empty lists would also be
        // equal. The number must be adapted when a table is added to the program.
        QCOMPARE(tables_before.size(), 17);

        const auto form = open<PersonnelForm>();
        // Finds the entry by its id and not by its text, so that the text can then be checked on
        // its own. findData() gives -1 when there is no such entry.
        const int entry = widget<QComboBox>(*form, "job_position_combo")->findData(position);
        QVERIFY(entry >= 0);
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->itemText(entry), text);
        widget<QComboBox>(*form, "job_position_combo")->setCurrentIndex(entry);
        fill(*form, QStringList(6, text));
        device_input(*form)->setText(text);
        widget<QPushButton>(*form, "add_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق", "پرسنل با موفقیت ثبت شد.");

        // The comparison is made by the database with bound values, and one row has to match in
        // all nine columns at once.
        const QString check = "SELECT COUNT(*) FROM personnel WHERE personnel_code = ?"
                              " AND first_name = ? AND last_name = ? AND national_code = ?"
                              " AND job_title = ? AND phone = ? AND start_date = ?"
                              " AND job_position_id = ? AND device_number = ?";
        // Seven texts for code, both names, national code, job title, phone and start date, then
        // the position's id and the device number.
        const QVariantList expected{text, text, text, text, text, text, text, position, text};
        QCOMPARE(folder->scalar(check, expected).toInt(), 1);

        const int row = int(column_texts(widget<QTableWidget>(*form, "table"), 1).indexOf(text));
        QVERIFY(row >= 0);
        // First name, family name, position and device number. The code in column 1 was already
        // matched when the row was looked for.
        for (int column : {2, 3, 4, 7})
            QCOMPARE(widget<QTableWidget>(*form, "table")->item(row, column)->text(), text);
        // Add has cleared the inputs, so whatever they show after this click was read back from
        // the stored person.
        click_row(widget<QTableWidget>(*form, "table"), row);
        QCOMPARE(input_texts(*form), QStringList(6, text));
        QCOMPARE(device_input(*form)->text(), text);
        QCOMPARE(widget<QComboBox>(*form, "job_position_combo")->currentData().toLongLong(),
                 position);

        recorder->clear();
        // Saves the person unchanged. The person's own code and device number must not be refused
        // as duplicates, and a second trip through the form must not alter the texts.
        widget<QPushButton>(*form, "edit_button")->click();
        expect_one_message(*recorder, Kind::Information, "موفق",
                           "اطلاعات پرسنل با موفقیت ویرایش شد.");
        QCOMPARE(folder->scalar(check, expected).toInt(), 1);

        QCOMPARE(table_names(*folder), tables_before);
        // Person 10 and the one added: Edit changed the existing row and created no other.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 2);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM job_positions").toInt(), 2);
    }
};

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so the moc output has to be included after it for its signals and slots to be compiled in.
QTEST_MAIN(PersonnelFormTest)
#include "test_personnel_form.moc"
