/*
 * Exports daily project reports into temporary workbooks and compares the dumped sheet with
 * expected texts. Row 1 holds the title and row 3 the header; from row 4 on, each member takes one
 * row, and the supervisor, areas and work of a group stand only in its first row. Most checks go
 * through exported, which writes and reads back in one step, and shown, which folds a cell's value
 * and style into one text. Further cases cover groups with gaps, an empty day, awkward texts, a
 * long report and a target that cannot be written.
 */
#include "reports/daily_project_excel.h"
#include "reports/xlsx_workbook.h"
#include "support/hostile_texts.h"
#include "support/report_groups.h"
#include "support/xlsx_dump.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using daily_project_excel::export_daily_project_report;

namespace {

const QString kDate = QStringLiteral("2026-09-04");

// Two groups with three and one members.
QList<ReportGroup> two_groups()
{
    // The gaps are part of the sample: the second member has no position and the second group has
    // no work text. The members fill rows 4 to 6 and row 7.
    return {
        sample_group(
            1, QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("بتن ریزی سقف"),
            {QStringLiteral("بلوک A"), QStringLiteral("محوطه")},
            {sample_member(QStringLiteral("محمد"), QStringLiteral("کریمی"),
                           QStringLiteral("کارگر")),
             sample_member(QStringLiteral("حسن"), QStringLiteral("احمدی")),
             sample_member(QStringLiteral("رضا"), QStringLiteral("نوری"), QStringLiteral("بنا"))}),
        sample_group(2, QStringLiteral("سارا"), QStringLiteral("کاظمی"), QString(),
                     {QStringLiteral("بلوک B")},
                     {sample_member(QStringLiteral("مینا"), QStringLiteral("صادقی"),
                                    QStringLiteral("نقاش"))})};
}

// How a dumped cell looks: bold, size, horizontal/vertical alignment, wrap, border.
QString look(const QJsonObject& cell)
{
    // The parts are joined in a fixed order and compared as one text, so the look constants below
    // have to list them in the same order.
    QStringList parts;
    if (cell[QStringLiteral("bold")].toBool())
        parts.append(QStringLiteral("bold"));
    // A whole size is written without decimals, 11.0 as "11", which is how the constants spell it.
    parts.append(QString::number(cell[QStringLiteral("size")].toDouble()));
    parts.append(cell[QStringLiteral("horizontal")].toString() + u'/' +
                 cell[QStringLiteral("vertical")].toString());
    if (cell[QStringLiteral("wrap")].toBool())
        parts.append(QStringLiteral("wrap"));
    const QJsonArray border = cell[QStringLiteral("border")].toArray();
    // Only four thin sides count as "border", so a cell that lost a side or has another line style
    // no longer matches its constant.
    if (border == QJsonArray{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"),
                             QStringLiteral("thin")})
        parts.append(QStringLiteral("border"));
    else if (!border.isEmpty() && !border.first().isNull())
        parts.append(QStringLiteral("partial border"));
    // None of the look constants contains this word, so a cell that gains a background colour
    // fails its comparison.
    if (!cell[QStringLiteral("fill")].isNull())
        parts.append(QStringLiteral("fill"));
    return parts.join(u' ');
}

const QString kTitleLook = QStringLiteral("bold 16 center/center");
const QString kHeaderLook = QStringLiteral("bold 11 center/center");
// The supervisor's name is bold in the first row of a group; the cells below it are blank and use
// the plain centred look that follows.
const QString kSupervisorLook = QStringLiteral("bold 11 center/center wrap border");
const QString kCentredLook = QStringLiteral("11 center/center wrap border");
const QString kCellLook = QStringLiteral("11 right/center wrap border");

// "value | look" of a cell; a blank reads as the empty value.
QString shown(const QJsonObject& sheet, const QString& coordinate)
{
    const QJsonObject c = cell(sheet, coordinate);
    // A cell that was never written differs from a blank one with a style: the first reads
    // "(nothing)", the second " | " and its look.
    if (c.isEmpty())
        return QStringLiteral("(nothing)");
    return c[QStringLiteral("value")].toString() + QStringLiteral(" | ") + look(c);
}

QJsonObject exported(const QList<ReportGroup>& report, const QTemporaryDir& dir)
{
    // The name is fixed, so a second export into the same folder would replace the first; the
    // tests here each bring their own folder.
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    export_daily_project_report(report, kDate, path);
    return first_sheet(path);
}

}  // namespace

class DailyProjectExcelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void two_groups_cell_by_cell()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = exported(two_groups(), dir);

        // In column B the bar also stands inside the value, between name and position, so B4 has
        // two of them and B5, a member without a position, has one.
        const QList<std::pair<QString, QString>> expected{
            // The date isolated as left to right, so it reads as stored in a right-to-left sheet.
            {"A1", "گزارش روزانه پروژه - \u20662026-09-04\u2069 | " + kTitleLook},
            {"A2", "(nothing)"},
            {"A3", "سرپرست | " + kHeaderLook},
            {"B3", "اعضا | " + kHeaderLook},
            {"C3", "ناحیه | " + kHeaderLook},
            {"D3", "شرح کار | " + kHeaderLook},
            {"A4", "علی رضایی | " + kSupervisorLook},
            {"B4", "محمد کریمی | کارگر | " + kCellLook},
            {"C4", "بلوک A، محوطه | " + kCellLook},
            {"D4", "بتن ریزی سقف | " + kCellLook},
            {"A5", " | " + kCentredLook},
            {"B5", "حسن احمدی | " + kCellLook},
            {"C5", " | " + kCellLook},
            {"D5", " | " + kCellLook},
            {"A6", " | " + kCentredLook},
            {"B6", "رضا نوری | بنا | " + kCellLook},
            {"C6", " | " + kCellLook},
            {"D6", " | " + kCellLook},
            {"A7", "سارا کاظمی | " + kSupervisorLook},
            {"B7", "مینا صادقی | نقاش | " + kCellLook},
            {"C7", "بلوک B | " + kCellLook},
            {"D7", " | " + kCellLook},
            {"A8", "(nothing)"},
        };
        for (const auto& [coordinate, text] : expected)
            QCOMPARE(shown(sheet, coordinate), text);
        // Three heading rows and four members, 3 + 3 + 1, make seven rows.
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 7);
        QCOMPARE(sheet[QStringLiteral("max_column")].toInt(), 4);
        // Only the title is merged. The cells under a supervisor stay single, blank and bordered,
        // as A5 and A6 show.
        QCOMPARE(sheet[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("A1:D1")});

        const QJsonObject heights = sheet[QStringLiteral("row_heights")].toObject();
        // The whole object is compared, so row 2, the empty line under the title, must not get a
        // height of its own.
        QCOMPARE(
            heights,
            (QJsonObject{
                {"1", 30.0}, {"3", 28.0}, {"4", 32.0}, {"5", 32.0}, {"6", 32.0}, {"7", 32.0}}));
        QCOMPARE(sheet[QStringLiteral("column_widths")].toObject(),
                 (QJsonObject{{"A", 25.0}, {"B", 38.0}, {"C", 25.0}, {"D", 55.0}}));
        QCOMPARE(sheet[QStringLiteral("print_area")].toString(), QStringLiteral("$A$1:$D$7"));
    }

    void sheet_and_print_settings()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = exported(two_groups(), dir);
        QCOMPARE(sheet[QStringLiteral("title")].toString(), QStringLiteral("گزارش روزانه"));
        QVERIFY(sheet[QStringLiteral("right_to_left")].toBool());
        QCOMPARE(sheet[QStringLiteral("freeze_panes")].toString(), QStringLiteral("A4"));
        QCOMPARE(page_setup(sheet), report_page_setup());
        QCOMPARE(sheet[QStringLiteral("print_title_rows")].toString(), QStringLiteral("$1:$3"));

        const QJsonObject header = sheet[QStringLiteral("header")].toObject();
        // The printed page header repeats the title without the date; the date stands only in A1.
        QCOMPARE(
            header[QStringLiteral("center")].toObject(),
            (QJsonObject{{"text", "گزارش روزانه پروژه"}, {"font", "Arial,Bold"}, {"size", 10}}));
        QVERIFY(header[QStringLiteral("left")].toObject()[QStringLiteral("text")].isNull());
        QVERIFY(header[QStringLiteral("right")].toObject()[QStringLiteral("text")].isNull());
        const QJsonObject footer = sheet[QStringLiteral("footer")].toObject();
        QCOMPARE(footer[QStringLiteral("left")].toObject()[QStringLiteral("text")].toString(),
                 QStringLiteral("Tolvarin"));
        QVERIFY(footer[QStringLiteral("center")].toObject()[QStringLiteral("text")].isNull());
        QCOMPARE(footer[QStringLiteral("right")].toObject()[QStringLiteral("text")].toString(),
                 QStringLiteral("صفحه &P از &N"));
    }

    // Column B of each row for groups that differ from the usual: no members, a supervisor
    // whose record is gone, names to trim, a member without a position.
    void member_texts_data()
    {
        QTest::addColumn<QList<ReportGroup>>("report");
        QTest::addColumn<QStringList>("column_a");
        QTest::addColumn<QStringList>("column_b");
        // A group without members still takes one row with a fixed text in column B; without that
        // row its supervisor would be missing from the sheet.
        QTest::newRow("group without members")
            << QList<ReportGroup>{sample_group(1, QStringLiteral("سارا"), QStringLiteral("کاظمی"),
                                               QString(), {}, {})}
            << QStringList{QStringLiteral("سارا کاظمی")}
            << QStringList{QStringLiteral("عضوی ثبت نشده است.")};
        // Each name has one half missing, so no stray space may be left at either end, and without
        // a position the bar is left out too.
        QTest::newRow("supervisor gone, names trimmed, no position")
            << QList<ReportGroup>{sample_group(
                   2, QString(), QString(), QString(), {},
                   {sample_member(QStringLiteral(" مینا "), QString()),
                    sample_member(QString(), QStringLiteral("نوری"), QStringLiteral("بنا"))})}
            << QStringList{QString(), QString()}
            << QStringList{QStringLiteral("مینا"), QStringLiteral("نوری | بنا")};
    }
    void member_texts()
    {
        QFETCH(QList<ReportGroup>, report);
        QFETCH(QStringList, column_a);
        QFETCH(QStringList, column_b);
        QTemporaryDir dir;
        const QJsonObject sheet = exported(report, dir);
        // The two lists run in step from row 4, so a new data row has to give them the same
        // length.
        for (int i = 0; i < column_b.size(); ++i) {
            const QString row = QString::number(4 + i);
            QCOMPARE(cell(sheet, "A" + row)[QStringLiteral("value")].toString(), column_a[i]);
            QCOMPARE(cell(sheet, "B" + row)[QStringLiteral("value")].toString(), column_b[i]);
        }
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 3 + column_b.size());
    }

    void empty_report()
    {
        QTemporaryDir dir;
        const QJsonObject sheet = exported({}, dir);
        // The message is one merged cell across the four columns, with a border but no wrapping,
        // which is why none of the look constants fits it.
        QCOMPARE(shown(sheet, QStringLiteral("A4")),
                 "گزارشی برای این تاریخ ثبت نشده است. | 11 center/center border");
        QCOMPARE(sheet[QStringLiteral("merged")].toArray(),
                 (QJsonArray{QStringLiteral("A1:D1"), QStringLiteral("A4:D4")}));
        QCOMPARE(sheet[QStringLiteral("print_area")].toString(), QStringLiteral("$A$1:$D$4"));
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 4);
        // The header is still written for a day without a report.
        QCOMPARE(shown(sheet, QStringLiteral("A3")), "سرپرست | " + kHeaderLook);
    }

    void hostile_texts_arrive_exactly_data() { add_hostile_text_rows(); }
    void hostile_texts_arrive_exactly()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        // The text goes into each text field of a group. The last names are left empty so that a
        // full name is the text alone; as names are trimmed, a text used here must not begin or
        // end with a space.
        ReportGroup crew = sample_group(1, text, QString(), text, {text, text},
                                        {sample_member(text, QString(), text)});
        const QJsonObject sheet = exported({crew}, dir);
        QCOMPARE(cell(sheet, QStringLiteral("A4"))[QStringLiteral("value")].toString(), text);
        QCOMPARE(cell(sheet, QStringLiteral("B4"))[QStringLiteral("value")].toString(),
                 text + " | " + text);
        // Areas are joined with the Persian comma and a space, even when the texts contain
        // separators themselves.
        QCOMPARE(cell(sheet, QStringLiteral("C4"))[QStringLiteral("value")].toString(),
                 text + "، " + text);
        QCOMPARE(cell(sheet, QStringLiteral("D4"))[QStringLiteral("value")].toString(), text);
    }

    // A day of 40 groups of 10 members: 400 body rows, and rows 1 to 3 repeat on every page.
    void a_long_report()
    {
        QList<ReportGroup> report;
        for (int number = 1; number <= 40; ++number) {
            QList<ReportGroupMember> members;
            for (int i = 0; i < 10; ++i)
                members.append(
                    sample_member(QStringLiteral("نفر %1").arg(i), QString::number(number)));
            report.append(sample_group(number, QStringLiteral("سرپرست"), QString::number(number),
                                       QString(), {}, members));
        }
        QTemporaryDir dir;
        const QJsonObject sheet = exported(report, dir);
        // 40 groups of 10 members after three heading rows: 3 + 400 = 403.
        QCOMPARE(sheet[QStringLiteral("max_row")].toInt(), 403);
        QCOMPARE(sheet[QStringLiteral("print_area")].toString(), QStringLiteral("$A$1:$D$403"));
        QCOMPARE(sheet[QStringLiteral("print_title_rows")].toString(), QStringLiteral("$1:$3"));
        // Group 40 starts after 39 groups of 10 rows: 4 + 390 = 394. Its last member, number 9, is
        // in row 403.
        QCOMPARE(cell(sheet, QStringLiteral("A394"))[QStringLiteral("value")].toString(),
                 QStringLiteral("سرپرست 40"));
        QCOMPARE(cell(sheet, QStringLiteral("B403"))[QStringLiteral("value")].toString(),
                 QStringLiteral("نفر 9 40"));
    }

    // A target that cannot be written fails with the writer's text and keeps what was there.
    void a_failure_keeps_the_existing_file()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("report.xlsx"));
        // A folder with the name of the target stands in the way, so the workbook cannot be put in
        // its place.
        QVERIFY(QDir().mkdir(folder));
        QVERIFY_THROWS_EXCEPTION(xlsx::ExportError,
                                 export_daily_project_report(two_groups(), kDate, folder));
        QVERIFY(QFileInfo(folder).isDir());
        // The folder itself is not listed under Files, so an empty list means that no partly
        // written or hidden temporary file was left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(DailyProjectExcelTest)
#include "test_daily_project_excel.moc"
