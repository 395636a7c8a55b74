/*
 * Drives the work settings form as a user would and compares what it shows with what the database
 * holds. A test prepares rows with SQL, builds the form, edits widgets found by name, clicks save,
 * then reads the tables and the recorded dialogs. The form loads while it is being constructed, so
 * rows must be inserted, changed or dropped before that point to affect what it shows. The
 * database folder and the dialog recorder come from the fixture and are shared by the form, the
 * repository calls and the checks.
 */
#include "database/work_settings_repository.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/program_folder.h"
#include "support/row_fields.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/work_settings_form.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {

// Flattens the form into seven strings, the four times first and then the three check boxes as "1"
// or "0". The order matches the columns read by stored(), so the same literal list can describe
// both the screen and the row.
QStringList shown(const WorkSettingsForm& form)
{
    QStringList values;
    for (const QTimeEdit* editor :
         {widget<QTimeEdit>(form, "work_start"), widget<QTimeEdit>(form, "work_end"),
          widget<QTimeEdit>(form, "break_start"), widget<QTimeEdit>(form, "break_end")})
        values.append(editor->time().toString("HH:mm"));
    for (const QCheckBox* box :
         {widget<QCheckBox>(form, "break_enabled"), widget<QCheckBox>(form, "calculate_delay"),
          widget<QCheckBox>(form, "calculate_early_leave")})
        values.append(box->isChecked() ? "1" : "0");
    return values;
}

// The editor of one weekday's row, Saturday (0) to Friday (6): the window names it by its column
// and the weekday, as "weekday_start_5".
template <typename W>
W* weekday_editor(const WorkSettingsForm& form, const char* column, int weekday)
{
    return widget<W>(form, QString::fromLatin1(column) + u'_' + QString::number(weekday));
}

// Reads one row by id in the order of shown(), which is not the column order of the INSERT
// statements below. Keep the two functions in step when adding a field.
QStringList stored(const TestProgramFolder& folder, int id)
{
    const Rows rows = folder.query("SELECT work_start, work_end, break_start, break_end,"
                                   " break_enabled, calculate_delay, calculate_early_leave"
                                   " FROM work_settings WHERE id = ?",
                                   {id});
    // A missing row gives an empty list, so the comparison fails with a readable message instead
    // of first() being called on an empty list.
    return rows.isEmpty() ? QStringList() : field_texts(rows.first());
}

}  // namespace

// The tests count on starting with an empty work_settings table and no recorded messages: some
// drop the table, and others count messages or rows from zero.
class WorkSettingsFormTest : public TestFixture
{
    Q_OBJECT

private Q_SLOTS:
    void empty_table_shows_defaults_and_first_save_inserts_then_updates()
    {
        WorkSettingsForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("تنظیمات ساعت کاری"));
        QCOMPARE(widget<QTimeEdit>(form, "work_start")->displayFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(shown(form), QStringList({"08:00", "16:00", "12:00", "12:30", "1", "1", "1"}));
        // The values above are the form's own defaults; opening it must not write them to the
        // table.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_settings").toInt(), 0);

        QTest::mouseClick(widget<QPushButton>(form, "save_button"), Qt::LeftButton);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QCOMPARE(recorder->last().title, QStringLiteral("ذخیره تنظیمات"));
        QCOMPARE(recorder->last().text, QStringLiteral("تنظیمات ساعت کاری با موفقیت ذخیره شد."));
        // The first save inserts the row under id 1, which the second save below must find again.
        QCOMPARE(stored(*folder, 1),
                 QStringList({"08:00", "16:00", "12:00", "12:30", "1", "1", "1"}));

        // End before start is stored as entered, without a word.
        widget<QTimeEdit>(form, "work_start")->setTime(QTime(17, 0));
        widget<QTimeEdit>(form, "work_end")->setTime(QTime(8, 0));
        widget<QCheckBox>(form, "calculate_delay")->setChecked(false);
        widget<QPushButton>(form, "save_button")->click();
        // Still one row, so the second save updated the first row rather than adding another.
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_settings").toInt(), 1);
        QCOMPARE(stored(*folder, 1),
                 QStringList({"17:00", "08:00", "12:00", "12:30", "1", "0", "1"}));
        // Two messages for two saves: the reversed hours add no dialog of their own.
        QCOMPARE(recorder->messages.size(), 2);
    }

    // The two rows differ in every shown field but the last, so reading or overwriting the wrong
    // one is noticed. Row 5, the one with the higher id, is the one in force.
    void latest_row_is_shown_and_overwritten()
    {
        folder->execute("INSERT INTO work_settings (id, work_start, work_end, break_enabled,"
                        " break_start, break_end, calculate_delay, calculate_early_leave)"
                        " VALUES (1, '07:00', '15:00', 1, '11:00', '11:30', 1, 1),"
                        " (5, '09:15', '18:45', 0, '13:00', '13:20', 0, 1)");
        WorkSettingsForm form;
        // The break is off in this row, yet its times 13:00 and 13:20 are still loaded into the
        // editors.
        QCOMPARE(shown(form), QStringList({"09:15", "18:45", "13:00", "13:20", "0", "0", "1"}));
        // The break editors follow the check box both on loading and on each later change of it.
        QVERIFY(!widget<QTimeEdit>(form, "break_start")->isEnabled());
        QVERIFY(!widget<QTimeEdit>(form, "break_end")->isEnabled());
        widget<QCheckBox>(form, "break_enabled")->setChecked(true);
        QVERIFY(widget<QTimeEdit>(form, "break_start")->isEnabled());
        widget<QCheckBox>(form, "break_enabled")->setChecked(false);
        QVERIFY(!widget<QTimeEdit>(form, "break_end")->isEnabled());

        widget<QTimeEdit>(form, "work_end")->setTime(QTime(17, 0));
        widget<QPushButton>(form, "save_button")->click();
        // Only work_end changes, from 18:45 to 17:00. The disabled break editors are saved too, so
        // switching the break off does not lose its times.
        QCOMPARE(stored(*folder, 5),
                 QStringList({"09:15", "17:00", "13:00", "13:20", "0", "0", "1"}));
        // The earlier row stays exactly as it was inserted.
        QCOMPARE(stored(*folder, 1),
                 QStringList({"07:00", "15:00", "11:00", "11:30", "1", "1", "1"}));
    }

    // The annual leave: 26 days of 440 minutes until set; saved with the hours in one save,
    // on the row in force; a row written before there were leave settings shows the defaults.
    void annual_leave_is_shown_and_saved_with_the_hours()
    {
        WorkSettingsForm form;
        QCOMPARE(widget<QSpinBox>(form, "annual_leave_days")->value(), 26);
        QCOMPARE(widget<QSpinBox>(form, "leave_day_minutes")->value(), 440);
        widget<QSpinBox>(form, "annual_leave_days")->setValue(30);
        widget<QSpinBox>(form, "leave_day_minutes")->setValue(480);
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QCOMPARE(field_texts(folder
                                 ->query("SELECT work_start, annual_leave_days, leave_day_minutes"
                                         " FROM work_settings")
                                 .first()),
                 QStringList({"08:00", "30", "480"}));
        // A second form starts from the database, so 30 and 480 here prove the stored values are
        // read back, not just kept in the first form's widgets.
        WorkSettingsForm again;
        QCOMPARE(widget<QSpinBox>(again, "annual_leave_days")->value(), 30);
        QCOMPARE(widget<QSpinBox>(again, "leave_day_minutes")->value(), 480);

        // Only the leave columns are emptied; the row itself remains, so this differs from the
        // empty table that gave the defaults above.
        folder->execute(
            "UPDATE work_settings SET annual_leave_days = NULL, leave_day_minutes = NULL");
        WorkSettingsForm older;
        QCOMPARE(widget<QSpinBox>(older, "annual_leave_days")->value(), 26);
        QCOMPARE(widget<QSpinBox>(older, "leave_day_minutes")->value(), 440);
        widget<QSpinBox>(older, "annual_leave_days")->setValue(20);
        widget<QPushButton>(older, "save_button")->click();
        // Only the days were edited, but the save writes both fields, so the default 440 that was
        // merely shown now replaces the NULL.
        QCOMPARE(field_texts(folder
                                 ->query("SELECT annual_leave_days, leave_day_minutes"
                                         " FROM work_settings")
                                 .first()),
                 QStringList({"20", "440"}));
        QCOMPARE(folder->scalar("SELECT COUNT(*) FROM work_settings").toInt(), 1);
    }

    // None of the four values reads as a time of day: a NULL, "8h", an hour past 23 and "1:2:3".
    // The editors then keep 00:00, the value a new QTimeEdit starts with, and not the 08:00 and
    // 16:00 defaults, which are for a table without rows. The check boxes are still taken from the
    // row.
    void unreadable_stored_times_leave_editors_unchanged()
    {
        folder->execute("INSERT INTO work_settings (work_start, work_end, break_enabled,"
                        " break_start, break_end, calculate_delay, calculate_early_leave)"
                        " VALUES (NULL, '8h', 1, '25:00', '1:2:3', 0, 0)");
        WorkSettingsForm form;
        QCOMPARE(shown(form), QStringList({"00:00", "00:00", "00:00", "00:00", "1", "0", "0"}));
        widget<QPushButton>(form, "save_button")->click();
        // Saving writes what the editors show, so the unreadable value is replaced by 00:00.
        QCOMPARE(folder->scalar("SELECT work_start FROM work_settings").toString(),
                 QStringLiteral("00:00"));
    }

    void failing_save_is_reported()
    {
        // The form is built before the table is dropped, so loading succeeds and the single
        // message below can only come from the save.
        WorkSettingsForm form;
        folder->execute("DROP TABLE work_settings");
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        // The dialog joins the form's own sentence and SQLite's error text with a blank line
        // between them.
        QCOMPARE(recorder->last().text,
                 QStringLiteral("ذخیره تنظیمات انجام نشد.\n\nno such table: work_settings"));
    }

    // The week: Saturday to Thursday working on the general hours and Friday the rest day until
    // set apart; a weekday field that still holds the general value follows a change of it, one
    // set apart keeps its own; the save stores every weekday.
    void the_week_follows_the_general_hours_until_set_apart()
    {
        WorkSettingsForm form;
        for (int weekday = 0; weekday < 7; ++weekday) {
            QCOMPARE(weekday_editor<QCheckBox>(form, "weekday_working", weekday)->isChecked(),
                     weekday != 6);
            QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_start", weekday)->time(),
                     QTime(8, 0));
            QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_end", weekday)->time(), QTime(16, 0));
            QVERIFY(!weekday_editor<QCheckBox>(form, "weekday_night", weekday)->isChecked());
        }
        // Set while the general end is still 16:00, so 12:00 differs from it and this field counts
        // as set apart before the general hours change.
        weekday_editor<QTimeEdit>(form, "weekday_end", 5)
            ->setTime(QTime(12, 0));  // Thursday mornings only
        widget<QTimeEdit>(form, "work_start")->setTime(QTime(7, 30));
        widget<QTimeEdit>(form, "work_end")->setTime(QTime(15, 30));
        QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_start", 0)->time(), QTime(7, 30));
        QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_end", 0)->time(), QTime(15, 30));
        // Following is decided for each field, not for the whole day: Thursday's start still held
        // 08:00 and moves to 07:30, while its end keeps 12:00.
        QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_start", 5)->time(), QTime(7, 30));
        QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_end", 5)->time(), QTime(12, 0));
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QStringList week;
        // Each row becomes one string of weekday, working, start, end and night shift, so Thursday
        // reads "5 1 07:30 12:00 0". Friday is stored with hours as well, though it is not a
        // working day.
        for (const Row& row : folder->query("SELECT weekday, is_working, work_start, work_end,"
                                            " night_shift FROM work_week ORDER BY weekday"))
            week.append(field_texts(row).join(u' '));
        QCOMPARE(week, QStringList({"0 1 07:30 15:30 0", "1 1 07:30 15:30 0", "2 1 07:30 15:30 0",
                                    "3 1 07:30 15:30 0", "4 1 07:30 15:30 0", "5 1 07:30 12:00 0",
                                    "6 0 07:30 15:30 0"}));
        WorkSettingsForm again;
        QCOMPARE(weekday_editor<QTimeEdit>(again, "weekday_end", 5)->time(), QTime(12, 0));
        QVERIFY(!weekday_editor<QCheckBox>(again, "weekday_working", 6)->isChecked());
    }

    // A database with only the general hours (as every one before the week was kept) reads as
    // that week; a weekday ending before it starts is refused unless marked as a night shift.
    void an_older_database_reads_as_the_default_week_and_night_hours_need_their_tick()
    {
        folder->execute("INSERT INTO work_settings (work_start, work_end, break_enabled,"
                        " break_start, break_end, calculate_delay, calculate_early_leave)"
                        " VALUES ('07:00', '15:00', 1, '11:00', '11:30', 1, 1)");
        // The week is read directly from the repository before any form exists, with nothing in
        // work_week. The result may be empty, so it is checked before it is dereferenced; QVERIFY
        // leaves the test when it fails.
        const auto week = work_settings_repository::get_work_week();
        QVERIFY(week);
        QCOMPARE((*week)[0].work_start, QStringLiteral("07:00"));
        QVERIFY((*week)[4].is_working && !(*week)[6].is_working);
        // The general break carries over to the weekdays too, not only the start and end.
        QVERIFY((*week)[2].break_enabled);
        QCOMPARE((*week)[2].break_end, QStringLiteral("11:30"));

        WorkSettingsForm form;
        QCOMPARE(weekday_editor<QTimeEdit>(form, "weekday_start", 3)->time(), QTime(7, 0));
        // From 20:00 to 04:00 runs past midnight, so the end is earlier than the start by the
        // clock.
        weekday_editor<QTimeEdit>(form, "weekday_start", 0)->setTime(QTime(20, 0));
        weekday_editor<QTimeEdit>(form, "weekday_end", 0)->setTime(QTime(4, 0));
        widget<QPushButton>(form, "save_button")->click();
        expect_one_message(*recorder, dialogs::Kind::Warning, "ساعت نامعتبر",
                           "پایان کار شنبه پیش از شروع آن است. اگر کار این روز شبانه است، "
                           "«شب‌کاری» آن را تیک بزنید.");
        // The refusal comes before any weekday is written, so the six valid days are not stored
        // either.
        QCOMPARE(folder->scalar("SELECT count(*) FROM work_week").toInt(), 0);
        // Drops the warning, so the next check of the last message can only see the result of the
        // second save.
        recorder->clear();
        weekday_editor<QCheckBox>(form, "weekday_night", 0)->setChecked(true);
        widget<QPushButton>(form, "save_button")->click();
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        QCOMPARE(field_texts(folder
                                 ->query("SELECT work_start, work_end, night_shift FROM work_week"
                                         " WHERE weekday = 0")
                                 .first()),
                 QStringList({"20:00", "04:00", "1"}));
    }

    // Closing the window must only hide it: the second trigger has to bring back the same object
    // with its unsaved edits.
    void main_window_keeps_one_settings_window()
    {
        MainWindow main;
        QVERIFY(widget<QAction>(main, "work_settings_action")->isEnabled());
        widget<QAction>(main, "work_settings_action")->trigger();
        // A QPointer turns null if the window is deleted, so it can be used after close() without
        // dangling.
        QPointer<QMainWindow> first = main.work_settings_window;
        QVERIFY(first && first->isVisible());
        // 06:00 is not saved and differs from the default 08:00, so a reload on the second showing
        // would be visible below.
        widget<QTimeEdit>(*qobject_cast<WorkSettingsForm*>(first.data()), "work_start")
            ->setTime(QTime(6, 0));
        first->close();
        widget<QAction>(main, "work_settings_action")->trigger();
        QCOMPARE(main.work_settings_window, first);
        // Showing again does not reload: what the user left is still there.
        QCOMPARE(
            widget<QTimeEdit>(*qobject_cast<WorkSettingsForm*>(first.data()), "work_start")->time(),
            QTime(6, 0));
        QVERIFY(recorder->empty());
    }

    // The table is gone before the main window is built, so the load fails when the action is
    // triggered. The user gets one error dialog, and no window is kept that could show or save
    // values never loaded.
    void window_that_fails_to_load_does_not_open()
    {
        folder->execute("DROP TABLE work_settings");
        MainWindow main;
        widget<QAction>(main, "work_settings_action")->trigger();
        QVERIFY(!main.work_settings_window);
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Critical);
        QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
        QCOMPARE(recorder->last().text, QStringLiteral("بارگذاری تنظیمات ساعت کاری انجام نشد.\n\n"
                                                       "no such table: work_settings"));
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code, which is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(WorkSettingsFormTest)
#include "test_work_settings_form.moc"
