/*
 * Tests the monthly attendance report from stored records to the table, the summary labels and the
 * Excel file. A test adds records for the four people that init() stores, chooses a year and
 * month, clicks the load button, and compares cell texts; export tests then read the written
 * workbook back. Choosing a month and loading it are separate steps, and several tests depend on
 * that gap: the report shown, its title and its export must stay with the month last loaded.
 * Dialogs are answered and recorded by the recorder, which needs its file name before the export
 * button is clicked.
 */
#include "calculations/app_clock.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "support/xlsx_dump.h"
#include "ui/main_window.h"
#include "ui/monthly_report_form.h"
#include "ui/named_widget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ali Ahmadi, Reza Bahrami, Sara Karimi (no position) active; Omid Zand inactive. Ids 1 to 4.
void add_people(const TestProgramFolder& folder)
{
    // Goes in first: the people below refer to this position as id 1.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا')");
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1),"
                   " ('101', 'Reza', 'Bahrami', 1, 1), ('102', 'Sara', 'Karimi', 1, NULL),"
                   " ('103', 'Omid', 'Zand', 0, 1)");
}

// A record as "date status delay early work overtime"; a status "-" is stored as null.
void add_record(const TestProgramFolder& folder, int person, const QString& record)
{
    // The fields are taken by place, so a record needs exactly one space between its six parts; a
    // double space would shift the rest along. Columns not named in the insert, such as
    // leave_minutes and night_minutes, are left to the table's defaults.
    const QStringList f = record.split(u' ');
    folder.execute("INSERT INTO attendance (personnel_id, attendance_date, status, delay_minutes,"
                   " early_leave_minutes, work_minutes, overtime_minutes)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {person, f[0], f[1] == "-" ? QVariant() : QVariant(f[1]), f[2].toInt(),
                    f[3].toInt(), f[4].toInt(), f[5].toInt()});
}

// Hourly leave on a person's record of a date.
void set_leave_minutes(const TestProgramFolder& folder, int person, const QString& date,
                       const QVariant& minutes)
{
    // An update touches nothing when the person has no record on that date, so add_record must
    // come first. The minutes are a QVariant so that a test can also write null.
    folder.execute("UPDATE attendance SET leave_minutes = ? WHERE personnel_id = ?"
                   " AND attendance_date = ?",
                   {minutes, person, date});
}

// The texts of a row up to the days of mission; the night and day-off minutes after them are
// read with calendar_texts.
QStringList calendar_texts(const QTableWidget* table, int row)
{
    // The items are used without a check, so the row must exist and be filled; row_texts is the
    // one that tolerates empty places.
    return {table->item(row, MonthlyReportUI::kNight)->text(),
            table->item(row, MonthlyReportUI::kHolidayWork)->text()};
}

// Returns 13 texts, columns 0 to 12. A cell without an item reads "(none)", which sets it apart
// from an item whose text is empty, such as the position of a person who has none.
QStringList row_texts(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < MonthlyReportUI::kNight; ++column)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : "(none)");
    return texts;
}

// Finds the entries by their data, the plain year and month numbers, not by the Persian text. It
// only moves the two combos; the report stays as it was. A year outside 1400 to 1450 would give
// index -1 and clear the choice.
void select(MonthlyReportForm& form, int year, int month)
{
    widget<QComboBox>(form, "year_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "year_combo")->findData(year));
    widget<QComboBox>(form, "month_combo")
        ->setCurrentIndex(widget<QComboBox>(form, "month_combo")->findData(month));
}

// The click is what makes the form read, so records must be stored before this is called, though
// not necessarily before the form is built.
void show_month(MonthlyReportForm& form, int year, int month)
{
    select(form, year, month);
    QTest::mouseClick(widget<QPushButton>(form, "load_button"), Qt::LeftButton);
}

// Columns 3 to 12 for someone with no records: three day counts, four sums of minutes, days of
// leave, hourly leave and days of mission. The first three columns and the night and day-off
// minutes are not part of it.
const QStringList kZeros{"0", "0", "0", "00:00", "00:00", "00:00", "00:00", "0", "00:00", "0"};

}  // namespace

class MonthlyReportFormTest : public TestFixture
{
    Q_OBJECT

public:
    // The last day of its year: one day later the form would open on Farvardin 1404 instead of
    // Esfand 1403.
    MonthlyReportFormTest() : TestFixture(QDate(2025, 3, 20))  // 30 Esfand 1403, a leap day
    {}

private:
    // One folder serves the whole run and is removed with the test object. Tests therefore use
    // different file names; the check that never.xlsx does not exist holds only while no other
    // test writes that name.
    QTemporaryDir output;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. It hides the base
    // class's init(), so that one has to be called by name, and first, because add_people writes
    // through the folder.
    void init()
    {
        TestFixture::init();
        add_people(*folder);
    }

    void opens_on_the_current_month_without_reading()
    {
        folder->execute("DROP TABLE attendance");  // a read would fail
        MonthlyReportForm form;
        QVERIFY(recorder->empty());
        QCOMPARE(form.windowTitle(), QStringLiteral("گزارش ماهانه کارکرد پرسنل"));
        QCOMPARE(form.size(), QSize(1400, 700));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);

        QComboBox* years = widget<QComboBox>(form, "year_combo");
        // 1400 to 1450 with both ends counted, so index 50 holds 1450.
        QCOMPARE(years->count(), 51);
        QCOMPARE(years->itemText(0), QStringLiteral("1400"));
        QCOMPARE(years->itemData(50).toInt(), 1450);
        QCOMPARE(years->currentData().toInt(), 1403);
        QComboBox* months = widget<QComboBox>(form, "month_combo");
        for (int i = 0; i < months->count(); ++i)
            QCOMPARE(months->itemData(i).toInt(), i + 1);
        QCOMPARE(combo_texts(months),
                 QStringList({"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر",
                              "آبان", "آذر", "دی", "بهمن", "اسفند"}));
        QCOMPARE(months->currentData().toInt(), 12);
        QVERIFY(years->minimumWidth() >= 100 && months->minimumWidth() >= 100);

        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش کارکرد پرسنل"));
        QCOMPARE(widget<QLabel>(form, "report_title")->font().pointSize(), 16);
        QVERIFY(widget<QLabel>(form, "report_title")->font().bold());
        // Before the first report these labels hold the bare value; once a month is loaded the
        // same labels carry a caption in front, as in shows_rows_totals_and_summary.
        QCOMPARE(widget<QLabel>(form, "personnel_count_label")->text(), QStringLiteral("0 نفر"));
        QCOMPARE(widget<QLabel>(form, "total_work_label")->text(), QStringLiteral("00:00"));
        QCOMPARE(widget<QLabel>(form, "total_overtime_label")->text(), QStringLiteral("00:00"));
        const QList<std::pair<QLabel*, QString>> boxes{
            {widget<QLabel>(form, "personnel_count_label"), "تعداد پرسنل"},
            {widget<QLabel>(form, "total_work_label"), "مجموع کارکرد"},
            {widget<QLabel>(form, "total_overtime_label"), "مجموع اضافه کاری"}};
        // The label has to sit directly in its group box, since the box is reached through
        // parentWidget().
        for (const auto& [label, title] : boxes) {
            auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
            QVERIFY(box);
            QCOMPARE(box->title(), title);
            QVERIFY(box->minimumHeight() >= 75);
            QCOMPARE(label->font().pointSize(), 12);
            QVERIFY(label->font().bold());
            QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
        }

        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(table->rowCount(), 0);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        // The order matters beyond the captions: other tests read cells by these positions, and
        // the workbook keeps the same order from column A to O.
        QCOMPARE(headers,
                 QStringList({"کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "روزهای حضور",
                              "روزهای غیبت", "روزهای ثبت شده", "مجموع تأخیر", "مجموع تعجیل",
                              "مجموع کارکرد", "مجموع اضافهکاری", "روزهای مرخصی", "مرخصی ساعتی",
                              "روزهای مأموریت", "مجموع شب‌کاری", "کار در روز تعطیل"}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 32);
        QVERIFY(table->horizontalHeader()->minimumHeight() >= 35);
        QVERIFY(table->horizontalHeader()->font().bold());
        QCOMPARE(table->horizontalHeader()->font().pointSize(), 10);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(widget<QPushButton>(form, "excel_button")->text(), QStringLiteral("خروجی Excel"));
        QVERIFY(widget<QPushButton>(form, "excel_button")->minimumWidth() >= 130);
        QCOMPARE(widget<QPushButton>(form, "close_button")->text(), QStringLiteral("بستن"));
        QVERIFY(widget<QPushButton>(form, "close_button")->minimumWidth() >= 100);
    }

    void a_year_outside_the_list_leaves_1400_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("month");
        QTest::newRow("1399") << QDate(2021, 1, 1) << 10;  // 12 Dey 1399
        QTest::newRow("1451") << QDate(2072, 6, 1) << 3;   // 11 Khordad 1451
    }
    // The year combo stays on its first entry when today's year is not in it, while the month
    // still follows today. So 1 January 2021, in Dey 1399, opens the form on Dey 1400.
    void a_year_outside_the_list_leaves_1400()
    {
        QFETCH(QDate, today);
        QFETCH(int, month);
        // Must be set before the form is built, because the form picks its year and month as it
        // opens.
        app_clock::set_fixed_today(today);
        MonthlyReportForm form;
        QCOMPARE(widget<QComboBox>(form, "year_combo")->currentText(), QStringLiteral("1400"));
        QCOMPARE(widget<QComboBox>(form, "month_combo")->currentData().toInt(), month);
    }

    // Ali's line for records around one month; the month is half-open, from its first day to
    // the first day of the next month, which is left out.
    void counts_a_month_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("shown");  // columns 3 to 12

        // Twenty days in a row from 20 March 2024, which is 1 Farvardin 1403, so they all fall
        // within that month of 31 days.
        QStringList twenty;
        for (int day = 0; day < 20; ++day)
            twenty.append(QDate(2024, 3, 20).addDays(day).toString("yyyy-MM-dd") +
                          " present 0 0 480 0");
        // 20 times 480 is 9600 minutes, shown as 160:00: hours run on past 24 and past two digits
        // instead of turning into days.
        QTest::newRow("20 days of 480 minutes")
            << twenty << 1403 << 1
            << QStringList(
                   {"20", "0", "20", "00:00", "00:00", "160:00", "00:00", "0", "00:00", "0"});
        // The null status adds to the recorded days (third value) but to neither presence nor
        // absence, so the recorded days can exceed the sum of the other counts.
        QTest::newRow("a record without status counts as recorded only")
            << QStringList({"2024-04-01 - 0 0 0 0"}) << 1403 << 1
            << QStringList({"0", "0", "1", "00:00", "00:00", "00:00", "00:00", "0", "00:00", "0"});
        // Work is 555 + 455 = 1010 minutes, or 16:50. The day of leave counts among the four
        // recorded days and in its own column, but not as present or absent.
        QTest::newRow("absent, leave and minutes summed")
            << QStringList({"2024-04-01 absent 0 0 0 0", "2024-04-02 leave 0 0 0 0",
                            "2024-04-03 present 15 0 555 90", "2024-04-04 present 0 40 455 0"})
            << 1403 << 1
            << QStringList({"2", "1", "4", "00:15", "00:40", "16:50", "01:30", "1", "00:00", "0"});
        // The two days outside carry 1 minute each and the two inside 60. A correct sum is 02:00;
        // letting in either neighbour would show 02:01 and a third day.
        QTest::newRow("Farvardin: first day in, next month's first day out")
            << QStringList({"2024-03-19 present 0 0 1 0", "2024-03-20 present 0 0 60 0",
                            "2024-04-19 present 0 0 60 0", "2024-04-20 present 0 0 1 0"})
            << 1403 << 1
            << QStringList({"2", "0", "2", "00:00", "00:00", "02:00", "00:00", "0", "00:00", "0"});
        // 19 February to 20 March 2025 is 30 days. Taking Esfand as 29 days long would drop the
        // record of 20 March and leave 01:00.
        QTest::newRow("leap Esfand: its 30th day in, 1 Farvardin out")
            << QStringList({"2025-02-18 present 0 0 1 0", "2025-02-19 present 0 0 60 0",
                            "2025-03-20 present 0 0 60 0", "2025-03-21 present 0 0 1 0"})
            << 1403 << 12
            << QStringList({"2", "0", "2", "00:00", "00:00", "02:00", "00:00", "0", "00:00", "0"});
        // The same date, 20 March, is outside here: in 2024 it is already 1 Farvardin 1403, and
        // Esfand 1402 ends on the 19th.
        QTest::newRow("common Esfand: 29 days")
            << QStringList({"2024-02-19 present 0 0 1 0", "2024-02-20 present 0 0 60 0",
                            "2024-03-19 present 0 0 60 0", "2024-03-20 present 0 0 1 0"})
            << 1402 << 12
            << QStringList({"2", "0", "2", "00:00", "00:00", "02:00", "00:00", "0", "00:00", "0"});
        QTest::newRow("nothing recorded") << QStringList() << 1403 << 7 << kZeros;
    }
    void counts_a_month()
    {
        QFETCH(QStringList, records);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, shown);
        for (const QString& record : records)
            add_record(*folder, 1, record);
        MonthlyReportForm form;
        show_month(form, year, month);
        QVERIFY(recorder->empty());
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        // Three active people and the total row; the inactive one has no line. People without
        // records are still listed, with zeros.
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(row_texts(table, 0), QStringList({"100", "Ali Ahmadi", "بنا"}) + shown);
        QCOMPARE(row_texts(table, 1).mid(3), kZeros);
        // Only Ali has records here, so the total row must repeat his figures. Its code and
        // position are empty texts, not missing items.
        QCOMPARE(row_texts(table, 3), QStringList({"", "جمع کل", ""}) + shown);
        QCOMPARE(widget<QLabel>(form, "personnel_count_label")->text(),
                 QStringLiteral("تعداد پرسنل: 3"));
    }

    void shows_rows_totals_and_summary()
    {
        add_record(*folder, 1, "2024-09-22 present 10 0 480 30");  // 1 Mehr 1403
        add_record(*folder, 2, "2024-09-23 present 0 20 5980 0");
        add_record(*folder, 2, "2024-09-24 absent 0 0 0 0");
        add_record(*folder, 3, "2024-10-21 present 5 0 480 40");  // 30 Mehr
        // This record must not reach the sums: with its 480 minutes the total work would be 123:40
        // instead of 115:40.
        add_record(*folder, 4, "2024-09-25 present 0 0 480 0");   // inactive
        MonthlyReportForm form;
        form.show();
        show_month(form, 1403, 7);
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(row_texts(table, 0),
                 QStringList({"100", "Ali Ahmadi", "بنا", "1", "0", "1", "00:10", "00:00", "08:00",
                              "00:30", "0", "00:00", "0"}));
        QCOMPARE(row_texts(table, 1),
                 QStringList({"101", "Reza Bahrami", "بنا", "1", "1", "2", "00:00", "00:20",
                              "99:40", "00:00", "0", "00:00", "0"}));
        QCOMPARE(row_texts(table, 2), QStringList({"102", "Sara Karimi", "", "1", "0", "1", "00:05",
                                                   "00:00", "08:00", "00:40", "0", "00:00", "0"}));
        // Each total is summed in minutes and then formatted: work is 480 + 5980 + 480 = 6940, or
        // 115:40, and overtime is 30 + 40 = 70, or 01:10.
        QCOMPARE(row_texts(table, 3), QStringList({"", "جمع کل", "", "3", "1", "4", "00:15",
                                                   "00:20", "115:40", "01:10", "0", "00:00", "0"}));

        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش کارکرد پرسنل - مهر 1403"));
        QCOMPARE(widget<QLabel>(form, "personnel_count_label")->text(),
                 QStringLiteral("تعداد پرسنل: 3"));
        QCOMPARE(widget<QLabel>(form, "total_work_label")->text(),
                 QStringLiteral("مجموع کارکرد: 115:40"));
        QCOMPARE(widget<QLabel>(form, "total_overtime_label")->text(),
                 QStringLiteral("مجموع اضافه کاری: 01:10"));

        // The first three columns hold text and must have no horizontal alignment set; the rest
        // are centred. The mask drops the vertical flags, which AlignCenter includes and this
        // check does not concern.
        for (int column = 0; column < MonthlyReportUI::kColumnCount; ++column) {
            const Qt::Alignment centred = column >= 3 ? Qt::AlignCenter : Qt::Alignment();
            QCOMPARE(Qt::Alignment(table->item(0, column)->textAlignment()) &
                         Qt::AlignHorizontal_Mask,
                     centred & Qt::AlignHorizontal_Mask);
            const QTableWidgetItem* total = table->item(3, column);
            QVERIFY(total->font().bold());
            QCOMPARE(total->font().pointSize(), 10);
            QVERIFY(!(total->flags() & Qt::ItemIsSelectable));
            QCOMPARE(Qt::Alignment(total->textAlignment()) & Qt::AlignHorizontal_Mask,
                     centred & Qt::AlignHorizontal_Mask);
        }
        // The total row is taller than the 32 pixels that the other rows take from the table's
        // default.
        QCOMPARE(table->rowHeight(3), 38);
        QCOMPARE(table->rowHeight(0), 32);
        QVERIFY(selected_rows(table).isEmpty());

        // The total row is never selected, a person's row is.
        click_row(table, 3);
        QVERIFY(selected_rows(table).isEmpty());
        // Shows that clicking does select in this table, so the empty result for the total row
        // comes from that row and not from a click that missed.
        click_row(table, 1);
        QCOMPARE(selected_rows(table), QList<int>({1}));
    }

    // A month mixing present days (some with hourly leave), an absence, days of leave and of
    // mission: the three new columns count and sum them per person and in the total row, after
    // the ten columns as they were, and the workbook holds the same.
    void shows_leave_and_missions()
    {
        // For Ali in Mehr: work is 390 + 420 + 480 = 1290 minutes, or 21:30, with the mission's
        // minutes included. The mission is a recorded day but not a present one, so he has 2
        // present days out of 6 recorded.
        add_record(*folder, 1, "2024-09-22 present 0 0 390 0");  // 1 Mehr 1403
        add_record(*folder, 1, "2024-09-23 present 0 0 420 0");
        add_record(*folder, 1, "2024-09-24 absent 0 0 0 0");
        add_record(*folder, 1, "2024-09-25 leave 0 0 0 0");
        add_record(*folder, 1, "2024-09-26 leave 0 0 0 0");
        add_record(*folder, 1, "2024-09-28 mission 0 0 480 0");
        add_record(*folder, 1, "2024-10-22 leave 0 0 0 0");  // 1 Aban: not this month
        add_record(*folder, 2, "2024-10-01 mission 0 0 480 0");
        add_record(*folder, 2, "2024-10-02 mission 0 0 480 0");
        add_record(*folder, 2, "2024-10-03 present 0 0 480 0");  // no hourly leave: null
        add_record(*folder, 3, "2024-10-05 present 0 0 60 0");
        // Hourly leave is stored on top of a present day and leaves its count and work minutes as
        // they are. Ali's 90 + 60 minutes give 02:30, and with Sara's 420 the total row reads
        // 09:30.
        set_leave_minutes(*folder, 1, "2024-09-22", 90);
        set_leave_minutes(*folder, 1, "2024-09-23", 60);
        set_leave_minutes(*folder, 3, "2024-10-05", 420);
        MonthlyReportForm form;
        show_month(form, 1403, 7);
        QVERIFY(recorder->empty());
        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        // The ten columns checked in counts_a_month are followed by the night and day-off minutes,
        // which row_texts leaves out: 3 + 10 + 2 = 15.
        QCOMPARE(table->columnCount(), 15);
        QCOMPARE(row_texts(table, 0),
                 QStringList({"100", "Ali Ahmadi", "بنا", "2", "1", "6", "00:00", "00:00", "21:30",
                              "00:00", "2", "02:30", "1"}));
        QCOMPARE(row_texts(table, 1),
                 QStringList({"101", "Reza Bahrami", "بنا", "1", "0", "3", "00:00", "00:00",
                              "24:00", "00:00", "0", "00:00", "2"}));
        QCOMPARE(row_texts(table, 2), QStringList({"102", "Sara Karimi", "", "1", "0", "1", "00:00",
                                                   "00:00", "01:00", "00:00", "0", "07:00", "0"}));
        QCOMPARE(row_texts(table, 3), QStringList({"", "جمع کل", "", "4", "1", "10", "00:00",
                                                   "00:00", "46:30", "00:00", "2", "09:30", "3"}));
        QCOMPARE(widget<QLabel>(form, "total_work_label")->text(),
                 QStringLiteral("مجموع کارکرد: 46:30"));
        for (int column = 10; column < 13; ++column) {
            QCOMPARE(Qt::Alignment(table->item(0, column)->textAlignment()) &
                         Qt::AlignHorizontal_Mask,
                     Qt::AlignHCenter);
            QVERIFY(table->item(3, column)->font().bold());
            QVERIFY(!(table->item(3, column)->flags() & Qt::ItemIsSelectable));
        }

        const QString path = output.filePath("leave.xlsx");
        // Stands for the path a user would pick in the save dialog, so it must be set before the
        // click.
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        const QJsonObject sheet = first_sheet(path);
        QCOMPARE(sheet["max_column"].toInt(), 15);
        QCOMPARE(cell(sheet, "K3")["value"].toString(), QStringLiteral("روزهای مرخصی"));
        QCOMPARE(cell(sheet, "L3")["value"].toString(), QStringLiteral("مرخصی ساعتی"));
        QCOMPARE(cell(sheet, "M3")["value"].toString(), QStringLiteral("روزهای مأموریت"));
        // The workbook's rows and total row read as the window's.
        for (int row = 0; row < 4; ++row) {
            // The sheet has its title in row 1 and its headers in row 3, so window row 0 is sheet
            // row 4 and the total row, 3, is sheet row 7. Window columns count from 0: 8 is I, 10
            // is K.
            const QStringList shown = row_texts(table, row);
            const QString line = QString::number(row + 4);
            QCOMPARE(cell(sheet, "I" + line)["value"].toString(), shown[8]);
            // Day counts are written as numbers and times as text. toInt() gives 0 for a JSON
            // string, so a count stored as text would fail wherever it is not 0, as with Ali's 2
            // days of leave.
            QCOMPARE(QString::number(cell(sheet, "K" + line)["value"].toInt()), shown[10]);
            QCOMPARE(cell(sheet, "L" + line)["value"].toString(), shown[11]);
            QCOMPARE(QString::number(cell(sheet, "M" + line)["value"].toInt()), shown[12]);
        }
        QCOMPARE(cell(sheet, "B7")["value"].toString(), QStringLiteral("جمع کل"));
        QCOMPARE(cell(sheet, "L7")["value"].toString(), QStringLiteral("09:30"));
    }

    // The night minutes and the minutes worked on days off: summed per person and in the total
    // row, and written to the workbook as the window shows them. An absence stored on a Friday
    // (the weekly rest day by the general hours) is no absence.
    void shows_night_and_day_off_minutes()
    {
        folder->execute(
            "INSERT INTO work_settings (work_start, work_end) VALUES ('08:00', '16:00')");
        add_record(*folder, 1, "2024-09-27 present 0 0 300 0");  // a Friday worked
        add_record(*folder, 1, "2024-09-28 present 0 0 600 0");  // a night pour
        add_record(*folder, 2, "2024-10-04 absent 0 0 0 0");     // a Friday
        add_record(*folder, 2, "2024-10-05 absent 0 0 0 0");
        // add_record does not write these columns, so they are filled in afterwards. Matching on
        // the date alone is enough because just one record has it.
        folder->execute("UPDATE attendance SET holiday_work_minutes = 300"
                        " WHERE attendance_date = '2024-09-27'");
        folder->execute("UPDATE attendance SET night_shift = 1, night_minutes = 480"
                        " WHERE attendance_date = '2024-09-28'");
        MonthlyReportForm form;
        show_month(form, 1403, 7);
        const QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(calendar_texts(table, 0), QStringList({"08:00", "05:00"}));
        QCOMPARE(calendar_texts(table, 1), QStringList({"00:00", "00:00"}));
        // Ali is the only one with such minutes, 480 at night and 300 on a day off, so the total
        // row repeats his 08:00 and 05:00.
        QCOMPARE(calendar_texts(table, 3), QStringList({"08:00", "05:00"}));
        // Reza has two stored absences, on Friday 4 October and Saturday 5 October 2024; only the
        // Saturday counts.
        QCOMPARE(table->item(1, MonthlyReportUI::kAbsentDays)->text(), QStringLiteral("1"));

        const QString path = output.filePath("calendar.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        const QJsonObject sheet = first_sheet(path);
        QCOMPARE(cell(sheet, "N3")["value"].toString(),
                 QStringLiteral("مجموع شب‌کاری"));
        QCOMPARE(cell(sheet, "O3")["value"].toString(), QStringLiteral("کار در روز تعطیل"));
        // N4 is Ali's own row and O7 the total row, so one check covers a person's line and the
        // other the sum.
        QCOMPARE(cell(sheet, "N4")["value"].toString(), QStringLiteral("08:00"));
        QCOMPARE(cell(sheet, "O7")["value"].toString(), QStringLiteral("05:00"));
    }

    // Records stored before hourly leave existed hold null in it: they read as no leave.
    void records_without_hourly_leave_read_as_none()
    {
        add_record(*folder, 1, "2024-09-22 present 0 0 480 0");
        // Writes null explicitly, so the test does not depend on what the table puts in the column
        // by default.
        set_leave_minutes(*folder, 1, "2024-09-22", QVariant());
        MonthlyReportForm form;
        show_month(form, 1403, 7);
        // From column 10 on: days of leave, hourly leave and days of mission. The null must read
        // as 00:00 in the person's row and must not spoil the sum in the total row.
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 0).mid(10),
                 QStringList({"0", "00:00", "0"}));
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 3).mid(10),
                 QStringList({"0", "00:00", "0"}));
    }

    void no_active_personnel_gives_the_total_row_alone()
    {
        folder->execute("UPDATE personnel SET is_active = 0");
        MonthlyReportForm form;
        show_month(form, 1403, 12);
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 1);
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 0),
                 QStringList({"", "جمع کل", ""}) + kZeros);
        QCOMPARE(widget<QLabel>(form, "personnel_count_label")->text(),
                 QStringLiteral("تعداد پرسنل: 0"));
        QVERIFY(recorder->empty());

        // A path is ready in case the form asks for one. The empty list of captions then shows
        // that the export stopped before the save dialog, and the missing file that nothing was
        // written.
        recorder->file_names = {output.filePath("never.xlsx")};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Warning, "خروجی Excel",
                           "ابتدا گزارش ماهانه را نمایش دهید.");
        QVERIFY(recorder->save_captions.isEmpty());
        QVERIFY(!QFile::exists(output.filePath("never.xlsx")));
    }

    // Same warning as for a report without people: a total row alone counts as nothing to export.
    void export_before_a_report_warns()
    {
        MonthlyReportForm form;
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        expect_one_message(*recorder, dialogs::Kind::Warning, "خروجی Excel",
                           "ابتدا گزارش ماهانه را نمایش دهید.");
        QVERIFY(recorder->save_captions.isEmpty());
    }

    void a_failed_read_is_shown_and_keeps_the_report()
    {
        add_record(*folder, 1, "2025-03-01 present 0 0 480 0");
        MonthlyReportForm form;
        show_month(form, 1403, 12);
        // Kept to show that the failed load leaves the old cells untouched, not cleared or half
        // replaced.
        const QStringList before = row_texts(widget<QTableWidget>(form, "report_table"), 0);
        folder->execute("DROP TABLE attendance");
        // The combos now stand on Bahman while the report shown is still Esfand; the title and the
        // export below must follow the report.
        show_month(form, 1403, 11);
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "خواندن گزارش انجام نشد.\n\nno such table: attendance");
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 4);
        QCOMPARE(row_texts(widget<QTableWidget>(form, "report_table"), 0), before);
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("گزارش کارکرد پرسنل - اسفند 1403"));

        // The export still writes the report shown, under its own month.
        recorder->clear();
        const QString path = output.filePath("kept.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(cell(first_sheet(path), "A1")["value"].toString(),
                 QStringLiteral("گزارش ماهانه کارکرد پرسنل - اسفند 1403"));
    }

    void exports_the_report_shown()
    {
        // 6000 minutes is a round 100:00, which tests hours of three digits, and 59 is the last
        // value before a full hour, shown as 00:59.
        add_record(*folder, 1, "2025-03-01 present 0 0 6000 59");
        MonthlyReportForm form;
        show_month(form, 1403, 12);
        // Choosing another month without showing it changes nothing of what is exported.
        select(form, 1404, 2);

        const QString path = output.filePath("month.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->save_captions, QStringList({"ذخیره گزارش Excel"}));
        // The suggested name takes its month from the report loaded, Esfand 1403, although the
        // combos have moved on to Ordibehesht 1404.
        QCOMPARE(recorder->suggested_paths, QStringList({"گزارش_کارکرد_ماهانه_اسفند_1403.xlsx"}));
        QCOMPARE(recorder->save_filters, QStringList({"Excel Files (*.xlsx)"}));
        expect_one_message(*recorder, dialogs::Kind::Information, "خروجی Excel",
                           "گزارش با موفقیت در فایل Excel ذخیره شد.");

        const QJsonObject sheet = first_sheet(path);
        QCOMPARE(cell(sheet, "A1")["value"].toString(),
                 QStringLiteral("گزارش ماهانه کارکرد پرسنل - اسفند 1403"));
        QCOMPARE(cell(sheet, "A4")["value"].toString(), QStringLiteral("100"));
        QCOMPARE(cell(sheet, "B4")["value"].toString(), QStringLiteral("Ali Ahmadi"));
        QCOMPARE(cell(sheet, "I4")["value"].toString(), QStringLiteral("100:00"));
        QCOMPARE(cell(sheet, "J4")["value"].toString(), QStringLiteral("00:59"));
        // Row 6 is Sara, who has no position: the cell must be truly empty, not a cell holding an
        // empty text.
        QVERIFY(cell(sheet, "C6")["value"].isNull());
        QCOMPARE(cell(sheet, "B7")["value"].toString(), QStringLiteral("جمع کل"));
        // The recorded days of the total row, read as a number: one record in the whole month.
        QCOMPARE(cell(sheet, "F7")["value"].toInt(), 1);
    }

    void a_cancelled_or_failed_export_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");  // the message's text, or empty for none
        // An empty path is what the form gets when the save dialog is cancelled; it must then end
        // without a message.
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("missing folder") << "no such folder/month.xlsx"
                                        << "ذخیره فایل Excel انجام نشد.\n\n";
    }
    void a_cancelled_or_failed_export()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        MonthlyReportForm form;
        show_month(form, 1403, 12);
        // filePath() would turn an empty name into the path of the folder itself, so the cancelled
        // case passes an empty string instead.
        const QString path = file.isEmpty() ? QString() : output.filePath(file);
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->save_captions.size(), 1);
        if (shown.isEmpty()) {
            QVERIFY(recorder->empty());
        } else {
            QCOMPARE(recorder->messages.size(), 1);
            QCOMPARE(kind_name(recorder->last().kind), kind_name(dialogs::Kind::Critical));
            QCOMPARE(recorder->last().title, QStringLiteral("خطا"));
            // Only the start of the message and the path are fixed; the reason in between comes
            // from the failed write, so it is not compared word for word.
            QVERIFY2(recorder->last().text.startsWith(shown) &&
                         recorder->last().text.contains(path),
                     qPrintable(recorder->last().text));
            QVERIFY(!QFile::exists(path));
        }
        // The report stays on screen in both cases, so the export can be tried again.
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 4);
    }

    // The shared helper supplies the rows; the test reads from each a single column named "text".
    void hostile_texts_reach_the_workbook_data() { add_hostile_text_rows(); }
    void hostile_texts_reach_the_workbook()
    {
        QFETCH(QString, text);
        // The text is bound as a parameter, so quotes in it cannot break the statement and it is
        // stored exactly as given. It goes into the code, the first name and, below, the position.
        folder->execute("UPDATE personnel SET first_name = ?, personnel_code = ? WHERE id = 1",
                        {text, text});
        folder->execute("UPDATE job_positions SET position_name = ?", {text});
        MonthlyReportForm form;
        show_month(form, 1403, 12);
        const QStringList row = row_texts(widget<QTableWidget>(form, "report_table"), 0);
        // Checked in the window before the export, so a later mismatch points at the workbook and
        // not at the reading. The name is the first and last name joined by a space.
        QCOMPARE(row.mid(0, 3), QStringList({text, text + " Ahmadi", text}));
        const QString path = output.filePath("hostile.xlsx");
        recorder->file_names = {path};
        QTest::mouseClick(widget<QPushButton>(form, "excel_button"), Qt::LeftButton);
        QCOMPARE(recorder->last().kind, dialogs::Kind::Information);
        const QJsonObject sheet = first_sheet(path);
        // The three texts must come back from the file character for character, not escaped, cut
        // or turned into another type.
        QCOMPARE(cell(sheet, "A4")["value"].toString(), text);
        QCOMPARE(cell(sheet, "B4")["value"].toString(), text + " Ahmadi");
        QCOMPARE(cell(sheet, "C4")["value"].toString(), text);
    }

    void main_window_reuses_the_window_as_left()
    {
        MainWindow main;
        QVERIFY(widget<QPushButton>(main, "monthly_report_button")->isEnabled());
        QVERIFY(widget<QAction>(main, "monthly_report_action")->isEnabled());
        widget<QAction>(main, "monthly_report_action")->trigger();
        // Kept for later: the second opening must return this very object.
        auto* form = qobject_cast<MonthlyReportForm*>(main.monthly_report_window.data());
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->parentWidget(), &main);
        // The main window is its parent, yet it is a window of its own and not a widget embedded
        // in the main one.
        QVERIFY(form->isWindow());
        show_month(*form, 1403, 1);
        // Moved without loading, so the combos and the report disagree on purpose: 1405 in the
        // combo, Farvardin 1403 in the title. Both must still be there after reopening.
        select(*form, 1405, 5);
        QTest::mouseClick(widget<QPushButton>(*form, "close_button"), Qt::LeftButton);
        QVERIFY(!form->isVisible());

        QTest::mouseClick(widget<QPushButton>(main, "monthly_report_button"), Qt::LeftButton);
        // Opened by the menu action the first time and by the button now: both lead to one window.
        // Closing has to hide it; deleting it on close or building a new one would lose the report
        // and fail here.
        QCOMPARE(main.monthly_report_window.data(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(widget<QComboBox>(*form, "year_combo")->currentData().toInt(), 1405);
        QCOMPARE(widget<QLabel>(*form, "report_title")->text(),
                 QStringLiteral("گزارش کارکرد پرسنل - فروردین 1403"));
        QCOMPARE(widget<QTableWidget>(*form, "report_table")->rowCount(), 4);
        QVERIFY(recorder->empty());
    }
};

QTEST_MAIN(MonthlyReportFormTest)
#include "test_monthly_report_form.moc"
