/*
 * Drives the official holidays window by clicks on widgets found by name, and checks the outcome
 * in the table, in the official_holidays rows of the database and in the messages caught by the
 * recorder. Today is fixed in 1404, so a new form starts on that year. Small helpers turn table
 * rows and stored rows into text that can be compared whole. The holiday dialog is modal and holds
 * up the click that opens it, so DialogDriver has to be armed before that click and does its work
 * from inside the dialog's own event loop.
 */
#include "calculations/official_holidays.h"
#include "database/month_lock_repository.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "support/widget_actions.h"
#include "ui/holiday_dialog.h"
#include "ui/jalali_date_edit.h"
#include "ui/named_widget.h"
#include "ui/official_holidays_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Today: Tuesday 27 Aban 1404.
const QDate kToday(2025, 11, 18);
const QString kTitle = QStringLiteral("تعطیلات رسمی");
const QString kEstimated = QStringLiteral("تخمینی");
const QString kConfirmed = QStringLiteral("تأیید شده");
// Names are compared as whole strings by indexOf, so these must match the listed text character
// for character.
const QString kAshura = QStringLiteral("عاشورای حسینی");
const QString kAdha = QStringLiteral("عید سعید قربان");

// Khordad 1404, which holds 14 and 15 Khordad and the computed Eid al-Adha and Ghadir.
const month_lock_repository::Month kKhordad{1404, 3, QStringLiteral("خرداد 1404"),
                                            QStringLiteral("2025-05-22"),
                                            QStringLiteral("2025-06-21")};

// An index into the result is also a table row: choose() and the tests look a name up here and
// then use its position as the row.
QStringList column(const OfficialHolidaysForm& form, int index)
{
    return column_texts(widget<QTableWidget>(form, "holidays_table"), index);
}

// The table line of the row, all five columns.
QStringList line(const OfficialHolidaysForm& form, int row)
{
    QStringList texts;
    // Needs a row below rowCount() with an item in each of its cells: item() gives null for a cell
    // without one, and the result is used directly.
    for (int c = 0; c < OfficialHolidaysUI::kColumnCount; ++c)
        texts.append(widget<QTableWidget>(form, "holidays_table")->item(row, c)->text());
    return texts;
}

// Every row of the table, each as its line.
QStringList lines(const OfficialHolidaysForm& form)
{
    QStringList texts;
    // With the cells joined by a bar, a row is a single string, so the tests can compare whole
    // tables and pick out rows by date with filter().
    for (int row = 0; row < widget<QTableWidget>(form, "holidays_table")->rowCount(); ++row)
        texts.append(line(form, row).join(u'|'));
    return texts;
}

// Every stored holiday as "id|date|name|kind|estimated", by id.
QStringList stored(const TestProgramFolder& folder)
{
    QStringList texts;
    // The order by id gives two snapshots the same sequence, so comparing one taken before an
    // action with one taken after shows any changed row.
    for (const Row& row : folder.query("SELECT * FROM official_holidays ORDER BY id"))
        texts.append(field_texts(row).join(u'|'));
    return texts;
}

// The year is matched against the item's data, not its text. It must be one the combo offers:
// findData() gives -1 otherwise, and setting index -1 leaves the combo with nothing selected.
void choose_year(OfficialHolidaysForm& form, int year)
{
    widget<QComboBox>(form, "year_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "year_combo")->findData(year));
}

// Clicks the first row that holds the name.
void choose(OfficialHolidaysForm& form, const QString& name)
{
    // indexOf() gives -1 for a name that is not listed. The check then fails with that name as its
    // message and returns before a click on row -1.
    const int row = int(column(form, OfficialHolidaysUI::kName).indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    click_row(widget<QTableWidget>(form, "holidays_table"), row);
}

// Acts on the holiday dialog once the window's modal loop has shown it; a dialog still open
// afterwards is cancelled, so a failed check cannot leave the test waiting in the loop.
class DialogDriver : public QObject
{
public:
    // Tells a dialog that never opened from one whose checks passed: in the first case the action
    // does not run, so none of its checks could fail. Tests verify it after the click.
    bool reached = false;

    // Call this before the click that opens the dialog, since that click does not return until the
    // dialog closes. The zero timer cannot fire until an event loop runs, and the next one to run
    // is the dialog's. Each call resets reached, so one driver can serve several dialogs in turn.
    void when_open(std::function<void(HolidayDialog&)> act)
    {
        reached = false;
        // The driver is the timer's context object, so a call still pending when the driver is
        // destroyed is dropped. The action is moved into the lambda because when_open() has
        // returned by the time it runs.
        QTimer::singleShot(0, this, [this, act = std::move(act)] {
            // The action usually closes the dialog, which may also delete it. The QPointer turns
            // null in that case, so the test after act() does not touch a dead object.
            QPointer<HolidayDialog> dialog =
                qobject_cast<HolidayDialog*>(QApplication::activeModalWidget());
            // The cast also gives null when no modal window is active or when it is of another
            // type; reached then stays false.
            if (!dialog)
                return;
            reached = true;
            act(*dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
    }
};

}  // namespace

class OfficialHolidaysFormTest : public TestFixture
{
    Q_OBJECT

public:
    // The fixed date decides what the tests expect of the clock: 1404 as the selected year of a
    // new form, and 1404/08/27 as the first date of a new holiday's dialog.
    OfficialHolidaysFormTest() : TestFixture(kToday) {}

private Q_SLOTS:
    // The fixed holidays of the chosen year: eleven or twelve with labour day, 30 Esfand only in
    // the leap year. A second press adds none and says so; another year lists none of them.
    void fixed_holidays_fill_the_chosen_year_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("labour_day");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first_line");
        QTest::addColumn<QString>("last_date");
        const QStringList nowruz_1403{"1403/01/01", "چهارشنبه", "عید نوروز", "ملی", kConfirmed};
        const QStringList nowruz_1404{"1404/01/01", "جمعه", "عید نوروز", "ملی", kConfirmed};
        // The counts follow from two conditions: 10 holidays in a common year without labour day,
        // one more with it, and one more in a leap year for 30 Esfand. So 1403 gives 12 or 11 and
        // 1404 gives 11 or 10, and the last date is 12/30 or 12/29.
        QTest::newRow("1403 leap, labour day") << 1403 << true << 12 << nowruz_1403 << "1403/12/30";
        QTest::newRow("1403 leap, no labour day")
            << 1403 << false << 11 << nowruz_1403 << "1403/12/30";
        QTest::newRow("1404, labour day") << 1404 << true << 11 << nowruz_1404 << "1404/12/29";
        QTest::newRow("1404, no labour day") << 1404 << false << 10 << nowruz_1404 << "1404/12/29";
    }
    void fixed_holidays_fill_the_chosen_year()
    {
        QFETCH(int, year);
        QFETCH(bool, labour_day);
        QFETCH(int, count);
        QFETCH(QStringList, first_line);
        QFETCH(QString, last_date);
        OfficialHolidaysForm form;
        QCOMPARE(form.windowTitle(), kTitle);
        QCOMPARE(form.selected_year(), 1404);
        choose_year(form, year);
        widget<QCheckBox>(form, "labour_day_check")->setChecked(labour_day);
        // Drops whatever was recorded while the form was set up, so that the single message
        // expected below is the one from the click.
        recorder->clear();

        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Information, kTitle,
                           QStringLiteral("%1 تعطیلی ثابت سال %2 افزوده شد.").arg(count).arg(year));
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), count);
        QCOMPARE(line(form, 0), first_line);
        QCOMPARE(column(form, OfficialHolidaysUI::kDate).last(), last_date);
        QCOMPARE(column(form, OfficialHolidaysUI::kName).contains("روز جهانی کار و کارگر"),
                 labour_day);

        // The second press must report 0 added and the whole count as already there, on a second
        // line of the same message.
        recorder->clear();
        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Information, kTitle,
                           QStringLiteral("0 تعطیلی ثابت سال %1 افزوده شد.\n%2 مورد از پیش ثبت "
                                          "شده بود.")
                               .arg(year)
                               .arg(count));
        // stored() reads the table without a year filter, so this size shows both that no
        // duplicate was written and that nothing landed in another year.
        QCOMPARE(stored(*folder).size(), count);

        choose_year(form, year == 1403 ? 1404 : 1403);
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 0);
    }

    // Ticked unless the user unticked it; the choice outlives the window.
    void the_labour_day_choice_is_remembered()
    {
        {
            // The inner block destroys the first form before the second is built, so the choice
            // has to come back from the program_settings row checked in between, not from a widget
            // that is still alive.
            OfficialHolidaysForm form;
            QVERIFY(widget<QCheckBox>(form, "labour_day_check")->isChecked());
            widget<QCheckBox>(form, "labour_day_check")->click();
        }
        QCOMPARE(folder
                     ->scalar("SELECT value FROM program_settings WHERE key = ?",
                              {OfficialHolidaysForm::labour_day_key})
                     .toString(),
                 QStringLiteral("0"));
        OfficialHolidaysForm form;
        QVERIFY(!widget<QCheckBox>(form, "labour_day_check")->isChecked());
        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        // 1404 has 11 fixed holidays with labour day, so 10 are left without it: the remembered
        // choice governs what is added, not just the tick.
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 10);
        QCOMPARE(recorder->messages.size(), 1);
    }

    // The year's lunar proposals are listed as estimated beside the fixed ones (two on
    // 1 Farvardin 1404: Nowruz and 21 Ramadan); confirming one clears its estimate only, and
    // proposing again adds nothing.
    void lunar_proposals_are_estimated_until_confirmed()
    {
        OfficialHolidaysForm form;
        form.show();
        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        recorder->clear();
        QTest::mouseClick(widget<QPushButton>(form, "propose_lunar_button"), Qt::LeftButton);
        // The number is taken from the calculation instead of being written out. The lower bound
        // of 17 keeps the test from passing on an empty or much shortened list.
        const int proposed = int(official_holidays::lunar_proposals(1404).size());
        QVERIFY(proposed >= 17);
        QCOMPARE(recorder->messages.size(), 1);
        // Compares the start of the text only, which leaves room for more sentences after the
        // count.
        QVERIFY2(
            recorder->last().text.startsWith(
                QStringLiteral("%1 تعطیلی قمری با تاریخ تخمینی سال 1404 افزوده شد.").arg(proposed)),
            qPrintable(recorder->last().text));
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 11 + proposed);
        // Both counts equal the number of proposals, so the 11 fixed rows add neither an estimated
        // state nor the kind "مذهبی".
        QCOMPARE(column(form, OfficialHolidaysUI::kState).count(kEstimated), proposed);
        QCOMPARE(column(form, OfficialHolidaysUI::kKind).count("مذهبی"), proposed);
        QCOMPARE(lines(form).mid(0, 2),
                 QStringList({"1404/01/01|جمعه|عید نوروز|ملی|" + kConfirmed,
                              "1404/01/01|جمعه|شهادت حضرت علی|مذهبی|" + kEstimated}));

        choose(form, kAshura);
        QTest::mouseClick(widget<QPushButton>(form, "confirm_button"), Qt::LeftButton);
        // The row is looked up again after the click, so the check does not depend on the table
        // keeping its order when a holiday is confirmed.
        const int ashura = int(column(form, OfficialHolidaysUI::kName).indexOf(kAshura));
        QCOMPARE(line(form, ashura).at(OfficialHolidaysUI::kState), kConfirmed);
        QCOMPARE(column(form, OfficialHolidaysUI::kState).count(kEstimated), proposed - 1);
        QCOMPARE(folder->scalar("SELECT estimated FROM official_holidays WHERE name = ?", {kAshura})
                     .toInt(),
                 0);

        // Ashura is confirmed by now but still counts as present: the message must name all the
        // proposals as already stored, not one fewer.
        recorder->clear();
        QTest::mouseClick(widget<QPushButton>(form, "propose_lunar_button"), Qt::LeftButton);
        QVERIFY(recorder->last().text.startsWith(
            QStringLiteral("0 تعطیلی قمری با تاریخ تخمینی سال 1404 افزوده شد.\n%1 مورد از پیش "
                           "ثبت شده بود.")
                .arg(proposed)));
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 11 + proposed);
    }

    // A day earlier or later moves the year's estimated holidays and nothing else; the moved
    // proposals are not proposed again, also those moved out of the year (21 Ramadan on
    // 1 Farvardin to the year before, the Eid of Esfand's end to the year after).
    void a_shift_moves_estimated_holidays_only_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("days");
        QTest::newRow("a day earlier") << "earlier_button" << -1;
        QTest::newRow("a day later") << "later_button" << 1;
    }
    void a_shift_moves_estimated_holidays_only()
    {
        QFETCH(QString, button);
        QFETCH(int, days);
        OfficialHolidaysForm form;
        form.show();
        auto* shift = form.findChild<QPushButton*>(button);
        QVERIFY(shift);
        // Nothing is stored yet, so the shift has no estimated holiday to move and says so. A
        // shift that does move something is silent, as the empty recorder further down shows.
        QTest::mouseClick(shift, Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Information, kTitle,
                           QStringLiteral("سال 1404 تعطیلی تخمینی ندارد."));

        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        QTest::mouseClick(widget<QPushButton>(form, "propose_lunar_button"), Qt::LeftButton);
        // Confirming one lunar holiday puts a third case beside the fixed and the estimated ones:
        // it came from the proposals, yet it must stay where it is.
        choose(form, kAshura);
        QTest::mouseClick(widget<QPushButton>(form, "confirm_button"), Qt::LeftButton);
        const QString read_all =
            QStringLiteral("SELECT id, holiday_date, estimated FROM official_holidays ORDER BY id");
        // Ordered by id and not by date, because a shift changes dates and may reorder them. The
        // same index then means the same holiday in both snapshots.
        const Rows before = folder->query(read_all);
        recorder->clear();

        QTest::mouseClick(shift, Qt::LeftButton);
        QVERIFY(recorder->empty());
        const Rows after = folder->query(read_all);
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            // The state before the shift decides. With days at -1 an estimated 2025-06-06 is
            // expected on 2025-06-05, while a holiday with estimated 0 is expected on its old
            // date.
            const int moved = before[i].value("estimated").toInt() == 1 ? days : 0;
            const QDate was =
                QDate::fromString(before[i].value("holiday_date").toString(), Qt::ISODate);
            QCOMPARE(after[i].value("holiday_date").toString(),
                     was.addDays(moved).toString(Qt::ISODate));
        }
        // The table shows the new days: Eid al-Adha was computed for 16 Khordad.
        const int adha = int(column(form, OfficialHolidaysUI::kName).indexOf(kAdha));
        // 2025-06-06 is 1404/03/16, so the row must read 1404/03/15 after a day earlier and
        // 1404/03/17 after a day later.
        QCOMPARE(line(form, adha).at(OfficialHolidaysUI::kDate),
                 JalaliDate::from_gregorian(QDate(2025, 6, 6).addDays(days)).to_string());

        // The moved holidays no longer stand on their computed dates, so a duplicate check by date
        // would add them a second time; the expected count is 0.
        QTest::mouseClick(widget<QPushButton>(form, "propose_lunar_button"), Qt::LeftButton);
        QVERIFY2(recorder->last().text.startsWith(QStringLiteral("0 تعطیلی قمری")),
                 qPrintable(recorder->last().text));
    }

    // Add: the dialog opens on today with no name and the kind "اعلامی", refuses an empty name
    // and stays open; the new holiday is listed beside another of its day, confirmed. Edit:
    // the dialog opens on the holiday as stored; Cancel changes nothing.
    void a_holiday_added_and_edited_through_the_dialog()
    {
        OfficialHolidaysForm form;
        form.show();
        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        recorder->clear();
        DialogDriver driver;

        // This runs during the click on add_button further down, while the dialog holds that click
        // up, so everything captured by reference is still alive.
        driver.when_open([&](HolidayDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("افزودن تعطیلی"));
            // The date field and the line inside it share one name. The inner lookup finds the
            // field by its type, and the outer one then searches within that field for its line.
            QCOMPARE(widget<QLineEdit>(*widget<JalaliDateEdit>(dialog, "date_edit"), "date_edit")
                         ->text(),
                     QStringLiteral("1404/08/27"));
            QCOMPARE(widget<QLineEdit>(dialog, "name_edit")->text(), QString());
            QCOMPARE(widget<QComboBox>(dialog, "kind_combo")->currentText(),
                     QStringLiteral("اعلامی"));
            // Spaces alone must be refused just like an empty field.
            widget<QLineEdit>(dialog, "name_edit")->setText(QStringLiteral("   "));
            QTest::mouseClick(widget<QPushButton>(dialog, "ok_button"), Qt::LeftButton);
            expect_one_message(*recorder, dialogs::Kind::Warning, QStringLiteral("افزودن تعطیلی"),
                               QStringLiteral("نام تعطیلی را وارد کنید."));
            QVERIFY(dialog.isVisible());
            QVERIFY(
                pick_date(widget<JalaliDateEdit>(dialog, "date_edit"), JalaliDate(1404, 1, 13)));
            // The name goes in with a trailing space, into a field last filled with spaces. The
            // rows and the edit dialog below show it bare, so the outer spaces do not survive
            // saving.
            widget<QLineEdit>(dialog, "name_edit")->insert(QStringLiteral("تعطیلی ویژه "));
            QTest::mouseClick(widget<QPushButton>(dialog, "ok_button"), Qt::LeftButton);
        });
        QTest::mouseClick(widget<QPushButton>(form, "add_button"), Qt::LeftButton);
        QVERIFY(driver.reached);
        QCOMPARE(lines(form).filter("1404/01/13"),
                 QStringList({"1404/01/13|چهارشنبه|روز طبیعت|ملی|" + kConfirmed,
                              "1404/01/13|چهارشنبه|تعطیلی ویژه|اعلامی|" + kConfirmed}));

        choose(form, QStringLiteral("تعطیلی ویژه"));
        driver.when_open([&](HolidayDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("ویرایش تعطیلی"));
            QCOMPARE(widget<QLineEdit>(*widget<JalaliDateEdit>(dialog, "date_edit"), "date_edit")
                         ->text(),
                     QStringLiteral("1404/01/13"));
            QCOMPARE(widget<QLineEdit>(dialog, "name_edit")->text(), QStringLiteral("تعطیلی ویژه"));
            widget<QLineEdit>(dialog, "name_edit")
                ->setText(QStringLiteral("تعطیلی اعلام‌شده"));
            widget<QComboBox>(dialog, "kind_combo")
                ->setCurrentIndex(widget<QComboBox>(dialog, "kind_combo")->findText("ملی"));
            QVERIFY(
                pick_date(widget<JalaliDateEdit>(dialog, "date_edit"), JalaliDate(1404, 1, 14)));
            QTest::mouseClick(widget<QPushButton>(dialog, "ok_button"), Qt::LeftButton);
        });
        QTest::mouseClick(widget<QPushButton>(form, "edit_button"), Qt::LeftButton);
        QVERIFY(driver.reached);
        // The prefix takes in days 10 to 19, so one comparison shows that the holiday left the
        // 13th for the 14th and that its neighbours on the 12th and 13th are untouched.
        QCOMPARE(
            lines(form).filter("1404/01/1"),
            QStringList(
                {"1404/01/12|سه‌شنبه|روز جمهوری اسلامی|ملی|" + kConfirmed,
                 "1404/01/13|چهارشنبه|روز طبیعت|ملی|" + kConfirmed,
                 "1404/01/14|پنج‌شنبه|تعطیلی اعلام‌شده|ملی|" +
                     kConfirmed}));

        // A name is typed before Cancel, so the dialog has something to save; equal snapshots show
        // that it was dropped.
        const QStringList before = stored(*folder);
        driver.when_open([](HolidayDialog& dialog) {
            widget<QLineEdit>(dialog, "name_edit")->setText(QStringLiteral("نه"));
            QTest::mouseClick(widget<QPushButton>(dialog, "cancel_button"), Qt::LeftButton);
        });
        QTest::mouseClick(widget<QPushButton>(form, "add_button"), Qt::LeftButton);
        QVERIFY(driver.reached);
        QCOMPARE(stored(*folder), before);
        // The one message since the recorder was cleared is the refusal of the blank name: a
        // successful add, an edit and a cancel say nothing.
        QCOMPARE(recorder->messages.size(), 1);
    }

    // Each write that meets a closed month is shown as a warning and changes nothing: every
    // stored holiday and the listed ones stay as they were.
    void a_closed_month_refusal_keeps_the_data_data()
    {
        // Each value is a key into the actions hash of the test, so a new row here needs an entry
        // there.
        QTest::addColumn<QString>("action");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
        QTest::newRow("confirm") << "confirm";
        QTest::newRow("fixed holidays") << "fixed";
        QTest::newRow("a day earlier") << "earlier";
        QTest::newRow("a day later") << "later";
    }
    void a_closed_month_refusal_keeps_the_data()
    {
        QFETCH(QString, action);
        OfficialHolidaysForm form;
        form.show();
        // The proposals have to be stored before the month is closed. They include Eid al-Adha in
        // Khordad, which the edit, delete and confirm cases act on and the two shifts would move.
        // The fixed holidays are left out, so that their button still has something to add.
        QTest::mouseClick(widget<QPushButton>(form, "propose_lunar_button"), Qt::LeftButton);
        month_lock_repository::close_month(kKhordad);
        const QStringList stored_before = stored(*folder);
        const QStringList listed_before = lines(form);
        recorder->clear();
        // Says Yes to the question that delete asks. Without it the delete would end at No, and
        // the closed month would not be met.
        recorder->answers = {true};
        DialogDriver driver;

        const QHash<QString, std::function<void()>> actions{
            {"add",
             [&] {
                 // The picked day, 20 Khordad, lies in the closed month, so the dialog accepts the
                 // input and the refusal comes when the holiday is written.
                 driver.when_open([](HolidayDialog& dialog) {
                     QVERIFY(pick_date(widget<JalaliDateEdit>(dialog, "date_edit"),
                                       JalaliDate(1404, 3, 20)));
                     widget<QLineEdit>(dialog, "name_edit")->setText(QStringLiteral("تعطیلی"));
                     QTest::mouseClick(widget<QPushButton>(dialog, "ok_button"), Qt::LeftButton);
                 });
                 QTest::mouseClick(widget<QPushButton>(form, "add_button"), Qt::LeftButton);
             }},
            {"edit",
             [&] {
                 choose(form, kAdha);
                 driver.when_open([](HolidayDialog& dialog) {
                     // The date is left alone: a new name for a holiday of the closed month is
                     // enough to be refused.
                     widget<QLineEdit>(dialog, "name_edit")->insert(QStringLiteral(" دوم"));
                     QTest::mouseClick(widget<QPushButton>(dialog, "ok_button"), Qt::LeftButton);
                 });
                 QTest::mouseClick(widget<QPushButton>(form, "edit_button"), Qt::LeftButton);
             }},
            {"delete",
             [&] {
                 choose(form, kAdha);
                 QTest::mouseClick(widget<QPushButton>(form, "delete_button"), Qt::LeftButton);
             }},
            {"confirm",
             [&] {
                 choose(form, kAdha);
                 QTest::mouseClick(widget<QPushButton>(form, "confirm_button"), Qt::LeftButton);
             }},
            {"fixed",
             [&] {
                 // 14 and 15 Khordad meet the closed month. The fixed holidays of open months must
                 // not be added either, since the stored rows are compared whole.
                 QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
             }},
            {"earlier",
             [&] {
                 // The shift covers the whole year in one press, so a single estimated holiday in
                 // Khordad must also keep those of the open months from moving.
                 QTest::mouseClick(widget<QPushButton>(form, "earlier_button"), Qt::LeftButton);
             }},
            {"later",
             [&] { QTest::mouseClick(widget<QPushButton>(form, "later_button"), Qt::LeftButton); }},
        };
        // value() would give an empty std::function for an unknown key, and calling that throws;
        // this check fails first.
        QVERIFY(actions.contains(action));
        actions.value(action)();

        QStringList warnings;
        // Questions are skipped because delete asks before it writes. Every other kind is kept, so
        // a success message beside the warning would break the comparison.
        for (const DialogRecorder::Message& message : std::as_const(recorder->messages))
            if (message.kind != dialogs::Kind::Question)
                warnings.append(message_line(message.kind, message.title, message.text));
        QCOMPARE(warnings,
                 QStringList({message_line(dialogs::Kind::Warning, kTitle,
                                           month_lock_repository::closed_text(kKhordad.title))}));
        // Database and table are compared separately: a refused write could leave the rows intact
        // and still alter what the window lists.
        QCOMPARE(stored(*folder), stored_before);
        QCOMPARE(lines(form), listed_before);
    }

    // Delete asks first, No being the default; No keeps the holiday.
    void delete_asks_first()
    {
        OfficialHolidaysForm form;
        form.show();
        QTest::mouseClick(widget<QPushButton>(form, "add_fixed_button"), Qt::LeftButton);
        recorder->clear();
        choose(form, QStringLiteral("روز طبیعت"));
        // No answer has been queued at this point, so the question ends in No and all 11 rows
        // remain.
        QTest::mouseClick(widget<QPushButton>(form, "delete_button"), Qt::LeftButton);
        QCOMPARE(said(*recorder), QStringList({"question | تأیید حذف | "
                                               "تعطیلی «روز طبیعت» در تاریخ 1404/01/13 حذف شود؟"}));
        QVERIFY(recorder->last().default_button == dialogs::Default::No);
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 11);

        recorder->answers = {true};
        // The row is chosen again, so the second delete does not depend on the selection outliving
        // the first.
        choose(form, QStringLiteral("روز طبیعت"));
        QTest::mouseClick(widget<QPushButton>(form, "delete_button"), Qt::LeftButton);
        QCOMPARE(widget<QTableWidget>(form, "holidays_table")->rowCount(), 10);
        QVERIFY(!column(form, OfficialHolidaysUI::kName).contains("روز طبیعت"));
    }
};

QTEST_MAIN(OfficialHolidaysFormTest)
#include "test_official_holidays_form.moc"
