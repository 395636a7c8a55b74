/*
 * Exports monthly reports to .xlsx files in a temporary directory, reads the first sheet back as
 * JSON and compares it with values worked out by hand. Sample rows go through MonthlyReport::of
 * into the exporter, and first_sheet and cell then look at the saved file. One layout runs through
 * the checks: title in row 1, a blank row 2, headings in row 3, data from row 4 and the totals
 * right after the last data row. Further tests cover cell types, replacing an old file and a path
 * that cannot be written.
 */
#include "reports/monthly_excel.h"
#include "reports/xlsx_workbook.h"
#include "support/monthly_rows.h"
#include "support/xlsx_dump.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// Makes the row type known to Qt's meta-type system, through which addColumn and QFETCH pass the
// list of rows. The macro has to stand at global scope, so it cannot move into the namespace
// below.
Q_DECLARE_METATYPE(MonthlyRow)

namespace {

// The dumped values of one sheet row, columns A to O; a cell that holds nothing as null.
QJsonArray row_values(const QJsonObject& sheet, int row)
{
    QJsonArray values;
    for (int column = 0; column < 15; ++column) {
        // An absent value is turned into null, so that it compares equal to the default
        // QJsonValue() in the expected arrays, which is null and not undefined.
        const QJsonValue value = cell(sheet, xlsx::column_name(column) + QString::number(row))
                                     .value(QStringLiteral("value"));
        values.append(value.isUndefined() ? QJsonValue() : value);
    }
    return values;
}

// One entry for each of the four sides of a cell. A cell without borders is dumped as four nulls
// instead, as the title check shows.
const QJsonArray kThin{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"),
                       QStringLiteral("thin")};

}  // namespace

// The temporary directory lives as long as the test object, so the tests use different file names
// in it. The two data rows of rows_total_and_layout both write month.xlsx, the second over the
// first.
class MonthlyExcelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void rows_total_and_layout_data()
    {
        QTest::addColumn<QList<MonthlyRow>>("rows");
        QTest::addColumn<QJsonArray>("total");

        // An empty report still gets its total row: counts are the number 0, minute totals the
        // text "00:00", and the code and position columns stay empty.
        QTest::newRow("no rows")
            << QList<MonthlyRow>()
            << QJsonArray{QJsonValue(), "جمع کل", QJsonValue(), 0, 0,       0, "00:00",
                          "00:00",      "00:00",  "00:00",      0, "00:00", 0, "00:00",
                          "00:00"};
        // Each total is the sum of one column, and minutes are added before they are formatted.
        // Work is 60 + 0 + 9540 = 9600 minutes, shown as "160:00"; early leaving is 59 + 0 + 1 =
        // 60, shown as "01:00", a carry that adding up formatted texts could miss.
        QTest::newRow("three rows")
            << QList<MonthlyRow>{monthly_row(qlonglong(1001), "علی", "احمدی", "بنا",
                                             {20, 0, 20, 0, 59, 60, 6000, 2, 90, 1, 360, 480}),
                                 monthly_row(QStringLiteral("0012"), "رضا", "بهرامی", QString(),
                                             {0, 2, 3, 75, 0, 0, 1}),
                                 monthly_row(QStringLiteral("A-7"), "سارا", "کریمی", "برقکار",
                                             {1, 1, 2, 0, 1, 9540, 59, 0, 30, 4, 45, 0})}
            << QJsonArray{QJsonValue(), "جمع کل", QJsonValue(), 21, 3,       25, "01:15",
                          "01:00",      "160:00", "101:00",     2,  "02:00", 5,  "06:45",
                          "08:00"};
    }

    void rows_total_and_layout()
    {
        QFETCH(QList<MonthlyRow>, rows);
        QFETCH(QJsonArray, total);
        const QString path = dir.filePath(QStringLiteral("month.xlsx"));
        monthly_excel::export_monthly_report(MonthlyReport::of(rows), 1403, QStringLiteral("اسفند"),
                                             path);

        const QJsonObject sheet = first_sheet(path);
        const int n = int(rows.size());
        // Three rows stand above the data, so n data rows fill rows 4 to n + 3. Three rows put the
        // total in row 7; with none it moves up to row 4, directly below the headings.
        const int total_row = n + 4;
        QCOMPARE(sheet["title"].toString(), QStringLiteral("گزارش ماهانه"));
        // The totals must be the last used row and column O the last used column, so nothing may
        // be written below or beside the table.
        QCOMPARE(sheet["max_row"].toInt(), total_row);
        QCOMPARE(sheet["max_column"].toInt(), 15);

        const QJsonObject title = cell(sheet, "A1");
        QCOMPARE(title["value"].toString(),
                 QStringLiteral("گزارش ماهانه کارکرد پرسنل - اسفند 1403"));
        QVERIFY(title["bold"].toBool());
        QCOMPARE(title["size"].toDouble(), 16.0);
        QCOMPARE(title["horizontal"].toString(), QStringLiteral("center"));
        QCOMPARE(title["vertical"].toString(), QStringLiteral("center"));
        // The merged title carries no border on any side, unlike the table cells.
        QCOMPARE(title["border"].toArray(),
                 (QJsonArray{QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()}));
        QCOMPARE(sheet["merged"].toArray(), QJsonArray{QStringLiteral("A1:O1")});
        // Row 2 is a spacer between title and headings and holds no value in any of the 15
        // columns.
        QCOMPARE(
            row_values(sheet, 2),
            (QJsonArray{QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(),
                        QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(),
                        QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()}));

        QCOMPARE(row_values(sheet, 3),
                 (QJsonArray{"کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "روزهای حضور",
                             "روزهای غیبت", "روزهای ثبت شده", "مجموع تأخیر", "مجموع تعجیل",
                             "مجموع کارکرد", "مجموع اضافهکاری", "روزهای مرخصی", "مرخصی ساعتی",
                             "روزهای مأموریت", "مجموع شب‌کاری", "کار در روز تعطیل"}));
        QCOMPARE(row_values(sheet, total_row), total);

        // Style by row kind: header, data (text columns A to C, count columns D to O), total.
        for (int column = 0; column < 15; ++column) {
            const QString letter = xlsx::column_name(column);
            const QJsonObject header = cell(sheet, letter + "3");
            QVERIFY(header["bold"].toBool());
            QCOMPARE(header["size"].toDouble(), 10.0);
            QCOMPARE(header["horizontal"].toString(), QStringLiteral("center"));
            QCOMPARE(header["vertical"].toString(), QStringLiteral("center"));
            QVERIFY(header["wrap"].toBool());
            QCOMPARE(header["border"].toArray(), kThin);
            // This loop has no pass for the empty report, where total_row is 4; the header and
            // total checks around it still run.
            for (int row = 4; row < total_row; ++row) {
                const QJsonObject data = cell(sheet, letter + QString::number(row));
                QVERIFY(!data["bold"].toBool());
                QCOMPARE(data["size"].toDouble(), 11.0);  // the workbook's default
                // Columns 0 to 2 (A to C) hold code, name and position and are aligned right; the
                // counts and times from D on are centred.
                QCOMPARE(data["horizontal"].toString(),
                         column < 3 ? QStringLiteral("right") : QStringLiteral("center"));
                QCOMPARE(data["vertical"].toString(), QStringLiteral("center"));
                QCOMPARE(data["border"].toArray(), kThin);
                // An empty text means no fill colour, so data rows are told apart by their borders
                // alone.
                QCOMPARE(data["fill"].toString(), QString());
            }
            const QJsonObject sum = cell(sheet, letter + QString::number(total_row));
            QVERIFY(sum["bold"].toBool());
            QCOMPARE(sum["size"].toDouble(), 10.0);
            QCOMPARE(sum["horizontal"].toString(), QStringLiteral("center"));
            QCOMPARE(sum["vertical"].toString(), QStringLiteral("center"));
            QCOMPARE(sum["border"].toArray(), kThin);
            // No font family is named: every cell keeps the workbook's default.
            QCOMPARE(sum["font"].toString(), cell(sheet, "A1")["font"].toString());
        }

        const QJsonObject heights = sheet["row_heights"].toObject();
        QCOMPARE(heights["1"].toDouble(), 30.0);
        QCOMPARE(heights["3"].toDouble(), 32.0);
        // The keys of row_heights are row numbers as text, so the key of the total row moves with
        // the data: "4" without rows, "7" with three.
        QCOMPARE(heights[QString::number(total_row)].toDouble(), 25.0);
        // Data rows must have no height of their own, which leaves it to the spreadsheet program
        // to fit them to their content.
        for (int row = 4; row < total_row; ++row)
            QVERIFY(!heights.contains(QString::number(row)));
        // Whole objects are compared, so a width set on a column beyond O would fail as well as a
        // wrong or missing one.
        QCOMPARE(sheet["column_widths"].toObject(), (QJsonObject{{"A", 15},
                                                                 {"B", 25},
                                                                 {"C", 22},
                                                                 {"D", 14},
                                                                 {"E", 14},
                                                                 {"F", 16},
                                                                 {"G", 15},
                                                                 {"H", 15},
                                                                 {"I", 16},
                                                                 {"J", 18},
                                                                 {"K", 14},
                                                                 {"L", 14},
                                                                 {"M", 16},
                                                                 {"N", 16},
                                                                 {"O", 18}}));

        QVERIFY(sheet["right_to_left"].toBool());
        // Freezing at A4 keeps rows 1 to 3 in view while scrolling; as A is the first column, no
        // column is frozen.
        QCOMPARE(sheet["freeze_panes"].toString(), QStringLiteral("A4"));
        QCOMPARE(sheet["orientation"].toString(), QStringLiteral("landscape"));
        QCOMPARE(sheet["paper_size"].toInt(), 9);  // A4
        QVERIFY(sheet["fit_to_page"].toBool());
        QCOMPARE(sheet["fit_to_width"].toInt(), 1);
        // Zero leaves the number of pages down open: the sheet is shrunk to one page in width and
        // runs over as many pages as its rows need.
        QCOMPARE(sheet["fit_to_height"].toInt(), 0);
        QCOMPARE(sheet["margins"].toObject(), (QJsonObject{{"left", 0.3},
                                                           {"right", 0.3},
                                                           {"top", 0.5},
                                                           {"bottom", 0.5},
                                                           {"header", 0.2},
                                                           {"footer", 0.2}}));
        QVERIFY(sheet["horizontal_centered"].toBool());
        // Title, spacer and headings are repeated at the top of every printed page.
        QCOMPARE(sheet["print_title_rows"].toString(), QStringLiteral("$1:$3"));
        // The print area has to grow with the data and end at the total row: $A$1:$O$7 for three
        // rows, $A$1:$O$4 for none.
        QCOMPARE(sheet["print_area"].toString(), QStringLiteral("$A$1:$O$%1").arg(total_row));

        const QJsonObject header = sheet["header"].toObject();
        QCOMPARE(header["center"].toObject(),
                 (QJsonObject{{"text", "گزارش کارکرد پرسنل - اسفند 1403"},
                              {"font", "Arial,Bold"},
                              {"size", 10}}));
        // toObject() returns a temporary that is not const, and its operator[] adds null for a
        // missing key. A section without the key therefore passes just like one with a null text.
        QCOMPARE(header["left"].toObject()["text"], QJsonValue());
        QCOMPARE(header["right"].toObject()["text"], QJsonValue());
        const QJsonObject footer = sheet["footer"].toObject();
        QCOMPARE(footer["left"].toObject()["text"].toString(), QStringLiteral("Tolvarin"));
        QCOMPARE(footer["center"].toObject()["text"], QJsonValue());
        // &P and &N are the spreadsheet's own codes for page number and page count. They must
        // reach the file unreplaced, as the program fills them in when printing.
        QCOMPARE(footer["right"].toObject()["text"].toString(), QStringLiteral("صفحه &P از &N"));
    }

    // Cell values and types of the data rows: the code keeps its own type, the names are
    // joined, a missing position is an empty bordered cell, the counts are numbers and the
    // minute totals texts (0, 59, 60 and 6000 minutes among them).
    void data_rows_values_and_types()
    {
        const QString path = dir.filePath(QStringLiteral("three.xlsx"));
        monthly_excel::export_monthly_report(
            MonthlyReport::of({monthly_row(qlonglong(1001), "علی", "احمدی", "بنا",
                                           {20, 0, 20, 0, 59, 60, 6000, 3, 450, 2, 90, 600}),
                               monthly_row(QStringLiteral("0012"), "رضا", "بهرامی", QString(),
                                           {0, 2, 3, 75, 0, 0, 1})}),
            1404, QStringLiteral("فروردین"), path);
        const QJsonObject sheet = first_sheet(path);
        // Hours are not wrapped at a day nor held to two digits: 6000 minutes give "100:00". 59
        // and 60 minutes lie on either side of the carry into hours, and 450 minutes give "07:30".
        QCOMPARE(row_values(sheet, 4),
                 (QJsonArray{1001, "علی احمدی", "بنا", 20, 0, 20, "00:00", "00:59", "01:00",
                             "100:00", 3, "07:30", 2, "01:30", "10:00"}));
        // The code "0012" must keep its leading zeros, which a conversion to a number would drop.
        // The figures left out of the initializer come out as 0 or "00:00".
        QCOMPARE(row_values(sheet, 5),
                 (QJsonArray{"0012", "رضا بهرامی", QJsonValue(), 0, 2, 3, "01:15", "00:00", "00:00",
                             "00:01", 0, "00:00", 0, "00:00", "00:00"}));
        // The dumped type shows what the value alone may hide: a numeric code is stored as a
        // number, a text code as a text, even if it consists of digits.
        QCOMPARE(cell(sheet, "A4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "A5")["type"].toString(), QStringLiteral("str"));
        QCOMPARE(cell(sheet, "D4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "I4")["type"].toString(), QStringLiteral("str"));
        QCOMPARE(cell(sheet, "K4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "L4")["type"].toString(), QStringLiteral("str"));
        QCOMPARE(cell(sheet, "M4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "N4")["type"].toString(), QStringLiteral("str"));
        QCOMPARE(cell(sheet, "C5")["border"].toArray(), kThin);
    }

    void an_existing_file_is_replaced()
    {
        const QString path = dir.filePath(QStringLiteral("old.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is no valid workbook, so the export can succeed just by replacing the
        // file, not by opening and updating it.
        old.write("not a workbook");
        old.close();
        monthly_excel::export_monthly_report({}, 1403, QStringLiteral("مهر"), path);
        // Without data rows the total label stands in B4; reading it back shows that the new
        // workbook is complete enough to open.
        QCOMPARE(cell(first_sheet(path), "B4")["value"].toString(), QStringLiteral("جمع کل"));
    }

    void an_unwritable_path_fails_naming_the_file()
    {
        // The folder does not exist, so the file cannot be created there.
        const QString path = dir.filePath(QStringLiteral("missing folder/month.xlsx"));
        QString text;
        try {
            monthly_excel::export_monthly_report({}, 1403, QStringLiteral("مهر"), path);
        } catch (const xlsx::ExportError& error) {
            text = QString::fromUtf8(error.what());
        }
        // If nothing is thrown, text stays empty and does not contain the path. This one check
        // thus covers both the exception and its message.
        QVERIFY2(text.contains(path), qPrintable(text));
        QVERIFY(!QFile::exists(path));
    }
};

// Runs with a QCoreApplication only, so the export has to work without a GUI application.
QTEST_GUILESS_MAIN(MonthlyExcelTest)
#include "test_monthly_excel.moc"
