/*
 * Tests the annual leave report window from its opening state through showing a year to the Excel
 * file it writes. Each test fills the fixture's database folder, drives the form through its combo
 * box and buttons, and then reads the table, the recorded dialogs or the saved workbook. Most
 * expected figures come from one set of records around the Persian year 1403, which runs from
 * 2024-03-20 to 2025-03-20. Choosing a year and showing it are separate steps, and several tests
 * depend on that difference.
 */
#include "calculations/app_clock.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "support/xlsx_dump.h"
#include "ui/annual_leave_report_form.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ali Ahmadi, Reza Bahrami, Sara Karimi (no position) active; Omid Zand inactive. Ids 1 to 4.
void add_people(const TestProgramFolder& folder)
{
    // The position is added first and gets id 1, which the people below refer to.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1),"
                   " ('101', 'Reza', 'Bahrami', 1, 1), ('102', 'Sara', 'Karimi', 1, NULL),"
                   " ('103', 'Omid', 'Zand', 0, 1)");
}

// A record as "date status" or "date present leave_minutes".
void add_record(const TestProgramFolder& folder, int person, const QString& record)
{
    // The third part is optional: "2024-06-01 present 90" stores 90 minutes, while "2024-03-20
    // leave" has two parts and stores a null.
    const QStringList f = record.split(u' ');
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, leave_minutes)"
                   " VALUES (?, ?, ?, ?)",
                   {person, f[0], f[1], f.size() > 2 ? QVariant(f[2].toInt()) : QVariant()});
}

// Whole days of leave on consecutive days from the first.
void add_leave_days(const TestProgramFolder& folder, int person, QDate first, int days)
{
    // The first day counts, so 27 days from 2024-07-01 end on 2024-07-27.
    for (int day = 0; day < days; ++day)
        add_record(folder, person, first.addDays(day).toString("yyyy-MM-dd") + " leave");
}

void set_entitlement(const TestProgramFolder& folder, int days, int minutes)
{
    // Each call adds a row and leaves the earlier ones in place, so calling it again makes a newer
    // entitlement, as when a user saves the settings once more.
    folder.execute("INSERT INTO work_settings (work_start, work_end, annual_leave_days,"
                   " leave_day_minutes) VALUES ('07:00', '16:00', ?, ?)",
                   {days, minutes});
}

QStringList row_texts(const QTableWidget* table, int row)
{
    QStringList texts;
    // "(none)" marks a cell without an item, so it cannot pass for a cell with an empty text.
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : "(none)");
    return texts;
}

void select(AnnualLeaveReportForm& form, int year)
{
    // The year is looked up by the entry's data, not its text. This only moves the combo box; the
    // report shown stays until the load button is clicked.
    widget<QComboBox>(form, "year_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "year_combo")->findData(year));
}

void show_year(AnnualLeaveReportForm& form, int year)
{
    // The year must be chosen before the click, since the click is what shows the report for the
    // chosen year.
    select(form, year);
    QTest::mouseClick(widget<QPushButton>(form, "load_button"), Qt::LeftButton);
}

// Stored settings rows as (days per year, minutes of a leave day), oldest first.
using Entitlements = QList<QPair<int, int>>;

bool is_red(const QTableWidgetItem* item)
{
    // An item whose colour was not set returns a brush of style NoBrush, so it counts as not red
    // before its colour is looked at.
    return item->foreground().style() != Qt::NoBrush &&
           item->foreground().color() == QColor(0xC0, 0x00, 0x00);
}

// Ali: 29 Esfand 1402 and 1 Farvardin 1404 fall outside 1403, 1 Farvardin and the leap
// 30 Esfand 1403 inside it, with 90 minutes of hourly leave and a present day without any;
// Reza: 27 days of leave, more than the 26 allowed, and half an hour; Omid (inactive) too.
void add_year_1403(const TestProgramFolder& folder)
{
    // For Ali 1403 comes to 2 whole days and 90 minutes. The absent day, the mission and the
    // present day without minutes must add nothing.
    for (const char* record :
         {"2024-03-19 leave", "2024-03-20 leave", "2024-06-01 present 90", "2024-06-02 present",
          "2024-06-03 absent", "2024-06-04 mission", "2025-03-20 leave", "2025-03-21 leave"})
        add_record(folder, 1, record);
    // These days lie well inside the year, so Reza tests the overdrawn balance and not the bounds.
    // His half hour is on a later date, apart from the run of whole days.
    add_leave_days(folder, 2, QDate(2024, 7, 1), 27);
    add_record(folder, 2, "2024-09-01 present 30");
    // Omid's days are there to show that leave alone does not bring an inactive person into the
    // report.
    add_leave_days(folder, 4, QDate(2024, 7, 1), 3);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the test of the same name then runs once per row.
class AnnualLeaveReportFormTest : public TestFixture
{
    Q_OBJECT

public:
    // This is the last day of 1403, so a date conversion that is one day out, or that misses the
    // leap day, would open the form on 1404.
    AnnualLeaveReportFormTest() : TestFixture(QDate(2025, 3, 20))  // 30 Esfand 1403, a leap day
    {}

private:
    // Shared by all tests of the class and removed with it. The tests write under different file
    // names, so that one does not find another's workbook.
    QTemporaryDir output;

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init before each test and each data row. The fixture's part comes first
        // because the people are written into its folder.
        TestFixture::init();
        add_people(*folder);
    }

    void opens_on_the_current_year_without_reading()
    {
        folder->execute("DROP TABLE attendance");  // a read would fail
        AnnualLeaveReportForm form;
        QVERIFY(recorder->empty());
        QCOMPARE(form.windowTitle(), QStringLiteral("گزارش مرخصی سالانه"));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);

        QComboBox* years = widget<QComboBox>(form, "year_combo");
        // The entries run from 1400 to 1450, both included: 51 years, with 1450 at index 50.
        QCOMPARE(years->count(), 51);
        QCOMPARE(years->itemText(0), QStringLiteral("1400"));
        QCOMPARE(years->itemData(50).toInt(), 1450);
        QCOMPARE(years->currentData().toInt(), 1403);
        // The label, the combo box and the load button must share one group box. The label is
        // found through that box, and its being the only one there makes first() certain.
        auto* box = qobject_cast<QGroupBox*>(years->parentWidget());
        QVERIFY(box);
        QVERIFY(box->isAncestorOf(widget<QPushButton>(form, "load_button")));
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("سال:"));
        QCOMPARE(labels.first()->buddy(), static_cast<QWidget*>(years));
        // The accessible name is the caption without the colon that the label shows.
        QCOMPARE(years->accessibleName(), QStringLiteral("سال"));
        QCOMPARE(widget<QPushButton>(form, "load_button")->text(), QStringLiteral("نمایش گزارش"));

        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه"));
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(table->rowCount(), 0);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        // The order matters beyond the headings: row_texts, the mid(3) cuts and the workbook
        // columns A to G below all count on these seven columns.
        QCOMPARE(headers,
                 QStringList({"کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "مرخصی سالانه (روز)",
                              "روزهای مرخصی", "مرخصی ساعتی", "مانده مرخصی"}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(widget<QPushButton>(form, "excel_button")->text(), QStringLiteral("خروجی Excel"));
        QCOMPARE(widget<QPushButton>(form, "close_button")->text(), QStringLiteral("بستن"));
    }

    void a_year_outside_the_list_leaves_1400()
    {
        // The date falls in the year before the first entry, so there is nothing to match and the
        // form must still have a usable year chosen.
        app_clock::set_fixed_today(QDate(2021, 1, 1));  // 12 Dey 1399
        AnnualLeaveReportForm form;
        QCOMPARE(widget<QComboBox>(form, "year_combo")->currentData().toInt(), 1400);
    }

    // Balances are counted in minutes and then split into days. Reza may take 26 x 440 = 11440 and
    // took 27 x 440 + 30 = 11910, which leaves -470. That is shown as -1 day and 0:30, so the
    // minus sign covers the days and the minutes together.
    void shows_the_leave_of_a_year()
    {
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        // The form is shown because click_row needs cells with a place on the screen.
        form.show();
        show_year(form, 1403);
        QVERIFY(recorder->empty());
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        // Three rows for four people: Omid is inactive and gets none, although he has leave in
        // this year.
        QCOMPARE(table->rowCount(), 3);
        // 26 days less 2 days and 90 minutes of 440: 23 days and 350 minutes.
        QCOMPARE(row_texts(table, 0),
                 QStringList({"100", "Ali Ahmadi", "بنا", "26", "2", "1:30", "23 روز و 5:50"}));
        // One day and half an hour more than allowed.
        QCOMPARE(row_texts(table, 1),
                 QStringList({"101", "Reza Bahrami", "بنا", "26", "27", "0:30", "-1 روز و 0:30"}));
        // Sara has no position, and the cell must hold an empty text; a cell without an item would
        // read "(none)". With no leave she keeps all 26 days.
        QCOMPARE(row_texts(table, 2),
                 QStringList({"102", "Sara Karimi", "", "26", "0", "0:00", "26 روز و 0:00"}));

        for (int row = 0; row < 3; ++row) {
            // Of the three only Reza, in row 1, is below zero.
            QCOMPARE(is_red(table->item(row, AnnualLeaveReportUI::kBalance)), row == 1);
            for (int column = 0; column < AnnualLeaveReportUI::kColumnCount; ++column) {
                // Columns from the entitlement on are centred. Those before it must have no
                // horizontal alignment set, and the mask leaves any vertical flag out of the
                // comparison.
                const Qt::Alignment centred = column >= AnnualLeaveReportUI::kEntitlement
                                                  ? Qt::AlignHCenter
                                                  : Qt::Alignment();
                QCOMPARE(Qt::Alignment(table->item(row, column)->textAlignment()) &
                             Qt::AlignHorizontal_Mask,
                         centred);
                if (column != AnnualLeaveReportUI::kBalance)
                    QVERIFY(!is_red(table->item(row, column)));
            }
        }
        // The balance is drawn marked to read right to left, its minus sign before the digits,
        // in the left-to-right table; the cell keeps the plain text.
        auto* balances = qobject_cast<QStyledItemDelegate*>(
            table->itemDelegateForColumn(AnnualLeaveReportUI::kBalance));
        // The cast gives null if the column has no delegate of its own, or one of another kind.
        QVERIFY(balances);
        // displayText is called directly, as painting would do. U+2067 opens a right-to-left run
        // around the whole text, U+2066 a left-to-right one around "-1", and each U+2069 closes
        // one.
        QCOMPARE(
            balances->displayText(table->item(1, AnnualLeaveReportUI::kBalance)->text(), QLocale()),
            QStringLiteral("\u2067\u2066-1\u2069 روز و 0:30\u2069"));

        // Showing a report selects nothing; the click on one cell then selects its whole row.
        QVERIFY(selected_rows(table).isEmpty());
        click_row(table, 1);
        QCOMPARE(selected_rows(table), QList<int>({1}));
    }

    // The year's bounds: 1 Farvardin 1404 and the records after it belong to 1404; showing
    // another year replaces the rows and the title, and red goes with the balance.
    void another_year_replaces_the_report()
    {
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        show_year(form, 1404);
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه - 1404"));
        QCOMPARE(table->rowCount(), 3);
        // mid(3) drops code, name and position. Only 2025-03-21 lies in 1404 for Ali, so 26 days
        // less 1 leaves 25.
        QCOMPARE(row_texts(table, 0).mid(3), QStringList({"26", "1", "0:00", "25 روز و 0:00"}));
        QCOMPARE(row_texts(table, 1).mid(3), QStringList({"26", "0", "0:00", "26 روز و 0:00"}));
        // Row 1 was red for 1403. Reza has no leave in 1404, so a colour left over from the
        // earlier report would show here.
        QVERIFY(!is_red(table->item(1, AnnualLeaveReportUI::kBalance)));
        QCOMPARE(form.current_report->year, 1404);
    }

    // The entitlement in force when the report is read: 26 days of 440 minutes without stored
    // working hours, else the last stored settings; the balance is counted in its day length,
    // and only a balance below zero is red.
    void counts_against_the_entitlement_data()
    {
        QTest::addColumn<Entitlements>("settings");
        QTest::addColumn<QStringList>("ali");  // columns 3 to 6
        QTest::addColumn<QStringList>("reza");
        QTest::addColumn<QStringList>("sara");
        // No settings are stored, so the form has to fall back on its own 26 days of 440 minutes.
        QTest::newRow("default") << Entitlements()
                                 << QStringList({"26", "2", "1:30", "23 روز و 5:50"})
                                 << QStringList({"26", "27", "0:30", "-1 روز و 0:30"})
                                 << QStringList({"26", "0", "0:00", "26 روز و 0:00"});
        // Two settings are stored and the second must win. For Reza, 30 x 440 - 11910 = 1290
        // minutes, which is 2 days and 410 minutes, or 6:50.
        QTest::newRow("30 days") << Entitlements({{26, 440}, {30, 440}})
                                 << QStringList({"30", "2", "1:30", "27 روز و 5:50"})
                                 << QStringList({"30", "27", "0:30", "2 روز و 6:50"})
                                 << QStringList({"30", "0", "0:00", "30 روز و 0:00"});
        // The day length changes both sides of the sum. For Ali, 26 x 480 - (2 x 480 + 90) = 11430
        // minutes, which is 23 days and 390 minutes, or 6:30.
        QTest::newRow("days of 8 hours")
            << Entitlements({{26, 480}}) << QStringList({"26", "2", "1:30", "23 روز و 6:30"})
            << QStringList({"26", "27", "0:30", "-1 روز و 0:30"})
            << QStringList({"26", "0", "0:00", "26 روز و 0:00"});
        // With nothing allowed, any leave gives a negative balance, while Sara's exact zero must
        // stay without red.
        QTest::newRow("no paid leave")
            << Entitlements({{0, 440}}) << QStringList({"0", "2", "1:30", "-2 روز و 1:30"})
            << QStringList({"0", "27", "0:30", "-27 روز و 0:30"})
            << QStringList({"0", "0", "0:00", "0 روز و 0:00"});
    }
    void counts_against_the_entitlement()
    {
        QFETCH(Entitlements, settings);
        QFETCH(QStringList, ali);
        QFETCH(QStringList, reza);
        QFETCH(QStringList, sara);
        // Inserted in list order, so the last pair is the newest setting; an empty list stores
        // none.
        for (const auto& [days, minutes] : settings)
            set_entitlement(*folder, days, minutes);
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        int row = 0;
        // The list follows the table's rows: Ali 0, Reza 1, Sara 2.
        for (const QStringList& shown : {ali, reza, sara}) {
            QCOMPARE(row_texts(table, row).mid(3), shown);
            // The expected text decides the colour, so each row of data checks the minus sign and
            // the red together.
            QCOMPARE(is_red(table->item(row, AnnualLeaveReportUI::kBalance)),
                     shown.last().startsWith(u'-'));
            ++row;
        }
    }

    // Settings changed while the window is open count from the next showing on.
    void a_changed_entitlement_is_read_again()
    {
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        QCOMPARE(widget<QTableWidget>(form, "report_table")
                     ->item(1, AnnualLeaveReportUI::kBalance)
                     ->text(),
                 QStringLiteral("-1 روز و 0:30"));
        // The new setting gives Reza 28 x 440 - 11910 = 410 minutes: 0 days and 6:50, no longer
        // below zero.
        set_entitlement(*folder, 28, 440);
        QTest::mouseClick(widget<QPushButton>(form, "load_button"), Qt::LeftButton);
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 1).mid(3),
                 QStringList({"28", "27", "0:30", "0 روز و 6:50"}));
        QVERIFY(!is_red(
            widget<QTableWidget>(form, "report_table")->item(1, AnnualLeaveReportUI::kBalance)));
    }

    void export_before_a_report_warns()
    {
        AnnualLeaveReportForm form;
        // A file name is ready, so if the form did go on to save, the workbook would be written
        // and the checks below would notice it.
        recorder->file_names = {output.filePath("never.xlsx")};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Warning, "خروجی Excel",
                           "ابتدا گزارش مرخصی سالانه را نمایش دهید.");
        // The warning must come before the save dialog, so no caption may have been recorded.
        QVERIFY(recorder->save_captions.isEmpty());
        QVERIFY(!QFile::exists(output.filePath("never.xlsx")));
    }

    void a_failed_read_is_shown_and_keeps_the_report()
    {
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        const QStringList before = row_texts(widget<QTableWidget>(form, "report_table"), 1);
        // Dropping the table after a good read makes the next one fail, while the window still
        // holds the first report.
        folder->execute("DROP TABLE attendance");
        // A different year is asked for, so that a title changed before the read succeeded would
        // show up below.
        show_year(form, 1402);
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "خواندن گزارش انجام نشد.\n\nno such table: attendance");
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 3);
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 1), before);
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));

        // The export still writes the report shown, under its own year.
        recorder->clear();
        const QString path = output.filePath("kept.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        // The combo box now stands on 1402, so 1403 in the suggested name can only come from the
        // report that was kept.
        QCOMPARE(recorder->suggested_paths, QStringList({"گزارش_مرخصی_سالانه_1403.xlsx"}));
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(cell(first_sheet(path), "A1")["value"].toString(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));
    }

    void exports_the_report_shown()
    {
        set_entitlement(*folder, 26, 440);
        add_year_1403(*folder);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        // Choosing another year, or changing the settings, without showing changes nothing of
        // what is exported.
        select(form, 1405);
        // A newer setting of 40 days of 480 minutes is now stored; if the export read the database
        // again, the second line and the balances would differ.
        set_entitlement(*folder, 40, 480);

        const QString path = output.filePath("year.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->save_captions, QStringList({"ذخیره گزارش Excel"}));
        QCOMPARE(recorder->suggested_paths, QStringList({"گزارش_مرخصی_سالانه_1403.xlsx"}));
        QCOMPARE(recorder->save_filters, QStringList({"Excel Files (*.xlsx)"}));
        expect_one_message(*recorder, dialogs::Kind::Information, "خروجی Excel",
                           "گزارش با موفقیت در فایل Excel ذخیره شد.");

        // Read back, every row as the table showed it.
        const QJsonObject sheet = first_sheet(path);
        QCOMPARE(cell(sheet, "A1")["value"].toString(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));
        // The entitlement used for the report is written out: 440 minutes are 7:20 hours.
        QCOMPARE(cell(sheet, "A2")["value"].toString(),
                 QStringLiteral("مرخصی سالانه: 26 روز، هر روز 7:20 ساعت"));
        // Title, entitlement line and header take rows 1 to 3, and the three people rows 4 to 6.
        QCOMPARE(sheet["max_row"].toInt(), 6);
        for (int row = 0; row < 3; ++row) {
            QStringList written;
            for (const char* column : {"A", "B", "C", "D", "E", "F", "G"}) {
                // Table row 0 is sheet row 4, so the first person is read from A4 to G4.
                const QJsonValue value = cell(sheet, column + QString::number(row + 4))["value"];
                // Cells may hold numbers or texts; a number is turned into whole digits so that 26
                // compares equal to the table's "26".
                written.append(value.isDouble() ? QString::number(value.toInt())
                                                : value.toString());
            }
            // The balance carries its invisible direction marks (as the table draws it).
            written.last().remove(QRegularExpression(QStringLiteral("[\\x{2066}-\\x{2069}]")));
            // The comparison is with the table still on the screen, so the sheet and the window
            // cannot drift apart unnoticed.
            QCOMPARE(written, row_texts(widget<QTableWidget>(form, "report_table"), row));
        }
        // G5 is Reza's balance. The colour has the opaque alpha FF in front of the same C00000
        // that is_red looks for.
        QCOMPARE(cell(sheet, "G5")["color"].toString(), QStringLiteral("FFC00000"));
        // isNull is true for a null in the dump but not for a missing key, so this also shows that
        // the cell was dumped.
        QVERIFY(cell(sheet, "G4")["color"].isNull());
        QVERIFY(cell(sheet, "G6")["color"].isNull());
    }

    // With no active person a report is still shown, and exported as its titles and header.
    void an_empty_year_is_shown_and_exported()
    {
        // With everybody inactive the report has no rows, which must still count as a report
        // shown; otherwise the export would warn instead.
        folder->execute("UPDATE personnel SET is_active = 0");
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 0);
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));
        const QString path = output.filePath("empty.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        const QJsonObject sheet = first_sheet(path);
        // Only the title, the entitlement line and the header are left, so the header is the last
        // row.
        QCOMPARE(sheet["max_row"].toInt(), 3);
        QCOMPARE(cell(sheet, "G3")["value"].toString(), QStringLiteral("مانده مرخصی"));
    }

    void a_cancelled_or_failed_export_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");  // the message's text, or empty for none
        // An empty path stands for a dialog that the user cancelled; no message is expected then.
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("missing folder") << "no such folder/year.xlsx"
                                        << "ذخیره فایل Excel انجام نشد.\n\n";
    }
    void a_cancelled_or_failed_export()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        // The empty path is passed on as it is. Joined to the folder it would no longer be empty
        // and would not act as a cancel.
        const QString path = file.isEmpty() ? QString() : output.filePath(file);
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        // In both cases the user was asked once where to save.
        QCOMPARE(recorder->save_captions.size(), 1);
        if (shown.isEmpty()) {
            QVERIFY(recorder->empty());
        } else {
            QCOMPARE(recorder->messages.size(), 1);
            QCOMPARE(kind_name(recorder->last().kind), kind_name(dialogs::Kind::Critical));
            QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
            // Only the start of the message and the path in it are checked, because the reason
            // that follows is not fixed here.
            QVERIFY2(recorder->last().text.startsWith(shown) &&
                         recorder->last().text.contains(path),
                     qPrintable(recorder->last().text));
            QVERIFY(!QFile::exists(path));
        }
        // A cancelled or failed export must leave the report on the screen.
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 3);
    }

    void hostile_texts_reach_the_workbook_data() { add_hostile_text_rows(); }
    void hostile_texts_reach_the_workbook()
    {
        QFETCH(QString, text);
        // The text goes in as bound values, so quotes and other marks in it reach the database
        // unchanged.
        folder->execute("UPDATE personnel SET first_name = ?, personnel_code = ? WHERE id = 1",
                        {text, text});
        // No condition is needed: add_people stores a single position, and Ali has it.
        folder->execute("UPDATE job_positions SET position_name = ?", {text});
        AnnualLeaveReportForm form;
        show_year(form, 1403);
        const QStringList row = row_texts(widget<QTableWidget>(form, "report_table"), 0);
        // The table must show the text as it is, with the name made of first name, a space and
        // last name.
        QCOMPARE(row.mid(0, 3), QStringList({text, text + " Ahmadi", text}));
        const QString path = output.filePath("hostile.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        const QJsonObject sheet = first_sheet(path);
        // Ali is the first data row, sheet row 4. toString gives an empty text for a cell that is
        // not text, so a value turned into a number would fail here too.
        QCOMPARE(cell(sheet, "A4")["value"].toString(), text);
        QCOMPARE(cell(sheet, "B4")["value"].toString(), text + " Ahmadi");
        QCOMPARE(cell(sheet, "C4")["value"].toString(), text);
    }

    void main_window_reuses_the_window_as_left()
    {
        MainWindow main;
        QVERIFY(widget<QAction>(main, "annual_leave_report_action")->isEnabled());
        QCOMPARE(widget<QMenu>(main, "reports_menu")->actions().last(),
                 widget<QAction>(main, "annual_leave_report_action"));
        widget<QAction>(main, "annual_leave_report_action")->trigger();
        // The window is taken from the main window's own pointer after the menu action has run;
        // the cast also checks its class.
        auto* form = qobject_cast<AnnualLeaveReportForm*>(main.annual_leave_report_window.data());
        QVERIFY(form && form->isVisible());
        // The form is a child of the main window and yet a window of its own, not a panel inside
        // it.
        QCOMPARE(form->parentWidget(), &main);
        QVERIFY(form->isWindow());
        show_year(*form, 1403);
        // Choosing 1405 without showing it puts the combo box and the report in different states,
        // so the reopened window can be checked for both.
        select(*form, 1405);
        QTest::mouseClick(widget<QPushButton>(*form, "close_button"), Qt::LeftButton);
        QVERIFY(!form->isVisible());

        widget<QAction>(main, "annual_leave_report_action")->trigger();
        // The same object must come back. A newly built form would stand on the current year 1403
        // with no rows.
        QCOMPARE(main.annual_leave_report_window.data(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(widget<QComboBox>(*form, "year_combo")->currentData().toInt(), 1405);
        QCOMPARE(widget<QLabel>(*form, "report_title")->text(),
                 QStringLiteral("گزارش مرخصی سالانه - 1403"));
        QCOMPARE(widget<QTableWidget>(*form, "report_table")->rowCount(), 3);
        QVERIFY(recorder->empty());
    }
};

// Makes the main function with the QApplication that widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(AnnualLeaveReportFormTest)
#include "test_annual_leave_report_form.moc"
