/*
 * Writes a timesheet workbook into a temporary folder, reads it back as JSON and compares the
 * cells, styles and print settings. The sheet has fixed places: the title in row 1, the person in
 * rows 3 and 4, the totals in rows 6 and 7, the table header in row 9 and one row per day from row
 * 10. Summary values and day lines go in as texts, and much of the checking is that they come back
 * as texts of the same spelling. The other tests cover missing summary keys, a month without days,
 * awkward texts and a path that cannot be written.
 */
#include "reports/timesheet_excel.h"
#include "reports/xlsx_workbook.h"
#include "support/hostile_texts.h"
#include "support/xlsx_dump.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The order is the column order: entry 0 belongs to column A and entry 13 to column N. The day
// lines below use the same order.
const QStringList kHeaders{"تاریخ",           "روز هفته",         "نوع روز", "وضعیت",  "ساعت ورود",
                           "ساعت خروج",       "کارکرد",           "تأخیر",   "تعجیل",  "اضافهکاری",
                           "شب‌کاری", "کار در روز تعطیل", "مرخصی",   "توضیحات"};

// Holds a value for each of the eleven totals, the counts included as texts. The balance starts
// with a minus sign and contains a time, so it must not be taken for a number or a formula.
TimesheetSummary full_summary()
{
    return {{"present", "21"},
            {"absent", "2"},
            {"leave", "1"},
            {"work", "100:00"},
            {"delay", "01:15"},
            {"early", "00:00"},
            {"overtime", "12:30"},
            {"night", "02:00"},
            {"holiday_work", "04:00"},
            {"mission", "3"},
            {"balance", "-1 روز و 0:30"}};
}

// Each line has 14 texts in the order of kHeaders. The second day is a leave day with no check-in,
// check-out or note, which provides empty cells for the style checks.
TimesheetRows two_days()
{
    return {{"1403/01/01", "چهارشنبه", "", "حاضر", "08:00", "16:30", "08:30", "00:00", "00:00",
             "00:30", "02:00", "00:00", "1:30", "یادداشت"},
            {"1403/01/02", "پنجشنبه", "تعطیل رسمی", "مرخصی", "", "", "00:00", "00:00", "00:00",
             "00:00", "00:00", "00:00", "مرخصی", ""}};
}

// Exports to a fixed file name inside the folder and returns the path, so the caller can pass it
// straight to the reader. The folder must still exist at that point; callers keep their
// QTemporaryDir in a local variable. Only the personnel code can be varied, the other heading
// texts are fixed.
QString write(const QString& folder, const TimesheetSummary& summary, const TimesheetRows& rows,
              const QString& code = QStringLiteral("0012"))
{
    const QString path = QDir(folder).filePath(QStringLiteral("timesheet.xlsx"));
    timesheet_excel::export_timesheet_excel(path, QStringLiteral("تایمشیت ماهانه - فروردین 1403"),
                                            QStringLiteral("علی رضایی"), code,
                                            QStringLiteral("بنا"), summary, rows);
    return path;
}

// toString() gives an empty string for a JSON value that is not a string, so a numeric or empty
// cell reads as "". Use it for cells that are expected to hold text.
QString value(const QJsonObject& sheet, const QString& coordinate)
{
    return cell(sheet, coordinate)[QStringLiteral("value")].toString();
}

// The type tells the text "0" from the number 0, which value() cannot do.
QString type(const QJsonObject& sheet, const QString& coordinate)
{
    return cell(sheet, coordinate)[QStringLiteral("type")].toString();
}

}  // namespace

// Each test that writes a file makes its own temporary folder, so no test finds the workbook of
// another although the file name is the same.
class TimesheetExcelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks through the sheet from top to bottom with every total present and two days, so that
    // each block has its full size.
    void sheet_layout_and_styles()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), full_summary(), two_days()));

        QCOMPARE(sheet["title"].toString(), QStringLiteral("تایمشیت"));
        QVERIFY(sheet["right_to_left"].toBool());
        // The title spans the 14 columns of the day table, A to N.
        QCOMPARE(sheet["merged"].toArray(), QJsonArray{"A1:N1"});
        // Freezing at A10 keeps rows 1 to 9 in view, so the table header stays above the scrolled
        // days.
        QCOMPARE(sheet["freeze_panes"].toString(), QStringLiteral("A10"));
        // Nine rows above the days and two days give 11.
        QCOMPARE(sheet["max_row"].toInt(), 11);

        const QJsonObject title = cell(sheet, "A1");
        QCOMPARE(title["value"].toString(), QStringLiteral("تایمشیت ماهانه - فروردین 1403"));
        QVERIFY(title["bold"].toBool());
        QCOMPARE(title["size"].toDouble(), 16.0);
        QCOMPARE(title["horizontal"].toString(), QStringLiteral("center"));

        // The person: plain cells.
        const QStringList person{"A3", "نام پرسنل", "B3", "علی رضایی",  "D3", "کد پرسنلی",
                                 "E3", "0012",      "A4", "سمت / تخصص", "B4", "بنا"};
        // The list alternates coordinate and text, hence the step of 2.
        for (int i = 0; i < person.size(); i += 2) {
            const QJsonObject plain = cell(sheet, person[i]);
            QCOMPARE(plain["value"].toString(), person[i + 1]);
            QVERIFY(!plain["bold"].toBool());
            // isNull() is true for a JSON null but not for an absent key, so the reader must
            // report the alignment explicitly as unset.
            QVERIFY(plain["horizontal"].isNull());
        }
        // Column C separates the name from the code.
        QVERIFY(cell(sheet, "C3").isEmpty());
        // Rows 2, 5 and 8 are the gaps between title, person, totals and day table.
        QVERIFY(cell(sheet, "A2").isEmpty() && cell(sheet, "A5").isEmpty() &&
                cell(sheet, "A8").isEmpty());

        // Totals: bold headers, centred values in the order of the keys.
        const QStringList totals{
            "حضور",           "غیبت",      "مرخصی",           "کارکرد",           "تأخیر",
            "تعجیل",          "اضافهکاری", "شب‌کاری", "کار در روز تعطیل", "مأموریت",
            "مانده مرخصی سال"};
        // The same order as the totals above, so one index serves both lists and the column
        // letter.
        const QStringList values{"21",    "2",     "1",     "100:00", "01:15",        "00:00",
                                 "12:30", "02:00", "04:00", "3",      "-1 روز و 0:30"};
        // column_name counts from 0: index 0 is A and index 10 is K, the last of the eleven
        // totals.
        for (int column = 0; column < 11; ++column) {
            const QString letter = xlsx::column_name(column);
            const QJsonObject header = cell(sheet, letter + "6");
            QCOMPARE(header["value"].toString(), totals[column]);
            QVERIFY(header["bold"].toBool());
            QCOMPARE(header["horizontal"].toString(), QStringLiteral("center"));
            const QJsonObject total = cell(sheet, letter + "7");
            QCOMPARE(total["value"].toString(), values[column]);
            // A count that was given, such as "21", is stored as text too; only a missing count
            // becomes a number.
            QCOMPARE(total["type"].toString(), QStringLiteral("str"));
            QCOMPARE(total["horizontal"].toString(), QStringLiteral("center"));
            QVERIFY(!total["bold"].toBool());
        }
        // L is the first column after the totals, which are narrower than the 14 columns of the
        // day table.
        QVERIFY(cell(sheet, "L6").isEmpty() && cell(sheet, "L7").isEmpty());

        // The table: light green bold headers, then the lines centred both ways.
        const QList<double> widths{14, 14, 12, 14, 12, 12, 12, 12, 12, 14, 12, 16, 12, 30};
        const QJsonObject column_widths = sheet["column_widths"].toObject();
        for (int column = 0; column < 14; ++column) {
            const QString letter = xlsx::column_name(column);
            const QJsonObject header = cell(sheet, letter + "9");
            QCOMPARE(header["value"].toString(), kHeaders[column]);
            QVERIFY(header["bold"].toBool());
            QCOMPARE(header["horizontal"].toString(), QStringLiteral("center"));
            QCOMPARE(header["fill"].toString(), QStringLiteral("solid"));
            QCOMPARE(header["fill_color"].toString(), QStringLiteral("FFD9EAD3"));
            QCOMPARE(column_widths[letter].toDouble(), widths[column]);
            for (int line = 0; line < 2; ++line) {
                const QString coordinate = letter + QString::number(10 + line);
                const QJsonObject body = cell(sheet, coordinate);
                QCOMPARE(body["horizontal"].toString(), QStringLiteral("center"));
                QCOMPARE(body["vertical"].toString(), QStringLiteral("center"));
                QVERIFY(!body["bold"].toBool());
                QVERIFY(body["fill"].isNull());
                const QString expected = two_days()[line][column];
                // An empty text leaves the cell without a value. The alignment checked above still
                // applies, so the cell itself exists and has its style.
                if (expected.isEmpty())
                    QVERIFY(body["value"].isNull());
                else
                    QCOMPARE(body["value"].toString(), expected);
            }
        }
        // No row gets a height of its own, which leaves the heights to the spreadsheet program.
        QVERIFY(sheet["row_heights"].toObject().isEmpty());
    }

    // Printed as the other reports: landscape, one page wide, the title, the person, the totals
    // and the table's header repeated on every page, the pages numbered.
    void print_set_up_data()
    {
        // The print area ends at row 9 plus the number of days: 9 for none, 11 for two and 40 for
        // 31.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("print_area");
        QTest::newRow("no day") << 0 << QStringLiteral("$A$1:$N$9");
        QTest::newRow("two days") << 2 << QStringLiteral("$A$1:$N$11");
        QTest::newRow("a long month") << 31 << QStringLiteral("$A$1:$N$40");
    }

    void print_set_up()
    {
        QFETCH(int, days);
        QFETCH(QString, print_area);
        TimesheetRows rows;
        // Repeats the two sample days in turn until the count is reached. The dates recur, which
        // does no harm because only the number of rows matters here.
        while (rows.size() < days)
            rows.append(two_days()[rows.size() % 2]);
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), full_summary(), rows));

        // The expected settings come from a helper, so this report is held to the same page setup
        // as the others that use it.
        QCOMPARE(page_setup(sheet), report_page_setup());
        QCOMPARE(sheet["print_area"].toString(), print_area);
        // The repeated rows are the same nine that the freeze keeps in view on the screen.
        QCOMPARE(sheet["print_title_rows"].toString(), QStringLiteral("$1:$9"));
        // &P and &N are the spreadsheet codes for the page number and the number of pages; they
        // must reach the file unexpanded.
        QCOMPARE(footer_text(sheet, QStringLiteral("right")), QStringLiteral("صفحه &P از &N"));
        QVERIFY(footer_text(sheet, QStringLiteral("left")).isEmpty());
        QVERIFY(header_text(sheet, QStringLiteral("center")).isEmpty());
        // Cells, merges and freezes as before.
        QCOMPARE(sheet["merged"].toArray(), QJsonArray{QStringLiteral("A1:N1")});
        QCOMPARE(sheet["freeze_panes"].toString(), QStringLiteral("A10"));
    }

    // Dates, times, codes and counts arrive as texts and stay texts, even where a spreadsheet
    // would read a date, a time or a number into them.
    void texts_stay_texts()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), full_summary(), two_days()));
        // Covers a date, clock times, durations, a count, the code and the balance. Read as a
        // number, "0012" would lose its zeros.
        for (const char* coordinate :
             {"A10", "E10", "F10", "G10", "J10", "K10", "M10", "E3", "A7", "D7", "H7", "J7", "K7"})
            QCOMPARE(type(sheet, coordinate), QStringLiteral("str"));
        QCOMPARE(value(sheet, "A10"), QStringLiteral("1403/01/01"));
        QCOMPARE(value(sheet, "E3"), QStringLiteral("0012"));
        QCOMPARE(value(sheet, "M10"), QStringLiteral("1:30"));
        QCOMPARE(value(sheet, "K7"), QStringLiteral("-1 روز و 0:30"));
    }

    void missing_summary_keys_data()
    {
        QTest::addColumn<TimesheetSummary>("summary");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("values");
        // The columns are the totals A to K. Numbers are listed by their decimal spelling, and
        // NoneType with "" stands for an empty cell.
        QTest::newRow("none") << TimesheetSummary{}
                              << QStringList{"int", "int", "int", "str", "str",     "str",
                                             "str", "str", "str", "int", "NoneType"}
                              << QStringList{"0",     "0",     "0",     "00:00", "00:00", "00:00",
                                             "00:00", "00:00", "00:00", "0",     ""};
        // Only the two given keys change: absent becomes the text "3" while the other counts stay
        // the number 0.
        QTest::newRow("some") << TimesheetSummary{{"absent", "3"}, {"delay", "02:00"}}
                              << QStringList{"int", "str", "int", "str", "str",     "str",
                                             "str", "str", "str", "int", "NoneType"}
                              << QStringList{"0",     "3",     "0",     "00:00", "02:00", "00:00",
                                             "00:00", "00:00", "00:00", "0",     ""};
        // Night work, holiday work, missions and the balance are missing here and take their
        // defaults, while the seven given texts are unaffected by them.
        QTest::newRow("the seven of before")
            << TimesheetSummary{{"present", "21"},    {"absent", "2"},    {"leave", "1"},
                                {"work", "100:00"},   {"delay", "01:15"}, {"early", "00:00"},
                                {"overtime", "12:30"}}
            << QStringList{"str", "str", "str", "str", "str",     "str",
                           "str", "str", "str", "int", "NoneType"}
            << QStringList{"21",    "2",     "1",     "100:00", "01:15", "00:00",
                           "12:30", "00:00", "00:00", "0",      ""};
    }

    // A missing key is the number 0 for a day count, the text "00:00" for a sum and an empty
    // (centred) cell for the leave balance.
    void missing_summary_keys()
    {
        QFETCH(TimesheetSummary, summary);
        QFETCH(QStringList, types);
        QFETCH(QStringList, values);
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), summary, two_days()));
        for (int column = 0; column < 11; ++column) {
            const QJsonObject total = cell(sheet, xlsx::column_name(column) + "7");
            QCOMPARE(total["type"].toString(), types[column]);
            // A number is converted first because toString() on a numeric JSON value gives "".
            // Without that a 0 would look the same as an empty cell.
            QCOMPARE(total["type"].toString() == "int" ? QString::number(total["value"].toInt())
                                                       : total["value"].toString(),
                     values[column]);
        }
    }

    // The freeze stays at A10 although no row 10 exists, so its place does not depend on the
    // number of days.
    void no_lines_gives_the_header_only()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), full_summary(), {}));
        QCOMPARE(sheet["max_row"].toInt(), 9);
        QCOMPARE(value(sheet, "N9"), QStringLiteral("توضیحات"));
        QCOMPARE(sheet["freeze_panes"].toString(), QStringLiteral("A10"));
    }

    // The rows come from a shared helper, which fills the text column that the test below fetches.
    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }
    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        TimesheetRows rows = two_days();
        // Index 13 is the note, column N. The same text is passed as the code as well, so it goes
        // through both a day line and a heading cell.
        rows[0][13] = text;
        QTemporaryDir dir;
        const QJsonObject sheet = first_sheet(write(dir.path(), full_summary(), rows, text));
        QCOMPARE(value(sheet, "N10"), text);
        QCOMPARE(value(sheet, "E3"), text);
    }

    // The parent folder does not exist and the export must not create it. The failure has to
    // arrive as xlsx::ExportError, and nothing may be left at the path.
    void a_file_that_cannot_be_written_fails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing folder/timesheet.xlsx"));
        QVERIFY_THROWS_EXCEPTION(
            xlsx::ExportError, timesheet_excel::export_timesheet_excel(path, "t", "n", "c", "p",
                                                                       full_summary(), two_days()));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TimesheetExcelTest)
#include "test_timesheet_excel.moc"
