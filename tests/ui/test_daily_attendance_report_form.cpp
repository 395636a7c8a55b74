/*
 * Drives the daily attendance report through its real widgets against a database filled by plain
 * SQL, then compares the table cells with what was stored. Before each test, init() adds four
 * people; a test then adds attendance rows and opens the form, either directly or from MainWindow.
 * The form reads the day while it is being built, so rows meant for the first view have to be
 * inserted before the form is constructed. Cells are read back as text, and the dialog recorder
 * shows whether a message appeared, so the tests check both the report and its silence or its
 * error.
 */
#include "calculations/app_clock.h"
#include "support/date_picking.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "ui/daily_attendance_report_form.h"
#include "ui/jalali_date_edit.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString kToday = QStringLiteral("2025-01-01");  // 12 Dey 1403

// Ali Ahmadi, Reza Bahrami, Sara Karimi (no position) active; Omid Zand inactive. Ids 1 to 4.
void add_people(const TestProgramFolder& folder)
{
    // The position goes in first because the personnel rows refer to it as job_position_id 1,
    // which relies on the table being empty beforehand.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    // The active people sort by family name in the order of their ids, so person 1 is table row 0,
    // person 2 is row 1 and person 3 is row 2. The tests below rely on that offset of one. Sara
    // has a NULL position to cover the blank position cell, and Omid is inactive so that a leak
    // into the report would add a fourth row.
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1),"
                   " ('101', 'Reza', 'Bahrami', 1, 1), ('102', 'Sara', 'Karimi', 1, NULL),"
                   " ('103', 'Omid', 'Zand', 0, 1)");
}

// Stores one attendance row with the values exactly as given; an empty QVariant is bound as NULL.
// The single method argument fills both check_in_method and check_out_method. The minutes list
// must hold exactly four values, in the order delay, early leave, work, overtime: 7 values before
// it, 4 from it and 1 note make up the 12 placeholders.
void add_record(const TestProgramFolder& folder, int person, const QString& date,
                const QVariant& status, const QVariant& check_in, const QVariant& check_out,
                const QVariant& method, const QVariantList& minutes, const QVariant& note)
{
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, check_in,"
                   " check_out, check_in_method, check_out_method, delay_minutes,"
                   " early_leave_minutes, work_minutes, overtime_minutes, note)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   QVariantList{person, date, status, check_in, check_out, method, method} +
                       minutes + QVariantList{note});
}

QStringList row_texts(const QTableWidget* table, int row)
{
    QStringList texts;
    // A cell without an item reads as "(none)", so a comparison can tell it apart from a cell
    // whose item holds empty text, and a missing item does not crash the test.
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : "(none)");
    return texts;
}

}  // namespace

// Each private slot is run by Qt Test as a test of its own, except init() and the slots ending in
// _data, which supply the rows for the slot of the same name.
class DailyAttendanceReportFormTest : public TestFixture
{
    Q_OBJECT

public:
    // This is the same day as kToday; the two have to change together, since the tests store
    // records under kToday and expect the form to open on it.
    DailyAttendanceReportFormTest() : TestFixture(QDate(2025, 1, 1)) {}

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The base init()
    // has to run first because add_people() writes through folder.
    void init()
    {
        TestFixture::init();
        add_people(*folder);
    }

    void window_layout()
    {
        DailyAttendanceReportForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("گزارش روزانه حضور و غیاب"));
        QCOMPARE(form.size(), QSize(1400, 700));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        QCOMPARE(headers, QStringList({"کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "وضعیت",
                                       "ورود", "خروج", "تأخیر", "تعجیل", "کارکرد", "اضافهکاری",
                                       "روش ثبت", "توضیحات"}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        // Column 11, the note, is the last of the twelve and takes up the spare width.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(11), QHeaderView::Stretch);
        QCOMPARE(widget<QPushButton>(form, "load_button")->text(), QStringLiteral("نمایش گزارش"));
        QCOMPARE(widget<QPushButton>(form, "close_button")->text(), QStringLiteral("بستن"));
        QCOMPARE(widget<JalaliDateEdit>(form, "report_date")->get_gregorian_string(), kToday);
        QVERIFY(recorder->empty());
    }

    // One person's line for each kind of stored day; the others of the day stay as they are.
    void shows_a_day_as_stored_data()
    {
        // A record is either empty, meaning no row is stored, or has nine values: index 0 status,
        // 1 and 2 the times, 3 the method, 4 to 7 the minutes, 8 the note.
        QTest::addColumn<QVariantList>("record");  // status, in, out, method, 4 minutes, note
        QTest::addColumn<QStringList>("shown");    // columns 3 to 11

        QTest::newRow("nothing recorded")
            << QVariantList() << QStringList({"بدون ثبت", "", "", "0", "0", "0", "0", "", ""});
        QTest::newRow("present, manual")
            << QVariantList{"present", "08:15", "17:30", "manual", 15, 0, 555, 90, "ok"}
            << QStringList({"حاضر", "08:15", "17:30", "15", "0", "555", "90", "دستی", "ok"});
        QTest::newRow("absent, automatic")
            << QVariantList{"absent", QVariant(), QVariant(), "automatic", 0, 0, 0, 0, ""}
            << QStringList({"غایب", "", "", "0", "0", "0", "0", "خودکار", ""});
        // A method other than manual or automatic is shown as its stored text instead of a label.
        QTest::newRow("leave, other method")
            << QVariantList{"leave", "08:00", "16:00", "scanner", 0, 0, 480, 0, "n"}
            << QStringList({"مرخصی", "08:00", "16:00", "0", "0", "480", "0", "scanner", "n"});
        // NULL minutes appear as "0", while NULL times, method and note appear as empty text.
        QTest::newRow("mission, null minutes and method")
            << QVariantList{"mission",  QVariant(), QVariant(), QVariant(), QVariant(),
                            QVariant(), QVariant(), QVariant(), QVariant()}
            << QStringList({"مأموریت", "", "", "0", "0", "0", "0", "", ""});
        // An unrecognised status gets the same label as a day with no record, yet the rest of the
        // row is still shown; here the method label tells the two apart.
        QTest::newRow("an unknown status")
            << QVariantList{"sick", QVariant(), QVariant(), "manual", 0, 0, 0, 0, ""}
            << QStringList({"بدون ثبت", "", "", "0", "0", "0", "0", "دستی", ""});
        QTest::newRow("an empty status")
            << QVariantList{"", QVariant(), QVariant(), "manual", 0, 0, 0, 0, ""}
            << QStringList({"بدون ثبت", "", "", "0", "0", "0", "0", "دستی", ""});
        // Only the stored English codes are translated, so a status that already equals a display
        // label still counts as unknown.
        QTest::newRow("a status written as a Persian name")
            << QVariantList{"مرخصی", QVariant(), QVariant(), "manual", 0, 0, 0, 0, ""}
            << QStringList({"بدون ثبت", "", "", "0", "0", "0", "0", "دستی", ""});
        // A missing status does not hide the times or the minutes: 09:00, 16:00, 60 and 420 all
        // come through.
        QTest::newRow("no status")
            << QVariantList{QVariant(), "09:00", "16:00", "manual", 60, 0, 420, 0, ""}
            << QStringList({"بدون ثبت", "09:00", "16:00", "60", "0", "420", "0", "دستی", ""});
    }
    void shows_a_day_as_stored()
    {
        QFETCH(QVariantList, record);
        QFETCH(QStringList, shown);
        // The record goes to person 2, so it lands in table row 1. mid(4, 4) cuts out the four
        // minutes, for example 15, 0, 555, 90 from the "present, manual" row.
        if (!record.isEmpty())
            add_record(*folder, 2, kToday, record[0], record[1], record[2], record[3],
                       record.mid(4, 4), record[8]);
        // The inactive person has a record for the day as well, which proves that attendance alone
        // does not bring someone into the report.
        add_record(*folder, 4, kToday, "present", "08:00", "16:00", "manual", {0, 0, 480, 0}, "");

        DailyAttendanceReportForm form;
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        // Every active person, by family name; the inactive one never.
        QCOMPARE(column_texts(table, 0), QStringList({"100", "101", "102"}));
        QCOMPARE(column_texts(table, 1),
                 QStringList({"Ali Ahmadi", "Reza Bahrami", "Sara Karimi"}));
        QCOMPARE(column_texts(table, 2), QStringList({"بنا", "بنا", ""}));
        // Dropping the first three columns leaves columns 3 to 11, the nine texts listed in
        // "shown".
        QCOMPARE(row_texts(table, 1).mid(3), shown);
        // Ali has no record, so his row must stay blank whatever was stored for Reza.
        QCOMPARE(row_texts(table, 0).mid(3),
                 QStringList({"بدون ثبت", "", "", "0", "0", "0", "0", "", ""}));
        QVERIFY(recorder->empty());
    }

    void picking_a_date_waits_for_the_button()
    {
        // The record is for the day after kToday, so row 0 changes its status only when the report
        // is loaded for the newly picked date.
        add_record(*folder, 1, "2025-01-02", "present", "08:00", "16:00", "manual", {0, 0, 480, 0},
                   "");
        DailyAttendanceReportForm form;
        form.show();
        QVERIFY(pick_date(widget<JalaliDateEdit>(form, "report_date"),
                          JalaliDate(1403, 10, 13)));  // 2025-01-02
        QCOMPARE(form.get_selected_date(), QStringLiteral("2025-01-02"));
        // The selected date has already moved, but the table still shows the day loaded at
        // opening.
        QCOMPARE(widget<QTableWidget>(form, "report_table")->item(0, 3)->text(),
                 QStringLiteral("بدون ثبت"));
        QTest::mouseClick(widget<QPushButton>(form, "load_button"), Qt::LeftButton);
        QCOMPARE(widget<QTableWidget>(form, "report_table")->item(0, 3)->text(),
                 QStringLiteral("حاضر"));
        // Three rows after a second load show that loading replaces the old rows and does not
        // append to them.
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 3);
        QVERIFY(recorder->empty());
    }

    void no_personnel_gives_an_empty_report()
    {
        folder->execute("DELETE FROM personnel");
        DailyAttendanceReportForm form;
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 0);
        QVERIFY(recorder->empty());
    }

    void a_failed_read_is_shown_and_keeps_the_rows()
    {
        DailyAttendanceReportForm form;
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 3);
        // The table is dropped only after the form has loaded once, so the failure hits a reload
        // while three rows are on screen.
        folder->execute("DROP TABLE attendance");
        QTest::mouseClick(widget<QPushButton>(form, "load_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "خواندن گزارش انجام نشد.\n\nno such table: attendance");
        // The names must survive the failed read, which means the old rows are not cleared before
        // the new data has been read.
        QCOMPARE(column_texts(widget<QTableWidget>(form, "report_table"), 1),
                 QStringList({"Ali Ahmadi", "Reza Bahrami", "Sara Karimi"}));
    }

    void a_failed_read_at_opening_still_opens_the_window()
    {
        // Dropped before the form exists, so the read made during its construction is the one that
        // fails; the error must be reported once and the window still shown, with no rows.
        folder->execute("DROP TABLE attendance");
        MainWindow main;
        QTest::mouseClick(widget<QPushButton>(main, "daily_report_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "خواندن گزارش انجام نشد.\n\nno such table: attendance");
        auto* form = qobject_cast<DailyAttendanceReportForm*>(main.daily_report_window.data());
        QVERIFY(form && form->isVisible());
        QCOMPARE(widget<QTableWidget>(*form, "report_table")->rowCount(), 0);
    }

    void hostile_texts_are_shown_as_stored_data() { add_hostile_text_rows(); }
    void hostile_texts_are_shown_as_stored()
    {
        QFETCH(QString, text);
        // The text is bound as a parameter and put in the first name and code only. The family
        // name stays Ahmadi, so the person keeps row 0 under the sort by family name.
        folder->execute("UPDATE personnel SET first_name = ?, personnel_code = ? WHERE id = 1",
                        {text, text});
        // The same text serves as method and note. As an unknown method it should reach column 10
        // unchanged.
        add_record(*folder, 1, kToday, "present", "08:00", "16:00", text, {0, 0, 480, 0}, text);
        DailyAttendanceReportForm form;
        const QStringList row = row_texts(widget<QTableWidget>(form, "report_table"), 0);
        QCOMPARE(row[0], text);
        QCOMPARE(row[1], text + " Ahmadi");
        QCOMPARE(row[10], text);
        QCOMPARE(row[11], text);
    }

    void main_window_reuses_the_window_as_left()
    {
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "daily_report_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "daily_report_action")->isEnabled());
        QTest::mouseClick(widget<QPushButton>(main, "daily_report_button"), Qt::LeftButton);
        auto* form = qobject_cast<DailyAttendanceReportForm*>(main.daily_report_window.data());
        QVERIFY(form && form->isVisible());
        // The form is owned by the main window as its Qt parent, yet isWindow() requires it to be
        // a separate top-level window and not embedded in it.
        QCOMPARE(form->parentWidget(), &main);
        QVERIFY(form->isWindow());

        // Stored after the form has loaded, so the status cell would change to "حاضر" if reopening
        // read the data again.
        add_record(*folder, 1, kToday, "present", "08:00", "16:00", "manual", {0, 0, 480, 0}, "");
        QTest::mouseClick(widget<QPushButton>(*form, "close_button"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        widget<QAction>(main, "daily_report_action")->trigger();
        // The same pointer after closing means the form was only hidden, and that the menu action
        // and the button share one instance.
        QCOMPARE(main.daily_report_window.data(), form);
        QVERIFY(form->isVisible());
        // Shown again as left, not reloaded.
        QCOMPARE(widget<QTableWidget>(*form, "report_table")->item(0, 3)->text(),
                 QStringLiteral("بدون ثبت"));
        QVERIFY(recorder->empty());
    }
};

// Generates main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(DailyAttendanceReportFormTest)
#include "test_daily_attendance_report_form.moc"
