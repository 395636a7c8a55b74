/*
 * Exports annual leave rows to real workbooks, reads them back through the dump helpers and
 * compares values, styles and print settings with fixed expectations. The layout test runs with
 * and without people; the balance test runs the leave arithmetic through the whole export; another
 * calls isolated_balance directly for its direction marks. The last one aims at a folder that does
 * not exist and expects an exception and no file.
 */
#include "reports/annual_leave_excel.h"
#include "reports/xlsx_workbook.h"
#include "support/xlsx_dump.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using annual_leave::LeaveSettings;
// QTest stores its table columns as meta types; the rows and the settings are both used as columns
// below.
Q_DECLARE_METATYPE(AnnualLeaveRow)
Q_DECLARE_METATYPE(LeaveSettings)

namespace {

// The code is a QVariant so that a test can pass a number, a text or nothing at all, which decides
// the type of the exported cell. Fields not set here keep their defaults.
AnnualLeaveRow person(const QVariant& code, const QString& first, const QString& last,
                      const QString& position, qint64 leave_days, qint64 leave_minutes)
{
    AnnualLeaveRow row;
    row.personnel_code = code;
    row.first_name = first;
    row.last_name = last;
    row.position_name = position;
    row.leave_days = leave_days;
    row.leave_minutes = leave_minutes;
    return row;
}

// The dumped values of one sheet row, columns A to G; a cell that holds nothing as null.
QJsonArray row_values(const QJsonObject& sheet, int row)
{
    QJsonArray values;
    for (int column = 0; column < 7; ++column) {
        // Columns are counted from 0, so column 0 gives "A" and the loop ends with "G".
        const QJsonValue value = cell(sheet, xlsx::column_name(column) + QString::number(row))
                                     .value(QStringLiteral("value"));
        // A missing value is stored as null, so the array has seven entries for each row and can
        // be compared with a fixed list.
        values.append(value.isUndefined() ? QJsonValue() : value);
    }
    return values;
}

// A balance as the sheet holds it: in a right-to-left isolate, its day count in a left-to-right
// one.
QString marked(const QString& days, const QString& rest)
{
    // U+2067 opens the right-to-left isolate and U+2066 the left-to-right one inside it. U+2069
    // closes the innermost open isolate, so the first one ends the day count and the second the
    // whole balance.
    return QStringLiteral("\u2067\u2066") + days + QStringLiteral("\u2069") + rest +
           QStringLiteral("\u2069");
}

const QJsonArray kThin{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"),
                       QStringLiteral("thin")};

}  // namespace

// QTest runs the tests on one object, so the folder and the workbooks in it last until that object
// is destroyed. Each data row writes over the workbook of the row before.
class AnnualLeaveExcelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // The titles, the line naming the entitlement, the header, the cell styles and the print
    // set-up, with and without rows.
    void layout_data()
    {
        QTest::addColumn<QList<AnnualLeaveRow>>("rows");
        QTest::newRow("no rows") << QList<AnnualLeaveRow>();
        // The codes are a number, digits with leading zeros that would be lost as a number, and a
        // text with a letter. The second person has taken 27 days and has no position, so the
        // style checks also meet a blank cell and a balance below zero.
        QTest::newRow("three rows") << QList<AnnualLeaveRow>{
            person(qlonglong(1001), "علی", "احمدی", "بنا", 2, 90),
            person(QStringLiteral("0012"), "رضا", "بهرامی", QString(), 27, 0),
            person(QStringLiteral("A-7"), "سارا", "کریمی", "برقکار", 0, 0)};
    }
    void layout()
    {
        QFETCH(QList<AnnualLeaveRow>, rows);
        const QString path = dir.filePath(QStringLiteral("year.xlsx"));
        annual_leave_excel::export_annual_leave(rows, LeaveSettings{}, 1403, path);

        const QJsonObject sheet = first_sheet(path);
        const int n = int(rows.size());
        // Three heading rows and one per person: 6 for three people, and 3 for none, as no
        // placeholder row is written.
        const int last_row = std::max(3, n + 3);
        QCOMPARE(sheet["title"].toString(), QStringLiteral("مرخصی سالانه"));
        QCOMPARE(sheet["max_row"].toInt(), last_row);
        QCOMPARE(sheet["max_column"].toInt(), 7);

        const QJsonObject title = cell(sheet, "A1");
        QCOMPARE(title["value"].toString(), QStringLiteral("گزارش مرخصی سالانه - 1403"));
        QVERIFY(title["bold"].toBool());
        QCOMPARE(title["size"].toDouble(), 16.0);
        QCOMPARE(title["horizontal"].toString(), QStringLiteral("center"));
        QCOMPARE(title["vertical"].toString(), QStringLiteral("center"));
        const QJsonObject entitlement = cell(sheet, "A2");
        // The default settings are used here, so this text also fixes the defaults: 26 days of
        // 7:20 hours, which is 440 minutes.
        QCOMPARE(entitlement["value"].toString(),
                 QStringLiteral("مرخصی سالانه: 26 روز، هر روز 7:20 ساعت"));
        QVERIFY(!entitlement["bold"].toBool());
        QCOMPARE(entitlement["horizontal"].toString(), QStringLiteral("center"));
        QCOMPARE(sheet["merged"].toArray(),
                 (QJsonArray{QStringLiteral("A1:G1"), QStringLiteral("A2:G2")}));

        QCOMPARE(row_values(sheet, 3),
                 (QJsonArray{"کد پرسنلی", "نام و نام خانوادگی", "سمت / تخصص", "مرخصی سالانه (روز)",
                             "روزهای مرخصی", "مرخصی ساعتی", "مانده مرخصی"}));
        for (int column = 0; column < 7; ++column) {
            const QString letter = xlsx::column_name(column);
            const QJsonObject header = cell(sheet, letter + "3");
            QVERIFY(header["bold"].toBool());
            QCOMPARE(header["size"].toDouble(), 10.0);
            QCOMPARE(header["horizontal"].toString(), QStringLiteral("center"));
            QVERIFY(header["wrap"].toBool());
            QCOMPARE(header["border"].toArray(), kThin);
            // Data starts at row 4. Without people the loop does not run, and only the header
            // styles are checked.
            for (int row = 4; row <= n + 3; ++row) {
                const QJsonObject data = cell(sheet, letter + QString::number(row));
                QVERIFY(!data["bold"].toBool());
                // The code, the name and the position are aligned right; the four columns of
                // figures are centred.
                QCOMPARE(data["horizontal"].toString(),
                         column < 3 ? QStringLiteral("right") : QStringLiteral("center"));
                QCOMPARE(data["vertical"].toString(), QStringLiteral("center"));
                QCOMPARE(data["border"].toArray(), kThin);
            }
        }

        const QJsonObject heights = sheet["row_heights"].toObject();
        QCOMPARE(heights["1"].toDouble(), 30.0);
        QCOMPARE(heights["3"].toDouble(), 32.0);
        QCOMPARE(sheet["column_widths"].toObject(),
                 (QJsonObject{
                     {"A", 15}, {"B", 25}, {"C", 22}, {"D", 18}, {"E", 16}, {"F", 16}, {"G", 22}}));

        QVERIFY(sheet["right_to_left"].toBool());
        // Freezing at A4 keeps rows 1 to 3 in view, the same rows that are repeated on each
        // printed page below.
        QCOMPARE(sheet["freeze_panes"].toString(), QStringLiteral("A4"));
        QCOMPARE(page_setup(sheet), report_page_setup());
        QCOMPARE(sheet["print_title_rows"].toString(), QStringLiteral("$1:$3"));
        // The print area follows the data: $A$1:$G$6 for three people, $A$1:$G$3 for none.
        QCOMPARE(sheet["print_area"].toString(), QStringLiteral("$A$1:$G$%1").arg(last_row));
        QCOMPARE(header_text(sheet, "center"), QStringLiteral("گزارش مرخصی سالانه - 1403"));
        QCOMPARE(footer_text(sheet, "left"), QStringLiteral("Tolvarin"));
        // &P and &N are the spreadsheet's own codes for the page number and the page count, so
        // they have to arrive unescaped.
        QCOMPARE(footer_text(sheet, "right"), QStringLiteral("صفحه &P از &N"));
    }

    // One person's row under the entitlement: the code keeps its own type, the entitlement and
    // leave days are numbers, the hourly leave and the balance texts; a balance below zero is
    // red and keeps its minus sign, zero and above keep the default colour.
    void balances_data()
    {
        QTest::addColumn<LeaveSettings>("settings");
        QTest::addColumn<qint64>("leave_days");
        QTest::addColumn<qint64>("leave_minutes");
        QTest::addColumn<QString>("hourly");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("red");

        // The entitlement is 26 × 440 = 11440 minutes. The balance is what remains after the days
        // and minutes taken, split back into days of 440 minutes and hours.
        const LeaveSettings usual{26, 440};
        QTest::newRow("no leave") << usual << qint64(0) << qint64(0) << "0:00"
                                  << "26 روز و 0:00" << false;
        // 11440 - 2 × 440 - 90 = 10470 minutes, which is 23 days (10120) and 350 minutes, or 5:50.
        QTest::newRow("days and hours") << usual << qint64(2) << qint64(90) << "1:30"
                                        << "23 روز و 5:50" << false;
        QTest::newRow("all taken") << usual << qint64(26) << qint64(0) << "0:00"
                                   << "0 روز و 0:00" << false;
        // The balance is -30 minutes. The day count is 0, and a whole number has no negative zero,
        // so the minus sign has to be put there apart from the number.
        QTest::newRow("half an hour over") << usual << qint64(26) << qint64(30) << "0:30"
                                           << "-0 روز و 0:30" << true;
        // One day and 30 minutes over is -470 minutes. Days and hours are split from the amount
        // without its sign: 1 day and 0:30.
        QTest::newRow("a day and a half hour over") << usual << qint64(27) << qint64(30) << "0:30"
                                                    << "-1 روز و 0:30" << true;
        // The hourly leave stays at 10:00 and is not turned into a day, but the balance carries it
        // over: 11440 - 600 = 10840, which is 24 days and 280 minutes, or 4:40.
        QTest::newRow("hours beyond a day") << usual << qint64(0) << qint64(600) << "10:00"
                                            << "24 روز و 4:40" << false;
        // The length of a day comes from the settings: 18 × 480 - 3 × 480 - 120 = 7080 minutes,
        // which is 14 days of 480 and 360 minutes, or 6:00.
        QTest::newRow("18 days of 8 hours")
            << LeaveSettings{18, 480} << qint64(3) << qint64(120) << "2:00"
            << "14 روز و 6:00" << false;
    }
    void balances()
    {
        QFETCH(LeaveSettings, settings);
        QFETCH(qint64, leave_days);
        QFETCH(qint64, leave_minutes);
        QFETCH(QString, hourly);
        QFETCH(QString, balance);
        QFETCH(bool, red);
        const QString path = dir.filePath(QStringLiteral("balance.xlsx"));
        annual_leave_excel::export_annual_leave(
            {person(qlonglong(7), "علی", "احمدی", "بنا", leave_days, leave_minutes),
             person(QVariant(), "رضا", "بهرامی", QString(), 0, 0)},
            settings, 1404, path);

        const QJsonObject sheet = first_sheet(path);
        // The day count is the part before the first space, with its minus sign if it has one. The
        // rest keeps its leading space, so the two parts add up to the whole text again.
        const QString days = balance.section(u' ', 0, 0);
        QCOMPARE(row_values(sheet, 4),
                 (QJsonArray{7, "علی احمدی", "بنا", settings.days_per_year, leave_days, hourly,
                             marked(days, balance.mid(days.size()))}));
        // Numbers in JSON do not tell a whole-number cell from a decimal one, so the dumped type
        // is checked apart from the value.
        QCOMPARE(cell(sheet, "A4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "D4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "E4")["type"].toString(), QStringLiteral("int"));
        QCOMPARE(cell(sheet, "F4")["type"].toString(), QStringLiteral("str"));
        const QJsonObject shown = cell(sheet, "G4");
        // A cell in the default colour has no colour in the dump, and toString makes an empty text
        // of that.
        QCOMPARE(shown["color"].toString(), red ? QStringLiteral("FFC00000") : QString());
        QCOMPARE(shown["horizontal"].toString(), QStringLiteral("center"));
        QCOMPARE(shown["border"].toArray(), kThin);
        // The second person took nothing: a full entitlement, never red; a null code and no
        // position are still bordered cells.
        QVERIFY(cell(sheet, "G5")["color"].isNull());
        QCOMPARE(cell(sheet, "G5")["value"].toString(),
                 marked(QString::number(settings.days_per_year), QStringLiteral(" روز و 0:00")));
        QVERIFY(cell(sheet, "A5")["value"].isNull());
        QCOMPARE(cell(sheet, "A5")["border"].toArray(), kThin);
        QCOMPARE(cell(sheet, "C5")["border"].toArray(), kThin);
        // The line has to follow the settings passed in, not the defaults. The time text is taken
        // from hours_text; its written form is fixed by the layout test.
        QCOMPARE(cell(sheet, "A2")["value"].toString(),
                 QStringLiteral("مرخصی سالانه: %1 روز، هر روز %2 ساعت")
                     .arg(settings.days_per_year)
                     .arg(annual_leave::hours_text(settings.day_minutes)));
    }

    // The marks that make a balance read right to left wherever it is laid out, the minus sign
    // staying before the digits; nothing else of the text changes.
    void isolated_balance_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("days");
        QTest::newRow("positive") << "23 روز و 5:50"
                                  << "23";
        QTest::newRow("negative") << "-1 روز و 0:30"
                                  << "-1";
        // The zero keeps its minus sign inside the isolated part, so "-0" is marked as a whole.
        QTest::newRow("negative, less than a day") << "-0 روز و 0:30"
                                                   << "-0";
        // The day count has no fixed width: five characters here, one of them the sign.
        QTest::newRow("many days") << "-1234 روز و 7:19"
                                   << "-1234";
    }
    void isolated_balance()
    {
        QFETCH(QString, balance);
        QFETCH(QString, days);
        // The result is longer than the balance by exactly the four marks, two that open and two
        // that close.
        QCOMPARE(annual_leave_excel::isolated_balance(balance),
                 marked(days, balance.mid(days.size())));
    }

    // The parent folder is missing and the export must not create it: failing has to come out as
    // ExportError, the type a caller can catch.
    void an_unwritable_target_throws_and_leaves_nothing()
    {
        const QString path = dir.filePath(QStringLiteral("no such folder/year.xlsx"));
        QVERIFY_THROWS_EXCEPTION(xlsx::ExportError, annual_leave_excel::export_annual_leave(
                                                        {person("1", "علی", "احمدی", "بنا", 1, 0)},
                                                        LeaveSettings{}, 1403, path));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(AnnualLeaveExcelTest)
#include "test_annual_leave_excel.moc"
