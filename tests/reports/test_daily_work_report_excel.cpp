/*
 * Tests the daily work report workbook by exporting it to a temporary folder and reading the first
 * sheet back as JSON. Small helpers turn a cell or a row into plain strings, so that value, type
 * and formatting can be compared in one step. The checks rest on a fixed frame: six rows of title,
 * date, description and column headers, then one row per group from row 7. Further tests cover
 * print settings, empty input, replacing a file, a path that cannot be written, and difficult
 * texts that must come back unchanged.
 */
#include "reports/daily_work_report_excel.h"
#include "reports/xlsx_workbook.h"
#include "support/hostile_texts.h"
#include "support/xlsx_dump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using daily_work_report_excel::export_daily_work_report_excel;

namespace {

// Goes into cell A1. The name of the sheet is a different, shorter text, which the layout test
// checks separately.
const QString kTitle = QStringLiteral("گزارش کار روزانه پروژه");
const QString kDate = QStringLiteral("2026-09-04");

// Only the values that the tests vary are parameters: the number for column A, the progress for G,
// and the two texts that are joined in H.
WorkReportGroup crew(int number, int progress, const QString& problems, const QString& description)
{
    return WorkReportGroup{number,
                           QStringLiteral("علی رضایی (سرپرست کارگاه)"),
                           QStringLiteral("محمد کریمی (بنا)، حسن احمدی"),
                           QStringLiteral("بلوک A، محوطه"),
                           QStringLiteral("بتن ریزی"),
                           QStringLiteral("در حال انجام"),
                           progress,
                           problems,
                           description};
}

// A cell as "value | type | bold size | horizontal vertical | wrap".
QString look(const QJsonObject& sheet, const QString& coordinate)
{
    // Value and type are reported separately because the number 0 and the text "0" would otherwise
    // look the same. An alignment that is not set shows as "-", and a cell without a value gives
    // an empty first part.
    const QJsonObject c = cell(sheet, coordinate);
    const QJsonValue value = c.value(QStringLiteral("value"));
    // All strings go into one arg() call, which fills the placeholders in a single pass. With
    // chained calls, a cell text that itself contains "%2" would be taken for a placeholder.
    return QStringLiteral("%1 | %2 | %3 %4 | %5 %6 | %7")
        .arg(value.isDouble() ? QString::number(value.toDouble()) : value.toString(),
             c.value(QStringLiteral("type")).toString(),
             c.value(QStringLiteral("bold")).toBool() ? QStringLiteral("bold")
                                                      : QStringLiteral("plain"),
             QString::number(c.value(QStringLiteral("size")).toDouble()),
             c.value(QStringLiteral("horizontal")).toString(QStringLiteral("-")),
             c.value(QStringLiteral("vertical")).toString(QStringLiteral("-")),
             c.value(QStringLiteral("wrap")).toBool() ? QStringLiteral("wrap")
                                                      : QStringLiteral("nowrap"));
}

QStringList row_values(const QJsonObject& sheet, int row)
{
    QStringList values;
    // A QByteArray yields just the eight letters; looping over the bare literal would also visit
    // its closing null character and ask for a ninth column.
    for (const char column : QByteArray("ABCDEFGH")) {
        const QJsonValue value =
            cell(sheet, QLatin1Char(column) + QString::number(row)).value(QStringLiteral("value"));
        // A cell without a value and one holding an empty text both become "" here. A test that
        // must tell them apart has to look at the JSON value itself.
        values.append(value.isDouble() ? QString::number(value.toDouble()) : value.toString());
    }
    return values;
}

}  // namespace

class DailyWorkReportExcelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Each call writes to the same path and so replaces the previous workbook. That works because
    // the tests run one after another and the sheet is already read into JSON when this returns.
    QJsonObject written(const QString& description, const QList<WorkReportGroup>& groups)
    {
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        export_daily_work_report_excel(path, kTitle, kDate, description, groups);
        return first_sheet(path);
    }

private Q_SLOTS:
    void sheet_layout_and_values()
    {
        // Group 3 comes before group 1, and the second group has neither problems nor description,
        // so list order and empty texts are covered by one sheet.
        const QJsonObject sheet =
            written(QStringLiteral("روز پرکار\nخط دوم"),
                    {crew(3, 50, QStringLiteral("کمبود سیمان"), QStringLiteral("تا ظهر")),
                     crew(1, 0, QString(), QString())});
        QCOMPARE(sheet[QStringLiteral("title")].toString(), QStringLiteral("گزارش کار روزانه"));
        QVERIFY(sheet[QStringLiteral("right_to_left")].toBool());
        QCOMPARE(sheet[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("A1:H1")});
        // Freezing at A7 keeps rows 1 to 6 in view while the groups scroll.
        QCOMPARE(sheet[QStringLiteral("freeze_panes")].toString(), QStringLiteral("A7"));
        // Six fixed rows plus two groups.
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 8);

        QCOMPARE(look(sheet, "A1"),
                 kTitle + QStringLiteral(" | str | bold 16 | center - | nowrap"));
        QCOMPARE(look(sheet, "A3"), QStringLiteral("تاریخ گزارش | str | plain 11 | - - | nowrap"));
        QCOMPARE(look(sheet, "B3"), QStringLiteral("2026-09-04 | str | plain 11 | - - | nowrap"));
        QCOMPARE(look(sheet, "A4"), QStringLiteral("شرح کلی | str | plain 11 | - - | nowrap"));
        QCOMPARE(look(sheet, "B4"),
                 QStringLiteral("روز پرکار\nخط دوم | str | plain 11 | - top | wrap"));
        // Rows 2 and 5 are blank separators; text appearing in them would mean that the frame has
        // shifted.
        for (const int empty_row : {2, 5})
            QCOMPARE(row_values(sheet, empty_row), QStringList(8, QString()));

        QCOMPARE(row_values(sheet, 6),
                 QStringList({"گروه", "سرپرست", "اعضا", "ناحیههای فعالیت", "شرح کار", "وضعیت اجرا",
                              "درصد پیشرفت", "مشکلات / توضیحات"}));
        QCOMPARE(look(sheet, "H6"),
                 QStringLiteral("مشکلات / توضیحات | str | bold 11 | center center | wrap"));

        // The first group of the list, number 3, lands in row 7 although group 1 follows it.
        // Column H holds problems and description as two labelled lines of one cell.
        QCOMPARE(row_values(sheet, 7),
                 QStringList({"3", "علی رضایی (سرپرست کارگاه)", "محمد کریمی (بنا)، حسن احمدی",
                              "بلوک A، محوطه", "بتن ریزی", "در حال انجام", "50",
                              "مشکلات: کمبود سیمان\nتوضیحات: تا ظهر"}));
        // Empty texts still give both lines of column H; 0 stays a number.
        QCOMPARE(look(sheet, "H8"),
                 QStringLiteral("مشکلات: \nتوضیحات:  | str | plain 11 | center top | wrap"));
        // The type "int" shows that the group number is stored as a number, not as text that looks
        // like one.
        QCOMPARE(look(sheet, "A8"), QStringLiteral("1 | int | plain 11 | center top | wrap"));
        QCOMPARE(look(sheet, "G8"), QStringLiteral("0 | int | plain 11 | center top | wrap"));
        QCOMPARE(
            look(sheet, "C7"),
            QStringLiteral("محمد کریمی (بنا)، حسن احمدی | str | plain 11 | center top | wrap"));

        const QJsonObject widths = sheet[QStringLiteral("column_widths")].toObject();
        QStringList width_list;
        for (const char column : QByteArray("ABCDEFGH"))
            width_list.append(QString::number(widths[QString(QLatin1Char(column))].toDouble()));
        QCOMPARE(width_list, QStringList({"10", "25", "35", "30", "40", "18", "18", "45"}));

        // No explicit row height is stored, which leaves the height of rows with wrapped text to
        // the program that opens the file.
        QVERIFY(sheet[QStringLiteral("row_heights")].toObject().isEmpty());
    }

    // Printed as the other reports: landscape, one page wide, the title, date, description
    // and the table's header repeated on every page, the pages numbered.
    void print_set_up_data()
    {
        // The print area ends at row 6 + groups: 6 for none, 8 for two, 46 for forty. Without
        // groups it still covers the header row.
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("print_area");
        QTest::newRow("no group") << 0 << QStringLiteral("$A$1:$H$6");
        QTest::newRow("two groups") << 2 << QStringLiteral("$A$1:$H$8");
        QTest::newRow("forty groups") << 40 << QStringLiteral("$A$1:$H$46");
    }

    void print_set_up()
    {
        QFETCH(int, groups);
        QFETCH(QString, print_area);
        QList<WorkReportGroup> crews;
        for (int number = 1; number <= groups; ++number)
            crews.append(crew(number, 50, QStringLiteral("کمبود مصالح"), QString()));
        const QJsonObject sheet = written(QStringLiteral("روز آرام"), crews);

        QCOMPARE(page_setup(sheet), report_page_setup());
        QCOMPARE(sheet[QStringLiteral("print_area")].toString(), print_area);
        // The whole frame of six rows repeats on paper, not just the column headers in row 6.
        QCOMPARE(sheet[QStringLiteral("print_title_rows")].toString(), QStringLiteral("$1:$6"));
        // &P and &N are Excel's footer codes for the current page and the number of pages, so they
        // must reach the file unreplaced.
        QCOMPARE(footer_text(sheet, QStringLiteral("right")), QStringLiteral("صفحه &P از &N"));
        QVERIFY(footer_text(sheet, QStringLiteral("left")).isEmpty());
        QVERIFY(header_text(sheet, QStringLiteral("center")).isEmpty());
        QCOMPARE(sheet[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("A1:H1")});
        QCOMPARE(sheet[QStringLiteral("freeze_panes")].toString(), QStringLiteral("A7"));
    }

    void no_groups_and_no_description()
    {
        const QJsonObject sheet = written(QString(), {});
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 6);
        // An empty description leaves B4 without any value, which row_values() could not tell from
        // an empty text.
        QVERIFY(cell(sheet, "B4").value(QStringLiteral("value")).isNull());
        QCOMPARE(row_values(sheet, 6).first(), QStringLiteral("گروه"));
        QCOMPARE(cell(sheet, "B3")[QStringLiteral("value")].toString(), kDate);
    }

    void existing_file_is_replaced_and_unwritable_path_fails()
    {
        // A name of its own, so the file made here is not the one that written() produces.
        const QString path = dir.filePath(QStringLiteral("old.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a workbook");
        old.close();
        export_daily_work_report_excel(path, kTitle, kDate, QString(), {crew(1, 10, "", "")});
        // Reading group number 1 from A7 proves that the old bytes were replaced by a real
        // workbook.
        QCOMPARE(cell(first_sheet(path), "A7")[QStringLiteral("value")].toInt(), 1);

        // The folder "missing" is never created. The export must report this as xlsx::ExportError
        // rather than return as if it had written the file.
        QVERIFY_THROWS_EXCEPTION(
            xlsx::ExportError,
            export_daily_work_report_excel(dir.filePath(QStringLiteral("missing/r.xlsx")), kTitle,
                                           kDate, QString(), {}));
    }

    void hostile_texts_round_trip_data() { add_hostile_text_rows(); }

    void hostile_texts_round_trip()
    {
        QFETCH(QString, text);
        // The same text fills the description and every text field of the group, so one row of
        // test data exercises each text column. 7 and 100 stay numbers.
        const QJsonObject sheet =
            written(text, {WorkReportGroup{7, text, text, text, text, text, 100, text, text}});
        QCOMPARE(cell(sheet, "B4")[QStringLiteral("value")].toString(), text);
        // The comparison is exact: nothing may be trimmed, escaped or cut, also where the text is
        // embedded between the two labels of column H.
        QCOMPARE(row_values(sheet, 7), QStringList({"7", text, text, text, text, text, "100",
                                                    QStringLiteral("مشکلات: ") + text +
                                                        QStringLiteral("\nتوضیحات: ") + text}));
    }
};

// No fonts are measured here, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(DailyWorkReportExcelTest)
#include "test_daily_work_report_excel.moc"
