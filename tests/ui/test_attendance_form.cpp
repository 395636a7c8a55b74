/*
 * Drives the daily attendance sheet through its own widgets and checks both what the table shows
 * and what SQLite holds afterwards. Each test gets the fixture's program folder, with four people
 * added by init(), and a recorder that collects the message boxes. A test seeds settings or
 * records with SQL first, because the form loads its day when it is constructed. The helpers then
 * act as a clerk would (tick, type, choose, press a key), the save button is clicked, and
 * stored_day() or a direct query reads back the rows. Expected minutes come from the working hours
 * of add_working_hours().
 */
#include "calculations/app_clock.h"
#include "database/month_lock_repository.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "ui/attendance_form.h"
#include "ui/attendance_history_dialog.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Must stay the same day as the QDate given to the fixture in the AttendanceFormTest constructor.
// It is 1403/10/12 in the Jalali calendar, a Wednesday, and the tests pick their other dates
// relative to it.
const QString kToday = QStringLiteral("2025-01-01");

// Tests refer to people by the ids this insertion order gives: Ali 1, Reza 2, Sara 3, Omid 4. Omid
// is inactive, so the sheet has three rows and table row n belongs to personnel id n + 1. Sara has
// no job position, which covers the empty position cell.
void add_people(const TestProgramFolder& folder)
{
    // The position goes in first because the people below refer to it as job_position_id 1.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " is_supervisor, job_position_id) VALUES"
                   " ('100', 'Ali', 'Ahmadi', 1, 1, 1), ('101', 'Reza', 'Bahrami', 1, 0, 1),"
                   " ('102', 'Sara', 'Karimi', 1, 0, NULL), ('103', 'Omid', 'Zand', 0, 0, 1)");
}

// The basis of nearly every expected minute count. A full day from 08:00 to 16:00 counts as 480
// minutes: the expectations do not take the 12:00 to 12:30 break off. A test that leaves this call
// out runs with no working hours at all.
void add_working_hours(const TestProgramFolder& folder)
{
    folder.execute("INSERT INTO work_settings (work_start, work_end, break_enabled, break_start,"
                   " break_end, calculate_delay, calculate_early_leave)"
                   " VALUES ('08:00', '16:00', 1, '12:00', '12:30', 1, 1)");
}

// The texts of columns 1 to 11, the columns every row has had from the start.
QStringList row_texts(const AttendanceForm& form, int row)
{
    // Column 0, the tick, is left out, so column c sits at index c - 1. Callers that slice the
    // list subtract one for that reason.
    QStringList texts;
    for (int column = 1; column <= AttendanceUI::kNote; ++column)
        texts.append(form.get_value(row, column));
    return texts;
}

// Gives delay, early leave, work and overtime, in that order. It relies on these four columns
// standing next to each other from kDelay on; moving one of them in the table would silently
// change what the tests compare.
QStringList minutes(const AttendanceForm& form, int row)
{
    return row_texts(form, row).mid(AttendanceUI::kDelay - 1, 4);
}

// One line per record of the day, ordered by person so that index 0 is personnel id 1 whatever the
// order of insertion. NULL times are written as "null", and quote() shows an empty note as ''
// while a NULL note would read NULL, so the two cannot be confused.
QStringList stored_day(const TestProgramFolder& folder, const QString& date = kToday)
{
    QStringList lines;
    for (const Row& row : folder.query(
             "SELECT personnel_id, status, ifnull(check_in, 'null'), ifnull(check_out, 'null'),"
             " check_in_method, check_out_method, delay_minutes, early_leave_minutes,"
             " work_minutes, overtime_minutes, quote(note) FROM attendance"
             " WHERE attendance_date = ? ORDER BY personnel_id",
             {date})) {
        lines.append(field_texts(row).join(u' '));
    }
    return lines;
}

// Changes the item's check state directly, without a mouse click. The form hears of it through the
// table's item change, the same path a real click on the box ends in.
void tick(AttendanceForm& form, int row, bool present)
{
    widget<QTableWidget>(form, "attendance_table")
        ->item(row, AttendanceUI::kPresence)
        ->setCheckState(present ? Qt::Checked : Qt::Unchecked);
}

// Types four digits into a time cell through its editor, as a user would, and presses Enter.
void type_time(AttendanceForm& form, int row, int column, const QString& digits)
{
    QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
    QTableWidgetItem* item = table->item(row, column);
    table->setCurrentItem(item);
    table->editItem(item);
    // The open editor is reachable as the index widget of its cell, but only after editItem() has
    // opened it. The cast gives null if the cell is not editable or has another kind of editor.
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, column)));
    // QVERIFY returns from this helper only, not from the calling test. The test is marked as
    // failed but goes on to its next line.
    QVERIFY(editor);
    // Selecting everything makes the typed digits replace a time already in the cell instead of
    // being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, digits);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits the editor's data from its event queue
}

// Opens a row's status drop-down and chooses the status, as a click in its list does.
void choose_status(AttendanceForm& form, int row, const QString& label)
{
    QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
    QTableWidgetItem* item = table->item(row, AttendanceUI::kStatus);
    table->setCurrentItem(item);
    table->editItem(item);
    // The status cell is edited with a combo box, so a plain line editor here would give null and
    // fail the check below.
    auto* editor = qobject_cast<QComboBox*>(
        table->indexWidget(table->model()->index(row, AttendanceUI::kStatus)));
    QVERIFY(editor);
    // findText() gives -1 for a label that is not in the list. Without the check, index -1 would
    // clear the choice instead of failing.
    const int index = editor->findText(label);
    QVERIFY(index >= 0);
    editor->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand to make the choice count as a click.
    Q_EMIT editor->activated(index);
    QApplication::processEvents();
}

// Selects the rows and types the key into the table, as a clerk would.
void press_on_rows(AttendanceForm& form, const QList<int>& rows, const QString& key)
{
    QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
    // The key is meant for the table itself, so the table takes the focus from any cell editor or
    // other widget first.
    table->setFocus();
    // Rows selected by an earlier call would otherwise receive the new status too, since the
    // selections below are added to one another.
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, AttendanceUI::kName),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A Persian layout's digit: the key is the character, as the platform reports it.
    QTest::sendKeyEvent(QTest::Click, table, Qt::Key(key[0].unicode()), key, Qt::NoModifier);
}

// Row order is kept and a row without a status gives an empty text, so three untouched rows read
// ",,".
QString statuses(const AttendanceForm& form)
{
    QStringList texts;
    for (int row = 0; row < widget<QTableWidget>(form, "attendance_table")->rowCount(); ++row)
        texts.append(form.get_value(row, AttendanceUI::kStatus));
    return texts.join(u',');
}

// Opens the history of a row through the table's context menu entry.
void show_history(AttendanceForm& form, int row)
{
    // trigger() carries no row, so the current cell has to be set first to say whose history is
    // wanted.
    widget<QTableWidget>(form, "attendance_table")->setCurrentCell(row, AttendanceUI::kName);
    widget<QAction>(form, "history_action")->trigger();
}

// One line per change in the order displayed, with the cells joined by " | ". An empty old value
// therefore shows as two separators with only spaces between them. Every cell must hold an item,
// because the text is read without a null check.
QStringList history_lines(const AttendanceHistoryDialog& dialog)
{
    QStringList lines;
    const QTableWidget* table = widget<QTableWidget>(dialog, "history_table");
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        lines.append(cells.join(QStringLiteral(" | ")));
    }
    return lines;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before each one,
// and again before each data row. A slot ending in _data supplies the rows of the slot with the
// same name.
class AttendanceFormTest : public TestFixture
{
    Q_OBJECT

public:
    // Fixes the date the form opens on, so that results do not depend on the day the tests are
    // run. kToday is the same date as text.
    AttendanceFormTest() : TestFixture(QDate(2025, 1, 1)) {}

private Q_SLOTS:
    // Qt Test finds init() by name, and this one hides the fixture's own, so the base version has
    // to be called explicitly. It comes first because add_people() needs the folder.
    void init()
    {
        TestFixture::init();
        add_people(*folder);
    }

    // Covers the three kinds of row: Ali has no record, Reza a complete one, and Sara a leave with
    // NULL times and a NULL delay. Missing numbers are shown as 0 and missing times as empty. A
    // method the form has no Persian word for, here "other", is shown as stored.
    void lists_every_active_person_of_the_day()
    {
        folder->execute(
            "INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
            " check_out, check_in_method, check_out_method, delay_minutes,"
            " early_leave_minutes, work_minutes, overtime_minutes, note) VALUES"
            " (2, '2025-01-01', 'present', '08:10', '16:30', 'automatic', 'manual',"
            " 10, 0, 500, 30, 'late bus'),"
            " (3, '2025-01-01', 'leave', NULL, NULL, 'other', NULL, NULL, 0, 0, 0, '')");
        // Constructed after the insert, because the constructor loads the day. No working hours
        // exist in this test, so the 10, 500 and 30 minutes shown for Reza can only be the stored
        // ones.
        AttendanceForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("حضور و غیاب روزانه"));
        QCOMPARE(form.get_selected_date(), kToday);
        QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(row_texts(form, 0),
                 QStringList({"100", "Ali Ahmadi", "بنا", "", "", "0", "0", "0", "0", "", ""}));
        QCOMPARE(row_texts(form, 1), QStringList({"101", "Reza Bahrami", "بنا", "08:10", "16:30",
                                                  "10", "0", "500", "30", "خودکار", "late bus"}));
        QCOMPARE(row_texts(form, 2),
                 QStringList({"102", "Sara Karimi", "", "", "", "0", "0", "0", "0", "other", ""}));
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Checked);
        QCOMPARE(table->item(2, 0)->checkState(), Qt::Unchecked);  // leave is not present
        // The tick's item carries the row's identity: Qt::UserRole holds the personnel id and the
        // role after it the id of the attendance record. The latter is null while nothing is
        // stored for the day, as in row 0.
        QCOMPARE(table->item(1, 0)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(table->item(1, 0)->data(Qt::UserRole + 1).toInt(), 1);
        QVERIFY(table->item(0, 0)->data(Qt::UserRole + 1).isNull());
        // The name is read-only and the note can be edited. The tick can be checked but not opened
        // as text, otherwise a double click would put an editor over the box.
        QVERIFY(!(table->item(0, AttendanceUI::kName)->flags() & Qt::ItemIsEditable));
        QVERIFY(table->item(0, AttendanceUI::kNote)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(table->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(recorder->empty());
    }

    // Follows one row through tick, edit and untick. The tick fills both times from the working
    // hours, a changed time recomputes the minutes at once, and the untick empties the times and
    // sets the minutes back to 0.
    void ticking_fills_working_hours_and_recomputes()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        // The helpers open cell editors and send them keys, so the window is waited for until it
        // is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        tick(form, 0, true);
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:00"));
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckOut), QStringLiteral("16:00"));
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "480", "0"}));

        // Arriving at 08:15 for an 08:00 start is 15 minutes of delay, and 08:15 to 16:00 leaves
        // 465 minutes of work.
        type_time(form, 0, AttendanceUI::kCheckIn, "0815");
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:15"));
        QCOMPARE(minutes(form, 0), QStringList({"15", "0", "465", "0"}));

        tick(form, 0, false);
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QString());
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckOut), QString());
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "0", "0"}));

        // A time typed on an unticked row recomputes nothing.
        type_time(form, 0, AttendanceUI::kCheckOut, "1700");
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckOut), QStringLiteral("17:00"));
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "0", "0"}));
        QVERIFY(recorder->empty());
    }

    // A day of every status, set as a clerk would: the tick, a key on the selected rows, the
    // drop-down; hourly leave taken off the delay; saved whole and read back; the statuses'
    // changes in the record's trail.
    void a_day_of_every_status_is_saved_and_read_back()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
        QCOMPARE(statuses(form), QStringLiteral(",,"));

        tick(form, 0, true);
        // 09:30 is 90 minutes after the start, and the stay until 16:00 is 390 minutes.
        type_time(form, 0, AttendanceUI::kCheckIn, "0930");
        QCOMPARE(minutes(form, 0), QStringList({"90", "0", "390", "0"}));
        // The leave of 01:30 is 90 minutes and cancels the whole delay of 90. The work stays at
        // 390, because hourly leave excuses lateness but does not count as time worked.
        type_time(form, 0, AttendanceUI::kLeave, "0130");
        QCOMPARE(form.get_value(0, AttendanceUI::kLeave), QStringLiteral("01:30"));
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "390", "0"}));

        // The Persian digit ۳ must work like a Latin 3 and sets the row to leave. Row 2 takes its
        // status from the drop-down instead, so both ways of entry end up in the same save.
        press_on_rows(form, {1}, QStringLiteral("۳"));
        choose_status(form, 2, QStringLiteral("مأموریت"));
        QCOMPARE(statuses(form), QStringLiteral("حاضر,مرخصی,مأموریت"));
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(minutes(form, 1), QStringList({"0", "0", "0", "0"}));
        // A mission without times is a full working day.
        QCOMPARE(minutes(form, 2), QStringList({"0", "0", "480", "0"}));
        QVERIFY2(recorder->empty(), qPrintable(said(*recorder).join(u'\n')));

        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        // A leave and a mission are stored with NULL times, even though the mission counts as 480
        // minutes.
        QCOMPARE(stored_day(*folder),
                 QStringList({"1 present 09:30 16:00 manual manual 0 0 390 0 ''",
                              "2 leave null null manual manual 0 0 0 0 ''",
                              "3 mission null null manual manual 0 0 480 0 ''"}));
        // Hourly leave belongs to present rows only: 90 for Ali, NULL rather than 0 for the
        // others. The inner SELECT puts the rows in order before group_concat() joins them.
        QCOMPARE(folder
                     ->scalar("SELECT group_concat(ifnull(leave_minutes, 'null'), ',')"
                              " FROM (SELECT leave_minutes FROM attendance ORDER BY personnel_id)")
                     .toString(),
                 QStringLiteral("90,null,null"));
        // The reload shows what was stored.
        QCOMPARE(statuses(form), QStringLiteral("حاضر,مرخصی,مأموریت"));
        QCOMPARE(form.get_value(0, AttendanceUI::kLeave), QStringLiteral("01:30"));
        QCOMPARE(minutes(form, 2), QStringList({"0", "0", "480", "0"}));

        // Two rows set absent at once with the key 2; the day saved again.
        press_on_rows(form, {1, 2}, QStringLiteral("2"));
        QCOMPARE(statuses(form), QStringLiteral("حاضر,غایب,غایب"));
        QCOMPARE(minutes(form, 2), QStringList({"0", "0", "0", "0"}));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(folder
                     ->scalar("SELECT group_concat(status, ',') FROM (SELECT status FROM"
                              " attendance ORDER BY personnel_id)")
                     .toString(),
                 QStringLiteral("present,absent,absent"));
        // Each save leaves one step in the trail of a changed field. Sara's first save goes from
        // nothing to mission and her second from mission to absent, so the old value of each step
        // is the new value of the one before.
        QCOMPARE(
            folder
                ->scalar("SELECT group_concat(ifnull(old_value, 'null') || '>' || new_value, ',')"
                         " FROM (SELECT old_value, new_value FROM attendance_history"
                         " WHERE personnel_id = 3 AND field = 'status' ORDER BY revision)")
                .toString(),
            QStringLiteral("null>mission,mission>absent"));

        // Back to present by key: the tick and the working hours follow.
        press_on_rows(form, {2}, QStringLiteral("1"));
        QCOMPARE(table->item(2, 0)->checkState(), Qt::Checked);
        QCOMPARE(form.get_value(2, AttendanceUI::kCheckIn), QStringLiteral("08:00"));
        QCOMPARE(minutes(form, 2), QStringList({"0", "0", "480", "0"}));
    }

    // A mission with times typed is computed as a present day, without hourly leave.
    void mission_with_times_is_computed_as_a_present_day()
    {
        // The status alone would give 480 minutes; once both times are known, they decide the
        // minutes instead.
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        choose_status(form, 0, QStringLiteral("مأموریت"));
        type_time(form, 0, AttendanceUI::kCheckIn, "0900");
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "0", "0"}));  // one time: nothing yet
        type_time(form, 0, AttendanceUI::kCheckOut, "1700");
        // 09:00 to 17:00 is 480 minutes of work. The hour after 08:00 counts as 60 of delay and
        // the hour after 16:00 as 60 of overtime; neither is set off against the other.
        QCOMPARE(minutes(form, 0), QStringList({"60", "0", "480", "60"}));
        // Hourly leave on a mission row is refused with a message, and the cell is emptied rather
        // than left with a value that would be refused again at saving.
        type_time(form, 0, AttendanceUI::kLeave, "0030");
        expect_one_message(
            *recorder, dialogs::Kind::Warning, QStringLiteral("مرخصی ساعتی نامعتبر"),
            QStringLiteral(
                "مرخصی ساعتی فقط برای ردیف حاضر ثبت می‌شود."));
        QCOMPARE(form.get_value(0, AttendanceUI::kLeave), QString());
        recorder->clear();
        // A mission with only its check-in typed is completed from the working hours.
        choose_status(form, 1, QStringLiteral("مأموریت"));
        type_time(form, 1, AttendanceUI::kCheckIn, "0700");
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        // Sara, the third row, was not touched and is stored as absent, so only the first two
        // lines are compared.
        QCOMPARE(stored_day(*folder).mid(0, 2),
                 QStringList({"1 mission 09:00 17:00 manual manual 60 0 480 60 ''",
                              "2 mission 07:00 16:00 manual manual 0 0 540 0 ''"}));
    }

    // A status that is none of the four, and hourly leave on a row that is not present, longer
    // than the working day or than the stay, are refused as a wrong time is; a row that fails
    // at saving stops the save with nothing of the day written.
    void wrong_status_or_hourly_leave_is_refused()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
        const QString leave_title = QStringLiteral("مرخصی ساعتی نامعتبر");
        tick(form, 0, true);

        // Setting the item's text goes around the drop-down, which could not offer this word. The
        // form has to check the status itself and put back the last valid one.
        table->item(0, AttendanceUI::kStatus)->setText(QStringLiteral("مریض"));  // pasted
        expect_one_message(
            *recorder, dialogs::Kind::Warning, QStringLiteral("وضعیت نامعتبر"),
            QStringLiteral("وضعیت باید یکی از «حاضر»، «غایب»، «مرخصی» یا «مأموریت» باشد."));
        QCOMPARE(form.get_value(0, AttendanceUI::kStatus), QStringLiteral("حاضر"));
        QCOMPARE(table->item(0, 0)->checkState(), Qt::Checked);
        recorder->clear();

        // One refused entry of hourly leave. The cases run on the same form and build on each
        // other: a check-in typed in one stays for those after it.
        struct Case
        {
            int row;
            const char* check_in;  // typed first when not empty
            const char* leave;
            const char* text;
        };
        // Each case breaks a different limit. Row 1 is not present. 09:00 is 540 minutes, more
        // than the working day of 480. 07:00 is 420, which fits the working day but not the stay
        // from 14:00 to 16:00, which is 120.
        const Case cases[] = {
            {1, "", "0100",
             "مرخصی ساعتی فقط برای ردیف حاضر ثبت می‌شود."},
            {0, "", "0900",
             "مرخصی ساعتی نمی‌تواند از طول روز کاری بیشتر "
             "باشد."},
            {0, "1400", "0700",
             "مرخصی ساعتی نمی‌تواند از فاصله ساعت ورود تا "
             "خروج "
             "بیشتر "
             "باشد."},
        };
        for (const Case& c : cases) {
            if (*c.check_in)
                type_time(form, c.row, AttendanceUI::kCheckIn, QString::fromLatin1(c.check_in));
            type_time(form, c.row, AttendanceUI::kLeave, QString::fromLatin1(c.leave));
            expect_one_message(*recorder, dialogs::Kind::Warning, leave_title,
                               QString::fromUtf8(c.text));
            QCOMPARE(form.get_value(c.row, AttendanceUI::kLeave), QString());
            recorder->clear();
        }
        // The refused entries left no trace in the minutes. The check-in at 14:00 remains from the
        // last case: 360 minutes of delay and 120 of work.
        QCOMPARE(minutes(form, 0), QStringList({"360", "0", "120", "0"}));

        // Accepted, then the stay shortened below it: refused at saving, nothing written.
        type_time(form, 0, AttendanceUI::kLeave, "0100");
        QCOMPARE(minutes(form, 0), QStringList({"300", "0", "120", "0"}));
        // The stay is now 14:00 to 14:30, 30 minutes against a leave of 60. Editing the check-out
        // raises no message; the limit is checked again at saving.
        type_time(form, 0, AttendanceUI::kCheckOut, "1430");
        QVERIFY(recorder->empty());
        widget<QPushButton>(form, "save_button")->click();
        expect_one_message(
            *recorder, dialogs::Kind::Warning, leave_title,
            QStringLiteral(
                "مرخصی ساعتی نمی‌تواند از فاصله ساعت ورود تا "
                "خروج "
                "بیشتر باشد."));
        // Rows 1 and 2 would be valid absences, so an empty day shows that one bad row holds back
        // all the others.
        QVERIFY(stored_day(*folder).isEmpty());
    }

    // A Friday (the weekly rest day by the general hours): the sheet says so under the date;
    // a person who works has the minutes as work and as work on a day off, with no delay, early
    // leave or overtime; nobody is stored as absent, and an absence stored before is removed.
    void a_rest_day_stores_no_absence()
    {
        add_working_hours(*folder);
        // Seeds an absence for Reza on Friday, 2025-01-03, before the form exists. The save has to
        // remove it, not merely refrain from adding new ones.
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status,"
                        " check_in_method, check_out_method, note)"
                        " VALUES (2, '2025-01-03', 'absent', 'manual', 'manual', '')");
        AttendanceForm form;
        QCOMPARE(widget<QLabel>(form, "day_kind_label")->text(),
                 QStringLiteral("چهارشنبه - روز کاری"));
        // 1403/10/14 is two days after the fixture's date, that is 2025-01-03. Nothing has been
        // changed yet, so the pick asks no question.
        QVERIFY(
            pick_date(widget<JalaliDateEdit>(form, "attendance_date"), JalaliDate(1403, 10, 14)));
        QCOMPARE(widget<QLabel>(form, "day_kind_label")->text(),
                 QStringLiteral("جمعه - تعطیل هفتگی"));
        tick(form, 0, true);
        // 07:30 to 16:00 is 510 minutes. All of it counts as work and again as work on a day off;
        // on such a day there is no schedule to be late for or to exceed.
        type_time(form, 0, AttendanceUI::kCheckIn, "0730");
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "510", "0"}));
        QCOMPARE(form.get_value(0, AttendanceUI::kHolidayWork), QStringLiteral("510"));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        // Only Ali's row is left: Reza's absence is gone and Sara gets none.
        QCOMPARE(stored_day(*folder, "2025-01-03"),
                 QStringList({"1 present 07:30 16:00 manual manual 0 0 510 0 ''"}));
        QCOMPARE(folder->scalar("SELECT holiday_work_minutes FROM attendance").toInt(), 510);
        // The removed absence is in the trail: its status went to nothing.
        QCOMPARE(folder
                     ->scalar("SELECT count(*) FROM attendance_history WHERE personnel_id = 2"
                              " AND field = 'status' AND old_value = 'absent'"
                              " AND new_value IS NULL")
                     .toInt(),
                 1);
    }

    // An official holiday (two on one day read as one, with both names) is a day off on any
    // weekday; a Thursday of its own shorter hours fills and counts those hours.
    void holidays_and_the_hours_of_a_weekday()
    {
        // The general hours end at 16:00 and the weekday's own row below overrides them, so a
        // check-out of 12:00 can only come from that row.
        add_working_hours(*folder);
        // Weekday 5 is the Thursday picked further down, 1403/10/13.
        folder->execute("INSERT INTO work_week (weekday, is_working, work_start, work_end)"
                        " VALUES (5, 1, '08:00', '12:00')");
        // Two names on one date must not turn into two days or hide each other; the label joins
        // them.
        folder->execute("INSERT INTO official_holidays (holiday_date, name, kind) VALUES"
                        " ('2025-01-01', 'ولادت امام علی', 'religious'),"
                        " ('2025-01-01', 'روز پدر', 'declared')");
        AttendanceForm form;
        QCOMPARE(widget<QLabel>(form, "day_kind_label")->text(),
                 QStringLiteral("تعطیل رسمی: ولادت امام علی، روز پدر"));
        // Nobody is ticked. On a working day this would store three absences, on a holiday it
        // stores nothing.
        widget<QPushButton>(form, "save_button")->click();
        QVERIFY(stored_day(*folder).isEmpty());

        QVERIFY(
            pick_date(widget<JalaliDateEdit>(form, "attendance_date"), JalaliDate(1403, 10, 13)));
        QCOMPARE(widget<QLabel>(form, "day_kind_label")->text(),
                 QStringLiteral("پنج‌شنبه - روز کاری"));
        tick(form, 0, true);
        // Six columns from the check-in on: both times, then delay, early leave, work and
        // overtime. The short day of 08:00 to 12:00 is complete at 240 minutes, with no early
        // leave against the general 16:00.
        QCOMPARE(row_texts(form, 0).mid(AttendanceUI::kCheckIn - 1, 6),
                 QStringList({"08:00", "12:00", "0", "0", "240", "0"}));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(stored_day(*folder, "2025-01-02").size(), 3);  // a working day: two absences
    }

    // A night shift: the row's tick takes a check-out before the check-in as the next
    // morning's; the work runs across midnight and the minutes from 22:00 to 06:00 are shown in
    // the tick's cell and stored. Without the tick such a check-out is refused.
    void a_night_shift_runs_past_midnight()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        tick(form, 0, true);
        // The tick has filled 16:00 as the check-out, so 20:00 would lie after it. The entry is
        // refused and the earlier 08:00 comes back.
        type_time(form, 0, AttendanceUI::kCheckIn, "2000");
        expect_one_message(*recorder, dialogs::Kind::Warning, "ساعت نامعتبر",
                           "ساعت ورود نمیتواند بعد از ساعت خروج باشد.");
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:00"));
        recorder->clear();

        // The night tick has to come before the times. With it, 20:00 is accepted even while the
        // check-out still reads 16:00, because that now means the next day.
        widget<QTableWidget>(form, "attendance_table")
            ->item(0, AttendanceUI::kNight)
            ->setCheckState(Qt::Checked);
        type_time(form, 0, AttendanceUI::kCheckIn, "2000");
        type_time(form, 0, AttendanceUI::kCheckOut, "0400");
        QVERIFY(recorder->empty());
        // 20:00 to 04:00 is 8 hours, 480 minutes. Of these, 22:00 to 04:00 falls in the night
        // hours and gives 360.
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "480", "0"}));
        QCOMPARE(form.get_value(0, AttendanceUI::kNight), QStringLiteral("360"));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        // The times are stored as plain clock times, with the check-out smaller than the check-in.
        // The night_shift column is what marks the order as intended, and the reload ticks the
        // cell from it.
        QCOMPARE(field_texts(folder
                                 ->query("SELECT check_in, check_out, work_minutes, night_shift,"
                                         " night_minutes FROM attendance WHERE personnel_id = 1")
                                 .first()),
                 QStringList({"20:00", "04:00", "480", "1", "360"}));
        QCOMPARE(widget<QTableWidget>(form, "attendance_table")
                     ->item(0, AttendanceUI::kNight)
                     ->checkState(),
                 Qt::Checked);

        // Unticked, the morning check-out is before the check-in again: refused and emptied.
        recorder->clear();
        widget<QTableWidget>(form, "attendance_table")
            ->item(0, AttendanceUI::kNight)
            ->setCheckState(Qt::Unchecked);
        expect_one_message(*recorder, dialogs::Kind::Warning, "ساعت نامعتبر",
                           "ساعت خروج نمی تواند قبل از ساعت ورود باشد.");
        // Here the check-out is emptied, while the refused check-in earlier went back to its old
        // value. With one time missing, the work and night minutes drop to 0.
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckOut), QString());
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "0", "0"}));
        QCOMPARE(form.get_value(0, AttendanceUI::kNight), QStringLiteral("0"));
    }

    // The tick stays silent when there are no working hours to fill in; only the save complains.
    // The single recorded message shows that the tick added none of its own.
    void without_working_hours_nothing_is_filled_or_saved()
    {
        AttendanceForm form;
        tick(form, 0, true);
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QString());
        QCOMPARE(minutes(form, 0), QStringList({"0", "0", "0", "0"}));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Warning);
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QCOMPARE(recorder->last().text, QStringLiteral("تنظیمات ساعت کاری پیدا نشد."));
        QVERIFY(stored_day(*folder).isEmpty());
    }

    // Saves the same day twice without touching a row. The first save inserts an absence for each
    // active person, and the second has to update those records by their ids instead of inserting
    // them again.
    void untouched_day_saves_absent_rows_then_updates_them()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        // Index 1 of the method box is stored as "automatic" and index 0 as "manual", for check-in
        // and check-out alike.
        widget<QComboBox>(form, "attendance_method")->setCurrentIndex(1);
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        QCOMPARE(recorder->last().text, QStringLiteral("حضور و غیاب روزانه با موفقیت ذخیره شد."));
        const QString absent = " absent null null automatic automatic 0 0 0 0 ''";
        QCOMPARE(stored_day(*folder), QStringList({"1" + absent, "2" + absent, "3" + absent}));
        // The reload shows the new records' ids and the stored method.
        QVERIFY(!widget<QTableWidget>(form, "attendance_table")
                     ->item(0, 0)
                     ->data(Qt::UserRole + 1)
                     .isNull());
        QCOMPARE(form.get_value(0, AttendanceUI::kMethod), QStringLiteral("خودکار"));

        widget<QComboBox>(form, "attendance_method")->setCurrentIndex(0);
        widget<QPushButton>(form, "save_button")->click();
        // Still three records after the second save, now with the other method.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance").toInt(), 3);
        QCOMPARE(folder->scalar("SELECT group_concat(check_in_method) FROM attendance").toString(),
                 QStringLiteral("manual,manual,manual"));
    }

    // Covers a present row that reaches the save with no times, which an ordinary tick cannot
    // produce because it fills them at once. The save has to supply the working hours and compute
    // the minutes itself.
    void present_row_is_saved_with_working_hours_and_a_trimmed_note()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        // While loading_table is set, the form does not react to changes in the table, so the tick
        // below leaves the times empty.
        form.loading_table = true;  // as stored: present but without times
        widget<QTableWidget>(form, "attendance_table")->item(1, 0)->setCheckState(Qt::Checked);
        // Cleared before the note is set, so that the note is handled as an ordinary edit.
        form.loading_table = false;
        widget<QTableWidget>(form, "attendance_table")
            ->item(1, AttendanceUI::kNote)
            ->setText("  on site  ");
        widget<QPushButton>(form, "save_button")->click();
        // Index 1 is Reza, personnel id 2. The spaces around the note are gone, and the times are
        // those of the working hours.
        QCOMPARE(stored_day(*folder)[1],
                 QStringLiteral("2 present 08:00 16:00 manual manual 0 0 480 0 'on site'"));
    }

    // The method box applies to the next save and not to the rows on display. The column keeps the
    // stored word after the box is changed and a row is ticked, and turns to the new one only when
    // the save reloads the day.
    void method_column_shows_the_stored_method_until_reloaded()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        widget<QPushButton>(form, "save_button")->click();  // all rows stored as manual
        QCOMPARE(form.get_value(0, AttendanceUI::kMethod), QStringLiteral("دستی"));
        widget<QComboBox>(form, "attendance_method")->setCurrentIndex(1);
        tick(form, 0, true);
        QCOMPARE(form.get_value(0, AttendanceUI::kMethod), QStringLiteral("دستی"));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(form.get_value(0, AttendanceUI::kMethod), QStringLiteral("خودکار"));
    }

    // The faulty record belongs to the middle row, with a valid one on each side. A save that
    // wrote rows as it went would already have changed Ali's record before it met Reza's.
    void failing_row_in_the_middle_writes_nothing()
    {
        add_working_hours(*folder);
        // A day edited by other means: Reza checked out before he checked in.
        folder->execute(
            "INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
            " check_out, check_in_method, check_out_method, note)"
            " VALUES (2, '2025-01-01', 'present', '17:00', '09:00', 'manual', 'manual', '')");
        AttendanceForm form;
        tick(form, 0, true);
        tick(form, 2, true);
        // Taken after the ticks and before the save. It holds Reza's seeded record alone, since
        // ticking writes nothing to the database.
        const QStringList before = stored_day(*folder);
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Warning);
        QCOMPARE(recorder->last().title, QStringLiteral("ساعت نامعتبر"));
        QCOMPARE(recorder->last().text,
                 QStringLiteral("ساعت خروج نمی تواند قبل از ساعت ورود باشد."));
        QCOMPARE(stored_day(*folder), before);
        // The sheet keeps what the user did; nothing is reloaded.
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:00"));
    }

    void store_failure_writes_nothing_and_is_reported()
    {
        add_working_hours(*folder);
        // The trigger lets the first two people through and aborts at the third, so the failure
        // comes from the database after rows may already have been inserted. Nothing of them may
        // remain, which requires the day to be written as one transaction.
        folder->execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON attendance WHEN NEW.personnel_id = 3"
            " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        AttendanceForm form;
        tick(form, 0, true);
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        // The database's own message is added after a blank line, here the text raised by the
        // trigger.
        QCOMPARE(recorder->last().text,
                 QStringLiteral("ذخیره حضور و غیاب انجام نشد.\n\nrefused by test"));
        QVERIFY(stored_day(*folder).isEmpty());
        // The row must not hold the id of a record that was never kept, or the next save would try
        // to update it.
        QVERIFY(widget<QTableWidget>(form, "attendance_table")
                    ->item(0, 0)
                    ->data(Qt::UserRole + 1)
                    .isNull());
    }

    // A day of a closed month is not written: the refusal is a warning, and the sheet keeps
    // what the user did, so it can be saved once the month is open again.
    void a_closed_month_refuses_the_save_and_keeps_the_sheet()
    {
        add_working_hours(*folder);
        // The range covers the whole of Dey 1403, from 2024-12-21 to 2025-01-19, so the form's day
        // lies inside it.
        month_lock_repository::close_month({1403, 10, QStringLiteral("دی 1403"),
                                            QStringLiteral("2024-12-21"),
                                            QStringLiteral("2025-01-19")});
        AttendanceForm form;
        tick(form, 0, true);
        widget<QPushButton>(form, "save_button")->click();
        expect_one_message(
            *recorder, dialogs::Kind::Warning, QStringLiteral("خطا"),
            QStringLiteral("ماه دی 1403 بسته شده است. برای تغییر، ابتدا آن را باز کنید."));
        QVERIFY(stored_day(*folder).isEmpty());
        QCOMPARE(widget<QTableWidget>(form, "attendance_table")
                     ->item(0, AttendanceUI::kPresence)
                     ->checkState(),
                 Qt::Checked);
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:00"));

        // No new form and no new tick: the second save works from what the refused one left in the
        // sheet.
        month_lock_repository::reopen_month(1403, 10);
        recorder->clear();
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        // The first 22 characters are the id, the status and both times with their trailing
        // spaces; the rest of the line is not of interest here.
        QCOMPARE(stored_day(*folder).first().left(22), QStringLiteral("1 present 08:00 16:00 "));
    }

    // Picking a date loads that day; with changes not yet saved the user is asked first, and
    // No keeps the shown day in the table and in the field, so a save writes it as shown.
    void picking_a_date_loads_that_day_data()
    {
        // Without changes no question is asked, so the answer given in the first row is not used.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("answer");
        QTest::newRow("nothing changed") << false << false;
        QTest::newRow("changed, yes") << true << true;
        QTest::newRow("changed, no") << true << false;
    }
    void picking_a_date_loads_that_day()
    {
        QFETCH(bool, changed);
        QFETCH(bool, answer);
        add_working_hours(*folder);
        // Ali's record for 1403/01/01 has times that differ from the working hours. His check-in
        // cell therefore tells which day is shown: 07:30 for the picked day, empty for today.
        folder->execute(
            "INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
            " check_out, check_in_method, check_out_method, note)"
            " VALUES (1, '2024-03-20', 'present', '07:30', '15:00', 'manual', 'manual', '')");
        // Queued before the pick, because the question is answered while the pick is still being
        // handled.
        recorder->answers = {answer};
        AttendanceForm form;
        form.show();
        // The unsaved change is on Reza's row, where the picked day has no record. His 08:00 must
        // vanish if that day is loaded and stay if it is not.
        if (changed)
            tick(form, 1, true);
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "attendance_date"), JalaliDate(1403, 1, 1)));

        if (changed) {
            expect_one_message(
                *recorder, dialogs::Kind::Question, "حضور و غیاب",
                "تغییرات ذخیره نشده این روز از بین می‌رود. "
                "ادامه "
                "می‌دهید؟");
            // The default button is No, so pressing Enter without reading does not throw the
            // changes away.
            QVERIFY(recorder->last().default_button == dialogs::Default::No);
        } else {
            QVERIFY(recorder->empty());
        }
        // The picked day is loaded unless the user was asked and said No. Every expectation below
        // follows from this one value.
        const bool loaded = !changed || answer;
        const QString day = loaded ? QStringLiteral("2024-03-20") : kToday;
        QCOMPARE(form.get_selected_date(), day);
        QCOMPARE(widget<QLineEdit>(*widget<JalaliDateEdit>(form, "attendance_date"), "date_edit")
                     ->text(),
                 loaded ? QStringLiteral("1403/01/01") : QStringLiteral("1403/10/12"));
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn),
                 loaded ? QStringLiteral("07:30") : QString());
        QCOMPARE(form.get_value(1, AttendanceUI::kCheckIn),
                 loaded ? QString() : QStringLiteral("08:00"));

        recorder->clear();
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        QCOMPARE(stored_day(*folder, day).size(), 3);
        // If the picked day was loaded, Ali's record is updated and two are added: 3 in all and
        // none for today. If not, today gets 3 and the seeded record stays alone on its day, which
        // makes 4.
        QCOMPARE(stored_day(*folder, "2024-03-20").size() + stored_day(*folder).size(),
                 loaded ? 3 : 4);
        // Saved, the day has nothing unsaved: another pick asks nothing.
        recorder->clear();
        QVERIFY(
            pick_date(widget<JalaliDateEdit>(form, "attendance_date"), JalaliDate(1403, 10, 12)));
        QVERIFY(recorder->empty());
        QCOMPARE(form.get_selected_date(), kToday);
    }

    // When the picked day cannot be loaded, the field goes back to the day the table shows,
    // so a save writes the rows under the date they were loaded for.
    void a_failed_load_puts_the_field_back_on_the_shown_day()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        form.show();
        // Renaming the table makes the load fail but keeps it available for the save further down,
        // which dropping it would not.
        folder->execute("ALTER TABLE attendance RENAME TO moved");
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "attendance_date"), JalaliDate(1403, 1, 1)));
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "بارگذاری حضور و غیاب انجام نشد.\n\nno such table: attendance");
        // Both the form's date and the text in the field must be back. If they named the picked
        // day, today's rows would be saved under 2024-03-20.
        QCOMPARE(form.get_selected_date(), kToday);
        QCOMPARE(widget<QLineEdit>(*widget<JalaliDateEdit>(form, "attendance_date"), "date_edit")
                     ->text(),
                 QStringLiteral("1403/10/12"));

        folder->execute("ALTER TABLE moved RENAME TO attendance");
        tick(form, 0, true);
        recorder->clear();
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره موفق"));
        QCOMPARE(stored_day(*folder).size(), 3);
        QVERIFY(stored_day(*folder, "2024-03-20").isEmpty());
    }

    // A refresh that fails must leave the three rows standing. The old content may be cleared only
    // once the new data has been read.
    void load_failure_keeps_the_sheet()
    {
        AttendanceForm form;
        QCOMPARE(widget<QTableWidget>(form, "attendance_table")->rowCount(), 3);
        folder->execute("DROP TABLE attendance");
        widget<QPushButton>(form, "refresh_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        QCOMPARE(recorder->last().text,
                 QStringLiteral("بارگذاری حضور و غیاب انجام نشد.\n\nno such table: attendance"));
        QCOMPARE(widget<QTableWidget>(form, "attendance_table")->rowCount(), 3);
        // If the flag stayed set after the error, the form would ignore later ticks and times
        // without any sign.
        QVERIFY(!form.loading_table);
    }

    // A missing settings table is a database error, unlike an empty one, which a tick passes over
    // in silence. The error is reported from the tick itself, and the times stay empty.
    void a_failing_recomputation_is_reported()
    {
        AttendanceForm form;
        folder->execute("DROP TABLE work_settings");
        tick(form, 0, true);
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "محاسبه کارکرد این ردیف انجام نشد.\n\nno such table: work_settings");
        QCOMPARE(form.get_value(0, AttendanceUI::kCheckIn), QString());
    }

    void history_is_on_the_rows_context_menu()
    {
        AttendanceForm form;
        QTableWidget* table = widget<QTableWidget>(form, "attendance_table");
        // With this policy Qt builds the context menu from the table's own actions, so the entry
        // appears only because the action was added to the table.
        QCOMPARE(table->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(table->actions().size(), 1);
        QCOMPARE(table->actions().first(), widget<QAction>(form, "history_action"));
        QCOMPARE(widget<QAction>(form, "history_action")->objectName(),
                 QStringLiteral("history_action"));
        QCOMPARE(widget<QAction>(form, "history_action")->text(), QStringLiteral("سابقه تغییرات"));
    }

    // Two saves of Ali's row: the dialog lists the second save's changes, then the first
    // save, in Persian field names and values, at the Jalali date and time of each save.
    void history_lists_the_changes_newest_first_in_persian()
    {
        add_working_hours(*folder);
        AttendanceForm form;
        tick(form, 0, true);
        widget<QTableWidget>(form, "attendance_table")->item(0, AttendanceUI::kNote)->setText("x");
        widget<QPushButton>(form, "save_button")->click();
        // The second save changes the status, empties both times, drops the work from 480 to 0 and
        // switches the method. The note "x" stays, so it must not be listed again.
        tick(form, 0, false);
        widget<QComboBox>(form, "attendance_method")->setCurrentIndex(1);
        widget<QPushButton>(form, "save_button")->click();
        // Fixed times, the last day of leap 1403 and the first of 1404.
        folder->execute("UPDATE attendance_history SET changed_at = CASE revision"
                        " WHEN 1 THEN '2025-03-20 14:05:09' ELSE '2025-03-21 09:30:00' END");
        recorder->clear();

        show_history(form, 0);
        QVERIFY(recorder->empty());
        // A guarded pointer, because closing may delete the dialog. It turns null then, and the
        // last check accepts either a deleted or a hidden dialog.
        const QPointer<AttendanceHistoryDialog> dialog =
            form.findChild<AttendanceHistoryDialog*>("attendance_history_dialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("سابقه تغییرات"));
        QTableWidget* table = widget<QTableWidget>(*dialog, "history_table");
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        QCOMPARE(headers, QStringList({"زمان", "فیلد", "مقدار قبلی", "مقدار جدید"}));
        const QString second = "1404/01/01 09:30 | ";
        const QString first = "1403/12/30 14:05 | ";
        // The second save lists only the six fields that changed; delay, early leave and overtime
        // were 0 before and after. The first save lists ten fields, with an empty old value
        // because there was no record. Within a save the fields keep a fixed order.
        QCOMPARE(
            history_lines(*dialog),
            QStringList({second + "وضعیت | حاضر | غایب", second + "ساعت ورود | 08:00 | ",
                         second + "ساعت خروج | 16:00 | ", second + "روش ثبت ورود | دستی | خودکار",
                         second + "روش ثبت خروج | دستی | خودکار", second + "کارکرد | 480 | 0",
                         first + "وضعیت |  | حاضر", first + "ساعت ورود |  | 08:00",
                         first + "ساعت خروج |  | 16:00", first + "روش ثبت ورود |  | دستی",
                         first + "روش ثبت خروج |  | دستی", first + "تأخیر |  | 0",
                         first + "تعجیل |  | 0", first + "کارکرد |  | 480",
                         first + "اضافه‌کاری |  | 0", first + "توضیحات |  | x"}));
        widget<QPushButton>(*dialog, "close_button")->click();
        QVERIFY(!dialog || !dialog->isVisible());
    }

    // A row never saved says it has no history and opens no dialog; so does a row stored
    // before changes were recorded, also after a save that changed nothing of it.
    void a_row_without_changes_has_no_history()
    {
        add_working_hours(*folder);
        // Written straight into the table, so the record exists with no entry in the trail.
        folder->execute("INSERT INTO attendance (personnel_id, attendance_date, status,"
                        " check_in_method, check_out_method, note)"
                        " VALUES (1, '2025-01-01', 'absent', 'manual', 'manual', '')");
        AttendanceForm form;
        show_history(form, 1);
        expect_one_message(*recorder, dialogs::Kind::Information, "سابقه تغییرات",
                           "برای «Reza Bahrami» در این روز هیچ تغییری ثبت نشده است.");
        QVERIFY(!form.findChild<AttendanceHistoryDialog*>());

        widget<QPushButton>(form, "save_button")->click();
        // The save adds records for Reza and Sara, which gives two people in the trail. Ali's row
        // was already an absence with the same values, so saving it adds no entry.
        QCOMPARE(
            folder->scalar("SELECT COUNT(DISTINCT personnel_id) FROM attendance_history").toInt(),
            2);
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM attendance_history WHERE personnel_id = 1")
                     .toInt(),
                 0);
        recorder->clear();
        show_history(form, 0);
        expect_one_message(*recorder, dialogs::Kind::Information, "سابقه تغییرات",
                           "برای «Ali Ahmadi» در این روز هیچ تغییری ثبت نشده است.");
    }

    // The first two rows lie one second apart, on each side of the Jalali new year. 1403 is a leap
    // year, so its last month has a 30th day. Seconds are cut off, not rounded: 23:59:59 shows as
    // 23:59.
    void history_time_is_a_jalali_date_and_time_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leap Esfand 30") << "2025-03-20 23:59:59"
                                        << "1403/12/30 23:59";
        QTest::newRow("Farvardin 1") << "2025-03-21 00:00:00"
                                     << "1404/01/01 00:00";
        // A text that cannot be read as a time is shown unchanged rather than as an empty cell.
        QTest::newRow("not a time") << "yesterday"
                                    << "yesterday";
    }

    void history_time_is_a_jalali_date_and_time()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(attendance_history_dialog::time_text(stored), shown);
    }

    // The rows come from a shared helper, whose column has to be named "text" for the QFETCH
    // below.
    void hostile_notes_round_trip_data() { add_hostile_text_rows(); }

    void hostile_notes_round_trip()
    {
        QFETCH(QString, text);
        const QString& note = text;
        add_working_hours(*folder);
        AttendanceForm form;
        widget<QTableWidget>(form, "attendance_table")->item(0, AttendanceUI::kNote)->setText(note);
        widget<QPushButton>(form, "save_button")->click();
        // Read after the save has reloaded the day, so the note has gone into the database and
        // come back. Apart from the outer spaces, not a character may differ.
        QCOMPARE(form.get_value(0, AttendanceUI::kNote), note.trimmed());
        QCOMPARE(folder->scalar("SELECT note FROM attendance WHERE personnel_id = 1").toString(),
                 note.trimmed());
        // All four people are still there, inactive Omid included, so no part of a note was
        // executed as SQL.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM personnel").toInt(), 4);
    }

    // Opens the sheet by the button, closes it, and opens it again by the menu action. Both ways
    // must lead to the same form object, with its unsaved tick and times intact.
    void main_window_keeps_the_sheet_as_left()
    {
        add_working_hours(*folder);
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "attendance_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "attendance_action")->isEnabled());
        QTest::mouseClick(widget<QPushButton>(main, "attendance_button"), Qt::LeftButton);
        auto* form = qobject_cast<AttendanceForm*>(main.attendance_window.data());
        QVERIFY(form && form->isVisible());
        tick(*form, 0, true);
        // Closing must only hide the form. If it were deleted, the comparison below would meet a
        // different object and the unsaved work would be lost.
        form->close();
        widget<QAction>(main, "attendance_action")->trigger();
        QCOMPARE(main.attendance_window.data(), form);
        QCOMPARE(form->get_value(0, AttendanceUI::kCheckIn), QStringLiteral("08:00"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(AttendanceFormTest)
#include "test_attendance_form.moc"
