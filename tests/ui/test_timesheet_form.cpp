/*
 * Tests the monthly timesheet window from the outside, against a database filled anew before every
 * test. init stores people and days, load picks a person, year and month and presses the button,
 * and table_lines, totals and heading read back what the window then shows. Exports and prints are
 * written to temporary folders and read again as workbook cells or PDF text, to be compared with
 * the same figures. Dialogs are answered by the fixture's recorder, or by a recorder a test builds
 * itself, and expected messages are checked there. Dates are stored as Gregorian ISO texts while
 * the window speaks Jalali, so many expectations rest on where the Jalali month and year begin.
 */
#include "calculations/app_clock.h"
#include "database/connection.h"
#include "support/dialog_recorder.h"
#include "support/fixture.h"
#include "support/hostile_texts.h"
#include "support/program_folder.h"
#include "support/widget_actions.h"
#include "support/xlsx_dump.h"
#include "ui/main_window.h"
#include "ui/named_widget.h"
#include "ui/timesheet_form.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Lines = QList<QStringList>;

// The item texts of the person list, which choose looks up literally: name, " - " and position.
// Sara has no position, so her text ends with the family name.
const QString kAli = QStringLiteral("Ali Ahmadi - بنا");
const QString kHadi = QStringLiteral("Hadi Jafari - جوشکار");
const QString kSara = QStringLiteral("Sara Karimi");
// The text with which printing and both exports refuse while no day is shown.
const QString kShowFirst = QStringLiteral("ابتدا تایمشیت را نمایش دهید.");

// Stores one attendance row; the values are bound by position, so the list must keep the order of
// the columns in the statement. A null QVariant is stored as NULL, which differs from 0 or an
// empty text. Hourly leave, night and holiday minutes are not set here; tests that need them
// update the row afterwards.
void add_day(const TestProgramFolder& folder, int person, const QString& date,
             const QVariant& status, const QVariant& check_in, const QVariant& check_out,
             const QVariant& work, const QVariant& delay, const QVariant& early,
             const QVariant& overtime, const QVariant& note)
{
    folder.execute(
        "INSERT INTO attendance (personnel_id, attendance_date, status, check_in, check_out,"
        " work_minutes, delay_minutes, early_leave_minutes, overtime_minutes, note)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {person, date, status, check_in, check_out, work, delay, early, overtime, note});
}

// Persons 1 to 4: Ali (بنا), Sara (no position), Nima (inactive), Hadi (جوشکار). Ali has seven
// days in Farvardin 1403 (2024-03-20 to 2024-04-19) and one day on each side of it; Hadi has
// every day of that month.
void add_people(const TestProgramFolder& folder)
{
    // Positions go in first because the personnel rows name them by id: 1 and 2 are the ids the
    // empty table hands out in this order. In the same way the add_day calls below rely on Ali
    // being person 1 and Hadi person 4.
    folder.execute("INSERT INTO job_positions (position_name) VALUES ('بنا'), ('جوشکار')");
    // The code 0102 keeps its leading zero only if it is treated as text all the way to the
    // window; the heading of Sara is checked for that.
    folder.execute("INSERT INTO personnel (personnel_code, first_name, last_name, is_active,"
                   " job_position_id) VALUES ('100', 'Ali', 'Ahmadi', 1, 1),"
                   " ('0102', 'Sara', 'Karimi', 1, NULL), ('104', 'Nima', 'Rostami', 0, 2),"
                   " ('103', 'Hadi', 'Jafari', 1, 2)");
    const QVariant null;
    // The day before the month begins. With 2024-04-20 below it frames the month, so a range one
    // day too wide at either end would show eight rows instead of seven.
    add_day(folder, 1, "2024-03-19", "present", "08:00", "16:00", 480, 0, 0, 0, "");
    add_day(folder, 1, "2024-03-20", "present", "08:00", "16:30", 510, 0, 0, 30, "");
    add_day(folder, 1, "2024-03-21", "absent", null, null, 0, 0, 0, 0, "بیمار");
    add_day(folder, 1, "2024-03-22", "leave", null, null, 0, 0, 0, 0, null);
    add_day(folder, 1, "2024-03-23", "mission", "07:00", "15:00", 480, 0, 0, 0, "");
    // A status the window has no Persian text for; it is expected to appear as stored.
    add_day(folder, 1, "2024-03-24", "sick", null, null, 0, 0, 0, 0, "");
    // A row with nothing but its person and date: the texts must come out empty and the minutes as
    // 00:00.
    add_day(folder, 1, "2024-03-25", null, null, null, null, null, null, null, null);
    // The stored 5010 minutes deliberately disagree with the 6:30 between the two times. The
    // window shows 83:30, which proves that it formats the stored minutes instead of working them
    // out, and that hours run on past 24.
    add_day(folder, 1, "2024-04-19", "present", "09:15", "15:45", 5010, 75, 15, 0, "");
    add_day(folder, 1, "2024-04-20", "present", "08:00", "16:00", 480, 0, 0, 0, "");
    // Day offsets 0 to 30 give 2024-03-20 to 2024-04-19. At 480 minutes a day the month adds up to
    // 31 × 8 = 248 hours, the total sought in the printed pages.
    for (int day = 0; day < 31; ++day)
        add_day(folder, 4, QDate(2024, 3, 20).addDays(day).toString(Qt::ISODate), "present",
                "08:00", "16:00", 480, 0, 0, 0, "");
}

void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    // Names the missing text on failure. The macro returns from this helper alone, so a load with
    // a wrong text still goes on to its later steps and may report further failures.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

void click(QPushButton* button)
{
    // A mouse click instead of a direct call of the slot, so that a disabled or unconnected button
    // shows up as a failure.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Goes the way of a user: the three choices have no effect on the report until the button is
// pressed. The texts must match the list items exactly, the person's with its position.
void load(TimesheetForm& form, const QString& person, const QString& year, const QString& month)
{
    choose(widget<QComboBox>(form, "personnel_combo"), person);
    choose(widget<QComboBox>(form, "year_combo"), year);
    choose(widget<QComboBox>(form, "month_combo"), month);
    click(widget<QPushButton>(form, "load_button"));
}

// Relies on an item in every cell, also where the text is empty: item() returns null for a cell
// without one, and the text is read without a check.
Lines table_lines(const TimesheetForm& form)
{
    Lines lines;
    for (int row = 0; row < widget<QTableWidget>(form, "report_table")->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < widget<QTableWidget>(form, "report_table")->columnCount();
             ++column)
            texts.append(widget<QTableWidget>(form, "report_table")->item(row, column)->text());
        lines.append(texts);
    }
    return lines;
}

// The order is fixed, as the tests compare by position: present, absent and leave days, then work,
// delay, early leave and overtime, then missions and the leave balance. The night and holiday work
// totals are not among them; days_off_and_night_work reads their labels directly.
QStringList totals(const TimesheetForm& form)
{
    return {widget<QLabel>(form, "present_days_label")->text(),
            widget<QLabel>(form, "absent_days_label")->text(),
            widget<QLabel>(form, "leave_days_label")->text(),
            widget<QLabel>(form, "total_work_label")->text(),
            widget<QLabel>(form, "total_delay_label")->text(),
            widget<QLabel>(form, "total_early_label")->text(),
            widget<QLabel>(form, "total_overtime_label")->text(),
            widget<QLabel>(form, "mission_days_label")->text(),
            widget<QLabel>(form, "leave_balance_label")->text()};
}

// Hourly leave on a person's stored day.
void set_leave_minutes(const TestProgramFolder& folder, int person, const QString& date,
                       const QVariant& minutes)
{
    // Changes a row that is already there. For a person and date without a row it updates nothing
    // and reports nothing, so add_day has to come first.
    folder.execute(
        "UPDATE attendance SET leave_minutes = ? WHERE personnel_id = ? AND attendance_date = ?",
        {minutes, person, date});
}

// Whether a widget is drawn with a clearly red pixel (its text).
bool drawn_in_red(QWidget* widget)
{
    // grab paints the widget into a pixmap, so what is judged is the colour that really reaches
    // the screen, whichever way the window sets it.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Limits instead of one exact red, because smoothed letter edges mix with the
            // background. Black, grey and white cannot pass, as their three channels are equal.
            if (color.red() > 150 && color.green() < 90 && color.blue() < 90)
                return true;
        }
    return false;
}

// Name, position and code, in this order. Before the first load each of them shows a dash.
QStringList heading(const TimesheetForm& form)
{
    return {widget<QLabel>(form, "personnel_name_label")->text(),
            widget<QLabel>(form, "position_label")->text(),
            widget<QLabel>(form, "personnel_code_label")->text()};
}

// Accepts print dialogs as a user who prints to a PDF file.
class PrintToFile : public DialogRecorder
{
public:
    // Where the PDF goes; a test must set it before it presses the print button.
    QString path;
    int resolution = 0;

    bool accept_print_dialog(QPrinter* printer, QWidget*) override
    {
        // Noted before anything is changed, so it is the resolution with which the form handed the
        // printer over.
        resolution = printer->resolution();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return true;
    }
};

// Where a text first stands on a page of a PDF file; a null rectangle when it is not there.
QRectF place_of(QPdfDocument& pdf, int page, const QString& text)
{
    // The position in the page's text serves as index for the selection, whose rectangle is in
    // points with y growing downwards. "Above" is therefore written as bottom() < top() in the
    // tests. Only the first occurrence counts, so a text that stands on the page more than once
    // needs care.
    const int index = pdf.getAllText(page).text().indexOf(text);
    return index < 0 ? QRectF()
                     : pdf.getSelectionAtIndex(page, index, int(text.size())).boundingRectangle();
}

}  // namespace

class TimesheetFormTest : public TestFixture
{
    Q_OBJECT

public:
    // The fixed day decides which year and month the window preselects, and keeps that independent
    // of the day the tests run.
    TimesheetFormTest() : TestFixture(QDate(2024, 4, 1))  // 1403/01/13
    {}

private Q_SLOTS:
    void init()
    {
        // The base init must come first: add_people writes into the folder it provides.
        TestFixture::init();
        add_people(*folder);
    }

    void window_before_the_first_load()
    {
        TimesheetForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("تایمشیت ماهانه پرسنل"));
        QCOMPARE(form.size(), QSize(1450, 750));
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);

        // Active persons only, by family name, each with the position after " - " when it has one.
        QCOMPARE(combo_texts(widget<QComboBox>(form, "personnel_combo")),
                 (QStringList{kAli, kHadi, kSara}));
        // Hadi is second in the list but has the id 4. The item data must carry the id, as a
        // position in the list would lead to another person.
        QCOMPARE(widget<QComboBox>(form, "personnel_combo")->itemData(1).toLongLong(), 4);
        // 1400 to 1450 with both ends, hence 51 entries and 1450 at index 50.
        QCOMPARE(widget<QComboBox>(form, "year_combo")->count(), 51);
        QCOMPARE(widget<QComboBox>(form, "year_combo")->itemText(0), QStringLiteral("1400"));
        QCOMPARE(widget<QComboBox>(form, "year_combo")->itemData(50).toInt(), 1450);
        QCOMPARE(combo_texts(widget<QComboBox>(form, "month_combo")),
                 (QStringList{"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور", "مهر",
                              "آبان", "آذر", "دی", "بهمن", "اسفند"}));
        QCOMPARE(widget<QComboBox>(form, "month_combo")->itemData(11).toInt(), 12);
        // Today's year and month are chosen.
        QCOMPARE(widget<QComboBox>(form, "year_combo")->currentText(), QStringLiteral("1403"));
        QCOMPARE(widget<QComboBox>(form, "month_combo")->currentText(), QStringLiteral("فروردین"));

        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("تایمشیت ماهانه پرسنل"));
        QVERIFY(widget<QLabel>(form, "report_title")->font().bold());
        QCOMPARE(widget<QLabel>(form, "report_title")->font().pointSize(), 16);
        QCOMPARE(heading(form), (QStringList{"-", "-", "-"}));
        // Before the first load the day counts and the balance show 00:00 like the sums of
        // minutes. A loaded month without days looks different: its counts are "0" and its balance
        // is in days.
        QCOMPARE(totals(form), QStringList(9, "00:00"));
        QVERIFY(widget<QLabel>(form, "total_work_label")->font().bold());
        QCOMPARE(widget<QLabel>(form, "total_work_label")->font().pointSize(), 11);

        QTableWidget* table = widget<QTableWidget>(form, "report_table");
        QCOMPARE(table->rowCount(), 0);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers.append(table->horizontalHeaderItem(column)->text());
        QCOMPARE(headers, (QStringList{"تاریخ", "روز هفته", "نوع روز", "وضعیت", "ساعت ورود",
                                       "ساعت خروج", "کارکرد", "تأخیر", "تعجیل", "اضافهکاری",
                                       "شب‌کاری", "کار در روز تعطیل", "مرخصی", "توضیحات"}));
        // The report is for reading: no cell can be edited, and a click selects the whole line.
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 32);
        QVERIFY(table->horizontalHeader()->minimumHeight() >= 35);
        QVERIFY(table->horizontalHeader()->font().bold());
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(10), QHeaderView::Stretch);

        QCOMPARE(widget<QPushButton>(form, "load_button")->text(), QStringLiteral("نمایش تایمشیت"));
        QCOMPARE(widget<QPushButton>(form, "print_button")->text(), QStringLiteral("چاپ"));
        QCOMPARE(widget<QPushButton>(form, "pdf_button")->text(), QStringLiteral("خروجی PDF"));
        QCOMPARE(widget<QPushButton>(form, "excel_button")->text(), QStringLiteral("خروجی Excel"));
        QCOMPARE(widget<QPushButton>(form, "close_button")->text(), QStringLiteral("بستن"));
        QVERIFY(widget<QPushButton>(form, "excel_button")->minimumWidth() >= 110 &&
                widget<QPushButton>(form, "close_button")->minimumWidth() >= 100);
    }

    // 2025-03-20 is 30 Esfand 1403, a day that exists in leap years alone; a conversion that
    // missed it would land in 1404. For 1399 and 1451, just outside the list at either end, the
    // year stays on the first entry while the month still follows the calendar.
    void current_year_outside_the_list_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("leap Esfand 1403") << QDate(2025, 3, 20) << "1403"
                                          << "اسفند";
        QTest::newRow("1399 keeps 1400") << QDate(2020, 6, 1) << "1400"
                                         << "خرداد";
        QTest::newRow("1451 keeps 1400") << QDate(2072, 7, 1) << "1400"
                                         << "تیر";
    }
    void current_year_outside_the_list()
    {
        QFETCH(QDate, today);
        QFETCH(QString, year);
        QFETCH(QString, month);
        // Replaces the day given by the fixture. It must happen before the form is built, since
        // the choices are preselected then.
        app_clock::set_fixed_today(today);
        TimesheetForm form;
        QCOMPARE(widget<QComboBox>(form, "year_combo")->currentText(), year);
        QCOMPARE(widget<QComboBox>(form, "month_combo")->currentText(), month);
    }

    // Every stored day of the month and no other, with its date, weekday and status texts; the
    // totals count present, absent and leave days and add up everybody's minutes.
    void a_month_of_days()
    {
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        QVERIFY(recorder->empty());
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("تایمشیت ماهانه - فروردین 1403"));
        QCOMPARE(heading(form), (QStringList{"Ali Ahmadi", "بنا", "100"}));
        QCOMPARE(table_lines(form),
                 (Lines{{"1403/01/01", "چهارشنبه", "", "حاضر", "08:00", "16:30", "08:30", "00:00",
                         "00:00", "00:30", "00:00", "00:00", "", ""},
                        {"1403/01/02", "پنجشنبه", "", "غایب", "", "", "00:00", "00:00", "00:00",
                         "00:00", "00:00", "00:00", "", "بیمار"},
                        {"1403/01/03", "جمعه", "", "مرخصی", "", "", "00:00", "00:00", "00:00",
                         "00:00", "00:00", "00:00", "مرخصی", ""},
                        {"1403/01/04", "شنبه", "", "مأموریت", "07:00", "15:00", "08:00", "00:00",
                         "00:00", "00:00", "00:00", "00:00", "", ""},
                        {"1403/01/05", "یکشنبه", "", "sick", "", "", "00:00", "00:00", "00:00",
                         "00:00", "00:00", "00:00", "", ""},
                        {"1403/01/06", "دوشنبه", "", "", "", "", "00:00", "00:00", "00:00", "00:00",
                         "00:00", "00:00", "", ""},
                        {"1403/01/31", "جمعه", "", "حاضر", "09:15", "15:45", "83:30", "01:15",
                         "00:15", "00:00", "00:00", "00:00", "", ""}}));
        // 510 + 480 (the mission) + 5010 minutes make 100 hours. The year 1403 has one day of
        // leave so far, of the 26 days of 440 minutes that apply while no settings are stored.
        QCOMPARE(totals(form), (QStringList{"2", "1", "1", "100:00", "01:15", "00:15", "00:30", "1",
                                            "25 روز و 0:00"}));
        // Seven of Ali's nine stored days; the two neighbours of the month are left out.
        QCOMPARE(form.current_sheet.days.size(), 7);
        // The load must have closed its database connection again, although the form lives on.
        QCOMPARE(connection::open_connection_count(), 0);
        for (int column = 0; column < TimesheetUI::kColumnCount; ++column)
            QCOMPARE(widget<QTableWidget>(form, "report_table")->item(0, column)->textAlignment(),
                     int(Qt::AlignCenter));

        // What the exports receive is what the window shows.
        const TimesheetSummary summary = form.get_summary();
        QCOMPARE(summary.value("work"), QStringLiteral("100:00"));
        QCOMPARE(summary.value("present"), QStringLiteral("2"));
        QCOMPARE(form.get_table_rows(), table_lines(form));

        // Changing the choice alone changes nothing shown.
        choose(widget<QComboBox>(form, "personnel_combo"), kSara);
        // Sara is chosen but not loaded, so the heading and the rows must still belong to Ali.
        QCOMPARE(heading(form).first(), QStringLiteral("Ali Ahmadi"));
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 7);
    }

    // Hourly leave on present days shows in the leave column as hours and minutes, a day of
    // leave as "مرخصی", nothing on other days; missions are counted; the balance takes every
    // leave of the month's Jalali year (before and after the month too), and nothing of the
    // years beside it, against the stored settings.
    void leave_missions_and_the_years_balance()
    {
        // Two present days receive hourly leave, 90 and 135 minutes, which the column is to show
        // as 1:30 and 2:15. A third one, of 30 minutes in Mehr, lies outside the month and affects
        // the balance alone.
        set_leave_minutes(*folder, 1, "2024-03-20", 90);   // 1 Farvardin 1403, present
        set_leave_minutes(*folder, 1, "2024-04-19", 135);  // 31 Farvardin, present
        // Turns the day before the new year into leave. Together with 1 Farvardin 1404 below it
        // checks both edges of the year: neither may lower the balance of 1403.
        folder->execute("UPDATE attendance SET status = 'leave' WHERE personnel_id = 1"
                        " AND attendance_date = '2024-03-19'");  // 29 Esfand 1402
        add_day(*folder, 1, "2024-10-01", "leave", QVariant(), QVariant(), 0, 0, 0, 0, "");  // Mehr
        add_day(*folder, 1, "2024-10-02", "present", "08:00", "16:00", 480, 0, 0, 0, "");
        set_leave_minutes(*folder, 1, "2024-10-02", 30);
        // The last day of the leap year 1403, which still has to count.
        add_day(*folder, 1, "2025-03-20", "leave", QVariant(), QVariant(), 0, 0, 0, 0,
                "");  // 30 Esfand 1403
        add_day(*folder, 1, "2025-03-21", "leave", QVariant(), QVariant(), 0, 0, 0, 0,
                "");  // 1 Farvardin 1404
        // A second mission brings the month to eight rows and the work total from 100:00 to
        // 108:00.
        add_day(*folder, 1, "2024-03-26", "mission", "07:00", "15:00", 480, 0, 0, 0, "");
        folder->execute("INSERT INTO work_settings (work_start, work_end, annual_leave_days,"
                        " leave_day_minutes) VALUES ('08:00', '16:00', 24, 480)");

        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        QVERIFY(recorder->empty());
        QStringList leave_column;
        for (const QStringList& line : table_lines(form))
            leave_column.append(line[TimesheetUI::kLeave]);
        QCOMPARE(leave_column, (QStringList{"1:30", "", "مرخصی", "", "", "", "", "2:15"}));
        // Three days of leave in 1403 (3 Farvardin, 10 Mehr, 30 Esfand; not 29 Esfand 1402 nor
        // 1 Farvardin 1404) and 90 + 135 + 30 minutes of hourly leave: (24 − 3) × 480 − 255.
        QCOMPARE(totals(form), (QStringList{"2", "1", "1", "108:00", "01:15", "00:15", "00:30", "2",
                                            "20 روز و 3:45"}));
        QVERIFY(!drawn_in_red(widget<QLabel>(form, "leave_balance_label")));
        const TimesheetSummary summary = form.get_summary();
        QCOMPARE(summary.value("mission"), QStringLiteral("2"));
        QCOMPARE(summary.value("balance"), QStringLiteral("20 روز و 3:45"));
        // The nine figures of totals() and the two for night and holiday work.
        QCOMPARE(summary.keys().size(), 11);

        // The workbook and the PDF hold what the window shows.
        QTemporaryDir dir;
        // The recorder answers the save dialog with this path; a separate one follows for the PDF.
        recorder->file_names = {dir.filePath("leave.xlsx")};
        click(widget<QPushButton>(form, "excel_button"));
        const QJsonObject sheet = first_sheet(dir.filePath("leave.xlsx"));
        // In the workbook the first day stands in row 10, and the columns follow the table, so M
        // is the leave column. M12 is the third day and M17 the eighth. Row 7 holds the totals,
        // with the missions in J and the balance in K.
        QCOMPARE(cell(sheet, "M10")["value"].toString(), QStringLiteral("1:30"));
        QCOMPARE(cell(sheet, "M12")["value"].toString(), QStringLiteral("مرخصی"));
        QCOMPARE(cell(sheet, "M17")["value"].toString(), QStringLiteral("2:15"));
        QCOMPARE(cell(sheet, "J7")["value"].toString(), QStringLiteral("2"));
        QCOMPARE(cell(sheet, "K7")["value"].toString(), QStringLiteral("20 روز و 3:45"));
        recorder->file_names = {dir.filePath("leave.pdf")};
        click(widget<QPushButton>(form, "pdf_button"));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("leave.pdf")), QPdfDocument::Error::None);
        const QString text = pdf.getAllText(0).text();
        // The numbers alone are sought, not the Persian words around them, whose order in
        // extracted text is less certain.
        for (const char* expected : {"1:30", "2:15", "3:45", "108:00"})
            QVERIFY2(text.contains(expected), expected);
    }

    // The working calendar on each line: the kind of a day off beside its weekday, the night and
    // day-off minutes in their columns and totals; an absence on a holiday is no absence.
    void days_off_and_night_work()
    {
        folder->execute(
            "INSERT INTO work_settings (work_start, work_end) VALUES ('08:00', '16:00')");
        // Makes a Thursday on which Ali is stored as absent an official holiday. The other days
        // off in the month are Fridays and need no entry.
        folder->execute("INSERT INTO official_holidays (holiday_date, name, kind)"
                        " VALUES ('2024-03-21', 'عید نوروز', 'national')");  // 2 Farvardin 1403
        // 120 and 390 minutes are to appear as 02:00 and 06:30. They are stored values again, so
        // the test covers showing and adding them up, not working them out.
        folder->execute("UPDATE attendance SET night_shift = 1, night_minutes = 120,"
                        " holiday_work_minutes = 390 WHERE personnel_id = 1"
                        " AND attendance_date = '2024-04-19'");  // 31 Farvardin, a Friday
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        QStringList kinds;
        for (const QStringList& line : table_lines(form))
            kinds.append(line[TimesheetUI::kDayKind]);
        // The second day is off by the holiday table, the third and the last by being Fridays. The
        // two kinds have texts of their own.
        QCOMPARE(kinds, (QStringList{"", "تعطیل رسمی", "تعطیل هفتگی", "", "", "", "تعطیل هفتگی"}));
        const QStringList friday = table_lines(form).last();
        QCOMPARE(friday[TimesheetUI::kNight], QStringLiteral("02:00"));
        QCOMPARE(friday[TimesheetUI::kHolidayWork], QStringLiteral("06:30"));
        // The absence of 2 Farvardin falls on a holiday.
        QCOMPARE(widget<QLabel>(form, "absent_days_label")->text(), QStringLiteral("0"));
        QCOMPARE(widget<QLabel>(form, "total_night_label")->text(), QStringLiteral("02:00"));
        QCOMPARE(widget<QLabel>(form, "total_holiday_work_label")->text(), QStringLiteral("06:30"));

        QTemporaryDir dir;
        recorder->file_names = {dir.filePath("calendar.xlsx")};
        click(widget<QPushButton>(form, "excel_button"));
        const QJsonObject sheet = first_sheet(dir.filePath("calendar.xlsx"));
        // C11 is the kind of the second day, K16 the night work of the seventh. H7 and I7 are the
        // totals of the night and holiday work.
        QCOMPARE(cell(sheet, "C11")["value"].toString(), QStringLiteral("تعطیل رسمی"));
        QCOMPARE(cell(sheet, "K16")["value"].toString(), QStringLiteral("02:00"));
        QCOMPARE(cell(sheet, "H7")["value"].toString(), QStringLiteral("02:00"));
        QCOMPARE(cell(sheet, "I7")["value"].toString(), QStringLiteral("06:30"));
        recorder->file_names = {dir.filePath("calendar.pdf")};
        click(widget<QPushButton>(form, "pdf_button"));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("calendar.pdf")), QPdfDocument::Error::None);
        const QString text = pdf.getAllText(0).text();
        for (const char* expected : {"02:00", "06:30"})
            QVERIFY2(text.count(QString::fromLatin1(expected)) >= 2, expected);  // line and total
    }

    // The leave column shows hourly leave of present days only.
    void hourly_leave_of_present_days_only()
    {
        // The stored minutes stay in the database for the absence and the mission, yet their cells
        // must be empty. The 0 on a present day also gives an empty cell and not 0:00. The day of
        // leave keeps its word.
        set_leave_minutes(*folder, 1, "2024-03-21", 60);  // absent
        set_leave_minutes(*folder, 1, "2024-03-23", 60);  // mission
        set_leave_minutes(*folder, 1, "2024-04-19", 0);   // present, none
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        QStringList leave_column;
        for (const QStringList& line : table_lines(form))
            leave_column.append(line[TimesheetUI::kLeave]);
        QCOMPARE(leave_column, (QStringList{"", "", "مرخصی", "", "", "", ""}));
    }

    // More leave than the year allows: a negative balance, in red; the next year starts again.
    void an_overdrawn_year_shows_red()
    {
        set_leave_minutes(*folder, 1, "2024-03-20", 30);
        // The second day of leave in 1403, after 3 Farvardin; the settings below allow a single
        // one.
        add_day(*folder, 1, "2024-10-01", "leave", QVariant(), QVariant(), 0, 0, 0, 0, "");
        folder->execute("INSERT INTO work_settings (work_start, work_end, annual_leave_days,"
                        " leave_day_minutes) VALUES ('08:00', '16:00', 1, 440)");
        TimesheetForm form;
        form.show();
        load(form, kAli, "1403", "فروردین");
        // (1 − 2) × 440 − 30 minutes.
        QCOMPARE(widget<QLabel>(form, "leave_balance_label")->text(),
                 QStringLiteral("-1 روز و 0:30"));
        QVERIFY(drawn_in_red(widget<QLabel>(form, "leave_balance_label")));
        // The control for the colour test: an ordinary total in the same window must not count as
        // red.
        QVERIFY(!drawn_in_red(widget<QLabel>(form, "total_work_label")));

        // Loaded into the same window, so the red of the overdrawn year has to be taken back. 1404
        // has no leave, which leaves the whole entitlement of one day.
        load(form, kAli, "1404", "فروردین");
        QCOMPARE(widget<QLabel>(form, "leave_balance_label")->text(),
                 QStringLiteral("1 روز و 0:00"));
        QVERIFY(!drawn_in_red(widget<QLabel>(form, "leave_balance_label")));
    }

    // Records stored before hourly leave existed (null) and settings stored as null read as no
    // leave and the default entitlement.
    void old_records_and_settings_without_leave()
    {
        set_leave_minutes(*folder, 1, "2024-03-20", QVariant());
        folder->execute("INSERT INTO work_settings (work_start, work_end, annual_leave_days,"
                        " leave_day_minutes) VALUES ('08:00', '16:00', NULL, NULL)");
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        QCOMPARE(table_lines(form).first()[TimesheetUI::kLeave], QString());
        // Skips to the last two figures, missions and balance: the default of 26 days less the one
        // day of leave.
        QCOMPARE(totals(form).mid(7), (QStringList{"1", "25 روز و 0:00"}));
    }

    // A month without stored days: empty table, zero totals, the new title; printing and both
    // exports then refuse.
    void an_empty_month_refuses_printing_and_exports_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("print") << "print_button"
                               << "چاپ تایمشیت";
        QTest::newRow("pdf") << "pdf_button"
                             << "خروجی PDF";
        QTest::newRow("excel") << "excel_button"
                               << "خروجی Excel";
    }
    void an_empty_month_refuses_printing_and_exports()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        PrintToFile dialogs;
        QTemporaryDir dir;
        dialogs.path = dir.filePath("printed.pdf");
        // An answer lies ready for a save dialog. As it is still in the list at the end, no dialog
        // asked for it.
        dialogs.file_names = {dir.filePath("export")};
        TimesheetForm form;
        click(form.findChild<QPushButton*>(button));  // before any load
        expect_one_message(dialogs, dialogs::Kind::Warning, title, kShowFirst);
        dialogs.clear();

        // Ali's month comes first so that the empty one has rows to clear away. The refusal after
        // it shows that the exports judge the month on display and not an earlier load.
        load(form, kAli, "1403", "فروردین");
        load(form, kSara, "1403", "اردیبهشت");
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("تایمشیت ماهانه - اردیبهشت 1403"));
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 0);
        QCOMPARE(totals(form), (QStringList{"0", "0", "0", "00:00", "00:00", "00:00", "00:00", "0",
                                            "26 روز و 0:00"}));
        // A person without a position: the whole item text as name, an empty position.
        QCOMPARE(heading(form), (QStringList{"Sara Karimi", "", "0102"}));
        // A month without days is a valid result, so loading it raises no message; the refusal
        // comes with the next click.
        QVERIFY(dialogs.empty());

        click(form.findChild<QPushButton*>(button));
        expect_one_message(dialogs, dialogs::Kind::Warning, title, kShowFirst);
        QCOMPARE(dialogs.file_names.size(), 1);  // no save dialog was shown
        // Neither the export nor printed.pdf may exist, so nothing was begun before the refusal.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void nobody_to_choose_warns()
    {
        // Has to run before the form is built, because the person list is read then. With no
        // person to choose, the title must stay as it was at the start.
        folder->execute("UPDATE personnel SET is_active = 0");
        TimesheetForm form;
        QCOMPARE(widget<QComboBox>(form, "personnel_combo")->count(), 0);
        click(widget<QPushButton>(form, "load_button"));
        expect_one_message(*recorder, dialogs::Kind::Warning, "تایمشیت",
                           "لطفاً یک پرسنل انتخاب کنید.");
        QCOMPARE(widget<QLabel>(form, "report_title")->text(),
                 QStringLiteral("تایمشیت ماهانه پرسنل"));
    }

    void a_failed_load_changes_nothing()
    {
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        // Makes the next query fail while the window already shows a month. The old report must
        // survive whole: heading, rows and current_sheet still belong to Ali although Hadi is the
        // one chosen.
        folder->execute("DROP TABLE attendance");
        load(form, kHadi, "1403", "فروردین");
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "خواندن گزارش انجام نشد.\n\nno such table: attendance");
        QCOMPARE(heading(form).first(), QStringLiteral("Ali Ahmadi"));
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 7);
        QCOMPARE(form.current_sheet.days.size(), 7);
    }

    // Deleted after the list was read: the days still show, under the name the list offered.
    void a_person_deleted_since_the_list_was_read()
    {
        TimesheetForm form;
        // The list still offers Ali, but his record is gone. The name can be taken from the item
        // text, while position and code come out empty; his attendance rows remain and give the
        // usual seven lines.
        folder->execute("DELETE FROM personnel WHERE id = 1");
        load(form, kAli, "1403", "فروردین");
        QVERIFY(recorder->empty());
        QCOMPARE(heading(form), (QStringList{"Ali Ahmadi", "", ""}));
        QCOMPARE(widget<QTableWidget>(form, "report_table")->rowCount(), 7);
    }

    void hostile_texts_are_shown_as_stored_data() { add_hostile_text_rows(); }
    void hostile_texts_are_shown_as_stored()
    {
        QFETCH(QString, text);
        // The same text goes into the name and code here and into the status and note below, so
        // one run covers four places where it is shown. It is bound as a parameter and reaches the
        // database unchanged.
        folder->execute("UPDATE personnel SET first_name = ?, personnel_code = ? WHERE id = 2",
                        {text, text});
        add_day(*folder, 2, "2024-04-01", text, "08:00", "16:00", 480, 0, 0, 0, text);
        TimesheetForm form;
        // Found by id, since the item text now contains the text under test. Sara has no other
        // days, so the added one is row 0.
        widget<QComboBox>(form, "personnel_combo")
            ->setCurrentIndex(widget<QComboBox>(form, "personnel_combo")->findData(2));
        click(widget<QPushButton>(form, "load_button"));
        QCOMPARE(heading(form), (QStringList{text + " Karimi", "", text}));
        QCOMPARE(widget<QTableWidget>(form, "report_table")->item(0, TimesheetUI::kStatus)->text(),
                 text);
        QCOMPARE(widget<QTableWidget>(form, "report_table")->item(0, TimesheetUI::kNote)->text(),
                 text);
    }

    void exports_write_what_the_window_shows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("success_title");
        QTest::addColumn<QString>("success_text");
        QTest::newRow("pdf") << "pdf_button"
                             << "ذخیره تایمشیت به صورت PDF"
                             << "Timesheet.pdf"
                             << "خروجی PDF"
                             << "فایل PDF با موفقیت ذخیره شد.";
        QTest::newRow("excel") << "excel_button"
                               << "ذخیره تایمشیت به صورت Excel"
                               << "Timesheet.xlsx"
                               << "خروجی Excel"
                               << "فایل Excel با موفقیت ذخیره شد.";
    }
    void exports_write_what_the_window_shows()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, proposed);
        QFETCH(QString, success_title);
        QFETCH(QString, success_text);
        QTemporaryDir dir;
        // Takes over the ending of the proposed name: Timesheet.xlsx leads to ali.xlsx.
        const QString path = dir.filePath("ali." + proposed.section('.', 1));
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");

        // No file name is prepared yet, which the recorder treats as a cancelled dialog. The form
        // must then stay silent, and its caption is recorded all the same, hence two captions
        // after the second click.
        click(form.findChild<QPushButton*>(button));  // cancelled
        QVERIFY(recorder->empty());
        recorder->file_names = {path};
        click(form.findChild<QPushButton*>(button));
        QCOMPARE(recorder->save_captions, (QStringList{caption, caption}));
        QCOMPARE(recorder->suggested_paths.last(), proposed);
        expect_one_message(*recorder, dialogs::Kind::Information, success_title, success_text);

        if (button == "excel_button") {
            const QJsonObject sheet = first_sheet(path);
            QCOMPARE(cell(sheet, "A1")["value"].toString(),
                     QStringLiteral("تایمشیت ماهانه - فروردین 1403"));
            QCOMPARE(cell(sheet, "B3")["value"].toString(), QStringLiteral("Ali Ahmadi"));
            QCOMPARE(cell(sheet, "E3")["value"].toString(), QStringLiteral("100"));
            QCOMPARE(cell(sheet, "B4")["value"].toString(), QStringLiteral("بنا"));
            QCOMPARE(cell(sheet, "D7")["value"].toString(), QStringLiteral("100:00"));
            // Row 16 is the seventh and last day, 10 + 6; N11 below is the note of the second.
            // Rows 6 and 7 are the headers of the totals and their values.
            QCOMPARE(cell(sheet, "A16")["value"].toString(), QStringLiteral("1403/01/31"));
            QCOMPARE(cell(sheet, "M12")["value"].toString(), QStringLiteral("مرخصی"));
            QCOMPARE(cell(sheet, "N11")["value"].toString(), QStringLiteral("بیمار"));
            QCOMPARE(cell(sheet, "J6")["value"].toString(), QStringLiteral("مأموریت"));
            QCOMPARE(cell(sheet, "J7")["value"].toString(), QStringLiteral("1"));
            QCOMPARE(cell(sheet, "K6")["value"].toString(), QStringLiteral("مانده مرخصی سال"));
            QCOMPARE(cell(sheet, "K7")["value"].toString(), QStringLiteral("25 روز و 0:00"));
        } else {
            QPdfDocument pdf;
            QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
            const QString text = pdf.getAllText(0).text();
            for (const char* expected :
                 {"1403/01/02", "1403/01/31", "100:00", "09:15", "Ahmadi", "بیمار"})
                QVERIFY2(text.contains(expected), expected);
        }
    }

    void a_failed_export_is_shown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("pdf") << "pdf_button"
                             << "خطای PDF"
                             << "خطا در ایجاد فایل PDF:\n";
        QTest::newRow("excel") << "excel_button"
                               << "خطای Excel"
                               << "خطا در ایجاد فایل Excel:\n";
    }
    void a_failed_export_is_shown()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        // The folder in this path does not exist, so the file cannot be created whichever format
        // is asked for.
        const QString path = dir.filePath("no folder/timesheet.file");
        recorder->file_names = {path};
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        click(form.findChild<QPushButton*>(button));
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(kind_name(recorder->last().kind), kind_name(dialogs::Kind::Critical));
        QCOMPARE(recorder->last().title, title);
        // The reason after the prefix depends on the exporter and the system, so it is merely
        // required to be there.
        QVERIFY2(recorder->last().text.startsWith(prefix) &&
                     recorder->last().text.size() > prefix.size(),
                 qPrintable(recorder->last().text));
        QVERIFY(!QFile::exists(path));
    }

    // A month longer than a page, printed to a PDF file: the title clear of the table, one
    // table line every 30 points holding one line of text, the date at the left, and the rest
    // of the month on further pages without the header.
    void printing_a_long_month()
    {
        QTemporaryDir dir;
        PrintToFile dialogs;
        dialogs.path = dir.filePath("printed.pdf");
        TimesheetForm form;
        load(form, kHadi, "1403", "فروردین");
        click(widget<QPushButton>(form, "print_button"));
        expect_one_message(dialogs, dialogs::Kind::Information, "چاپ تایمشیت",
                           "تایمشیت با موفقیت برای چاپ ارسال شد.");
        // Checked on the value noted when the print dialog opened.
        QVERIFY(dialogs.resolution >= 300);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(dialogs.path), QPdfDocument::Error::None);
        QVERIFY(pdf.pageCount() >= 2);
        // Every day once, in order over the pages: counted by its status text, since the reader
        // may turn the digits of a line that starts with Persian text around.
        int days = 0;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.getAllText(page).text();
            // The column headers belong to the first page; a further page that repeated them would
            // fail here.
            QCOMPARE(text.contains(QStringLiteral("ساعت ورود")), page == 0);
            days += int(text.count(QStringLiteral("حاضر")));
        }
        QCOMPARE(days, 31);
        // The first page thus holds twelve days, and the second begins directly with the
        // thirteenth.
        QVERIFY(pdf.getAllText(1).text().startsWith(QStringLiteral("1403/01/13")));
        QVERIFY(pdf.getAllText(pdf.pageCount() - 1).text().contains(QStringLiteral("1403/01/31")));

        const QRectF year = place_of(pdf, 0, "1403");  // the title's year comes first
        const QRectF header = place_of(pdf, 0, "ساعت ورود");
        const QRectF second = place_of(pdf, 0, "1403/01/02");
        const QRectF third = place_of(pdf, 0, "1403/01/03");
        const QRectF check_in = place_of(pdf, 0, "08:00");  // of the second day
        QVERIFY(!year.isNull() && !header.isNull() && !second.isNull() && !third.isNull());
        // The title has to end above the header, and the next line asks for more than 40 points
        // between their upper edges.
        QVERIFY(year.bottom() < header.top());
        QVERIFY(year.top() < header.top() - 40);
        // Measured between two neighbouring lines, with a tolerance of one point for rounding. The
        // height below 30 shows that the date did not wrap onto a second line.
        QVERIFY(qAbs(third.top() - second.top() - 30) < 1);
        QVERIFY(second.height() < 30);
        // The date is left of the check-in time and on the same line, so the columns run from left
        // to right on paper as well.
        QVERIFY(second.right() < check_in.left());
        QVERIFY(qAbs(check_in.top() - second.top()) < 1);
        const QSizeF size = pdf.pagePointSize(1);
        QVERIFY(size.width() > size.height());  // landscape unless the dialog changes it
    }

    // The eleven totals under the table: their headers over their values, below the last day.
    void printing_shows_the_totals()
    {
        QTemporaryDir dir;
        PrintToFile dialogs;
        dialogs.path = dir.filePath("printed.pdf");
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        click(widget<QPushButton>(form, "print_button"));
        expect_one_message(dialogs, dialogs::Kind::Information, "چاپ تایمشیت",
                           "تایمشیت با موفقیت برای چاپ ارسال شد.");
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dialogs.path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.getAllText(0).text();
        // Word by word: a header too wide for its column wraps onto a second line. The text read
        // back from the page has no zero-width non-joiners (they join nothing when drawn).
        const QString drawn = QString(text).remove(QChar(0x200C));
        // The expected headers come from the program's own list, so a header added there is looked
        // for here without a change to the test.
        for (const QString& header : timesheet_record::total_headers())
            for (const QString& word : header.split(u' '))
                QVERIFY2(drawn.contains(QString(word).remove(QChar(0x200C))), qPrintable(header));
        QVERIFY(text.contains(QStringLiteral("25")));  // of the balance, "25 روز و 0:00"
        const QRectF last_day = place_of(pdf, 0, "1403/01/31");
        const QRectF balance_header = place_of(pdf, 0, "مانده مرخصی");
        // The work total, 510 + 480 + 5010 minutes, is a text no single day shows, so its place is
        // surely in the line of totals.
        const QRectF work = place_of(pdf, 0, "100:00");
        QVERIFY(!last_day.isNull() && !balance_header.isNull() && !work.isNull());
        // Checks the order from top to bottom: last day, header of the totals, values.
        QVERIFY(last_day.bottom() < balance_header.top());
        QVERIFY(balance_header.bottom() < work.top());
        // Left to right as the table: the present days first, the balance last.
        // The last "مأموریت" of the page: the first is the status of 1403/01/04.
        const QString mission = QStringLiteral("مأموریت");
        const QRectF mission_header =
            pdf.getSelectionAtIndex(0, int(text.lastIndexOf(mission)), int(mission.size()))
                .boundingRectangle();
        QVERIFY(!mission_header.isNull() && work.right() < mission_header.left());
        QVERIFY(mission_header.right() < balance_header.left());
        // The balance is the last column, so if it ends within the page, the ones before it were
        // not pushed over the edge.
        QVERIFY(balance_header.right() <= pdf.pagePointSize(0).width());
    }

    // A month over several pages: the totals once, on the last page, under its last day.
    void printed_totals_of_a_long_month()
    {
        QTemporaryDir dir;
        PrintToFile dialogs;
        dialogs.path = dir.filePath("printed.pdf");
        TimesheetForm form;
        load(form, kHadi, "1403", "فروردین");
        click(widget<QPushButton>(form, "print_button"));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dialogs.path), QPdfDocument::Error::None);
        // Every total header once, on one page, after the last day.
        int pages_with_totals = 0;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.getAllText(page).text();
            // A page counts as having totals when it holds the header of the balance. The flag is
            // added up as 0 or 1, and the sum must be 1, so a page that repeats the totals fails
            // as surely as their absence.
            const bool totals = text.contains(QStringLiteral("مانده مرخصی"));
            pages_with_totals += totals;
            if (totals) {
                QVERIFY(text.contains(QStringLiteral("مأموریت")));
                QVERIFY(text.contains(QStringLiteral("248:00")));  // 31 days of 480 minutes
                QCOMPARE(page, pdf.pageCount() - 1);
                const QRectF values = place_of(pdf, page, "248:00");
                const QRectF last_day = place_of(pdf, page, "1403/01/31");
                QVERIFY(!last_day.isNull() && last_day.bottom() < values.top());
                // The values must lie wholly on the page and not be cut off at its lower edge.
                QVERIFY(values.bottom() < pdf.pagePointSize(page).height());
            }
        }
        QCOMPARE(pages_with_totals, 1);
    }

    void printing_refused_or_failing()
    {
        QTemporaryDir dir;
        // Built after the fixture's recorder and from then on the one that answers. A cancelled
        // print is to pass without any message, neither of success nor of failure.
        DialogRecorder rejecting;  // rejects the print dialog
        {
            TimesheetForm form;
            load(form, kAli, "1403", "فروردین");
            click(widget<QPushButton>(form, "print_button"));
            QVERIFY(rejecting.empty());
        }
        // Takes over from the recorder above, which is still alive; the message about the failed
        // start is expected here. The print dialog is accepted, but the path leads into a folder
        // that does not exist.
        PrintToFile dialogs;
        dialogs.path = dir.filePath("no folder/printed.pdf");
        TimesheetForm form;
        load(form, kAli, "1403", "فروردین");
        click(widget<QPushButton>(form, "print_button"));
        expect_one_message(dialogs, dialogs::Kind::Critical, "خطای چاپ",
                           "امکان شروع عملیات چاپ وجود ندارد.");
    }

    // From the reports menu, as one window reused while the program runs.
    void opened_from_the_reports_menu()
    {
        MainWindow main;
        QVERIFY(widget<QAction>(main, "timesheet_action")->isEnabled());
        widget<QAction>(main, "timesheet_action")->trigger();
        // A QPointer becomes null when its window is deleted, so the later comparison also proves
        // that closing merely hid the window.
        QPointer<QMainWindow> window = main.timesheet_window;
        auto* form = qobject_cast<TimesheetForm*>(window.data());
        QVERIFY(form);
        // Owned by the main window and still a window of its own, not a widget embedded in it.
        QCOMPARE(form->parentWidget(), &main);
        QVERIFY(form->isWindow() && form->isVisible());
        load(*form, kAli, "1403", "فروردین");

        click(widget<QPushButton>(*form, "close_button"));
        QVERIFY(!form->isVisible());
        // Ali leaves the active list while the window is closed. Reopening reads nothing again:
        // his seven days are still there, and the list still offers three people.
        folder->execute("UPDATE personnel SET is_active = 0 WHERE id = 1");
        widget<QAction>(main, "timesheet_action")->trigger();
        QCOMPARE(main.timesheet_window.data(), window.data());
        QVERIFY(form->isVisible());
        QCOMPARE(widget<QTableWidget>(*form, "report_table")->rowCount(),
                 7);  // as the user left it
        QCOMPARE(widget<QComboBox>(*form, "personnel_combo")->count(),
                 3);  // the list read when it was built
        QVERIFY(recorder->empty());
    }

    void a_window_that_cannot_read_the_personnel_does_not_open()
    {
        // The table is gone before the main window is built, and building it still works. The
        // personnel are first needed when the menu entry builds the timesheet.
        folder->execute("DROP TABLE personnel");
        MainWindow main;
        widget<QAction>(main, "timesheet_action")->trigger();
        expect_one_message(*recorder, dialogs::Kind::Critical, "خطا",
                           "بارگذاری اطلاعات انجام نشد.\n\nno such table: personnel");
        // A window whose construction failed must not be kept, or the next use of the menu would
        // bring up an unfinished one.
        QVERIFY(!main.timesheet_window);
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc file is included because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TimesheetFormTest)
#include "test_timesheet_form.moc"
