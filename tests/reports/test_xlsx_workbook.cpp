/*
 * Writes workbooks through xlsx::Workbook into folders made for the tests and checks the files
 * that result. The largest test saves one sheet, reads it back as JSON through first_sheet() and
 * cell(), and compares that with what was set: zero-based rows and columns go in, names such as A1
 * come out. The others cover replacing a file, refused targets and sheet names, a workbook dropped
 * unsaved, and column names. leftovers() and temporaries() look for stray files, the latter in the
 * folder that initTestCase() puts into TMPDIR before the first test runs.
 */
#include "reports/xlsx_workbook.h"
#include "support/xlsx_dump.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so compare the result
// with text that is not empty.
QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Files left in a folder besides the ones named.
QStringList leftovers(const QString& folder, const QStringList& expected)
{
    // Hidden is needed to list names that begin with a dot, which a temporary file may have.
    // Folders are not listed.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Just the extra names are reported: an expected file that is absent does not show up in the
    // result.
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

// Temporary workbooks left in the system's temporary folder.
QStringList temporaries()
{
    // QDir::temp() follows TMPDIR on Unix, so this lists the test's own folder. The listing does
    // not go into subfolders, where the QTemporaryDir of each test lies, and it is sorted by name,
    // so two listings can be compared directly.
    return QDir::temp().entryList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden);
}

}  // namespace

// The temporary folder is a member because TMPDIR names it for the whole run: it has to exist
// before initTestCase() and outlast the last test. It is removed together with the test object.
class XlsxWorkbookTest : public QObject
{
    Q_OBJECT

    QTemporaryDir temporary_folder_;

private Q_SLOTS:
    // A temporary folder of this test's own, so other programs' files never count as left over.
    void initTestCase() { qputenv("TMPDIR", QFile::encodeName(temporary_folder_.path())); }

    void cells_styles_and_print_settings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        {
            // The inner block destroys the workbook before the folder is examined and the file is
            // read back.
            xlsx::Workbook book(path);
            xlsx::Sheet& sheet = book.add_sheet(QStringLiteral("گزارش ماهانه"));
            sheet.set_right_to_left();
            sheet.set_landscape();
            sheet.set_paper_a4();
            // One page wide, with zero for the height, which in the file format leaves the number
            // of pages down open. Both numbers are read back below.
            sheet.fit_to_pages(1, 0);
            // The values come in pairs: 0.3 is read back as the left margin, 0.5 as the top one,
            // and 0.2 for both header and footer.
            sheet.set_margins({0.3, 0.3, 0.5, 0.5, 0.2, 0.2});
            sheet.center_horizontally();

            xlsx::Style title;
            title.bold = true;
            title.size = 16;
            title.align = xlsx::Align::Center;
            title.valign = xlsx::VAlign::Center;
            // First row and column, then last row and column: 0, 0, 0, 3 is read back as A1:D1.
            sheet.merge(0, 0, 0, 3, QStringLiteral("عنوان «آزمایشی»"), book.format(title));
            sheet.set_row_height(0, 30);

            xlsx::Style boxed;
            boxed.border = true;
            boxed.wrap = true;
            boxed.align = xlsx::Align::Right;
            boxed.fill = QColor(0xC6, 0xEF, 0xCE);
            // Equal styles must give equal formats, and a change of the font colour alone must
            // give another one.
            QCOMPARE(book.format(boxed), book.format(boxed));
            xlsx::Style red = boxed;
            red.font_color = QColor(0xC0, 0x00, 0x00);
            QVERIFY(book.format(red) != book.format(boxed));
            sheet.write_number(1, 0, -1, book.format(red));
            // Row 2, column 0 is A3. The integer in the variant must arrive as a number of type
            // int, while the text "0012" in the next cell must stay text, or its leading zeros
            // would be lost.
            sheet.write(2, 0, QVariant(qlonglong(1001)), book.format(boxed));
            sheet.write(2, 1, QVariant(QStringLiteral("0012")), book.format(boxed));
            // An invalid variant and a null string, by way of write() and write_text(), must both
            // end as an empty cell that still has its border.
            sheet.write(2, 2, QVariant(), book.format(boxed));
            sheet.write_text(2, 3, QString(), book.format(boxed));
            sheet.write_number(3, 0, 2.5);

            // Widths 15, 25, 35 and 45 for columns A to D. The first and the last are checked.
            for (int column = 0; column < 4; ++column)
                sheet.set_column_width(column, 15 + column * 10);
            // Three rows stay in place, so the first cell that scrolls is A4. The print area below
            // includes its last row and column, 3 and 3 giving D4, and the repeated rows 0 to 2
            // become $1:$3.
            sheet.freeze_panes(3, 0);
            sheet.set_print_area(0, 0, 3, 3);
            sheet.repeat_rows(0, 2);
            // &C starts the centre section, the quoted part names the font and &10 sets its size.
            // The size ends where the digits do, so the text after it must not begin with a digit.
            sheet.set_header(QStringLiteral("&C&\"Arial,Bold\"&10گزارش کارکرد پرسنل - مهر 1405"));
            // &L and &R start the left and right sections. &P and &N are the page number and the
            // page count, filled in when printing, so they must be read back unchanged.
            sheet.set_footer(QStringLiteral("&LTolvarin&Rصفحه &P از &N"));
            book.save();
        }
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("book.xlsx")}), QStringList());

        const QJsonObject sheet = first_sheet(path);
        QCOMPARE(sheet[QStringLiteral("title")].toString(), QStringLiteral("گزارش ماهانه"));
        QVERIFY(sheet[QStringLiteral("right_to_left")].toBool());
        QCOMPARE(sheet[QStringLiteral("freeze_panes")].toString(), QStringLiteral("A4"));
        QCOMPARE(sheet[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("A1:D1")});

        const QJsonObject a1 = cell(sheet, QStringLiteral("A1"));
        QCOMPARE(a1[QStringLiteral("value")].toString(), QStringLiteral("عنوان «آزمایشی»"));
        QVERIFY(a1[QStringLiteral("bold")].toBool());
        QCOMPARE(a1[QStringLiteral("size")].toDouble(), 16.0);
        QCOMPARE(a1[QStringLiteral("horizontal")].toString(), QStringLiteral("center"));
        QCOMPARE(a1[QStringLiteral("vertical")].toString(), QStringLiteral("center"));

        const QJsonObject a3 = cell(sheet, QStringLiteral("A3"));
        QCOMPARE(a3[QStringLiteral("type")].toString(), QStringLiteral("int"));
        QCOMPARE(a3[QStringLiteral("value")].toInt(), 1001);
        // The parentheses keep the commas inside the braces from being taken by the macro as
        // separators of its arguments.
        QCOMPARE(a3[QStringLiteral("border")].toArray(),
                 (QJsonArray{QStringLiteral("thin"), QStringLiteral("thin"), QStringLiteral("thin"),
                             QStringLiteral("thin")}));
        QVERIFY(a3[QStringLiteral("wrap")].toBool());
        QCOMPARE(a3[QStringLiteral("horizontal")].toString(), QStringLiteral("right"));
        QCOMPARE(a3[QStringLiteral("fill")].toString(), QStringLiteral("solid"));
        // Colours are read back as alpha, red, green and blue in hexadecimal: C6, EF, CE with an
        // opaque FF in front.
        QCOMPARE(a3[QStringLiteral("fill_color")].toString(), QStringLiteral("FFC6EFCE"));
        // The boxed style sets no font colour, so none may appear in the cell.
        QVERIFY(a3[QStringLiteral("color")].isNull());
        // The same style with a font colour: only the colour differs.
        const QJsonObject a2 = cell(sheet, QStringLiteral("A2"));
        QCOMPARE(a2[QStringLiteral("color")].toString(), QStringLiteral("FFC00000"));
        QCOMPARE(a2[QStringLiteral("fill_color")].toString(), QStringLiteral("FFC6EFCE"));
        QCOMPARE(a2[QStringLiteral("border")], a3[QStringLiteral("border")]);
        QCOMPARE(cell(sheet, QStringLiteral("B3"))[QStringLiteral("value")].toString(),
                 QStringLiteral("0012"));
        // Null and empty texts are bordered blanks.
        for (const QString& blank : {QStringLiteral("C3"), QStringLiteral("D3")}) {
            QVERIFY(cell(sheet, blank)[QStringLiteral("value")].isNull());
            QCOMPARE(cell(sheet, blank)[QStringLiteral("border")].toArray().first().toString(),
                     QStringLiteral("thin"));
        }
        QCOMPARE(cell(sheet, QStringLiteral("A4"))[QStringLiteral("value")].toDouble(), 2.5);

        // Row heights are keyed by the row number as Excel shows it, so row 0 is found under "1".
        // Widths are keyed by the column's letter.
        QCOMPARE(sheet[QStringLiteral("row_heights")].toObject()[QStringLiteral("1")].toDouble(),
                 30.0);
        const QJsonObject widths = sheet[QStringLiteral("column_widths")].toObject();
        QCOMPARE(widths[QStringLiteral("A")].toDouble(), 15.0);
        QCOMPARE(widths[QStringLiteral("D")].toDouble(), 45.0);

        QCOMPARE(sheet[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
        // 9 is the number that the file format uses for A4.
        QCOMPARE(sheet[QStringLiteral("paper_size")].toInt(), 9);
        QVERIFY(sheet[QStringLiteral("fit_to_page")].toBool());
        QCOMPARE(sheet[QStringLiteral("fit_to_width")].toInt(), 1);
        QCOMPARE(sheet[QStringLiteral("fit_to_height")].toInt(), 0);
        const QJsonObject margins = sheet[QStringLiteral("margins")].toObject();
        QCOMPARE(margins[QStringLiteral("left")].toDouble(), 0.3);
        QCOMPARE(margins[QStringLiteral("top")].toDouble(), 0.5);
        QCOMPARE(margins[QStringLiteral("header")].toDouble(), 0.2);
        QCOMPARE(margins[QStringLiteral("footer")].toDouble(), 0.2);
        QVERIFY(sheet[QStringLiteral("horizontal_centered")].toBool());
        QCOMPARE(sheet[QStringLiteral("print_area")].toString(), QStringLiteral("$A$1:$D$4"));
        QCOMPARE(sheet[QStringLiteral("print_title_rows")].toString(), QStringLiteral("$1:$3"));

        const QJsonObject header =
            sheet[QStringLiteral("header")].toObject()[QStringLiteral("center")].toObject();
        // The codes must have been understood as font and size and be gone from the text itself.
        QCOMPARE(header[QStringLiteral("text")].toString(),
                 QStringLiteral("گزارش کارکرد پرسنل - مهر 1405"));
        QCOMPARE(header[QStringLiteral("font")].toString(), QStringLiteral("Arial,Bold"));
        QCOMPARE(header[QStringLiteral("size")].toInt(), 10);
        const QJsonObject footer = sheet[QStringLiteral("footer")].toObject();
        QCOMPARE(footer[QStringLiteral("left")].toObject()[QStringLiteral("text")].toString(),
                 QStringLiteral("Tolvarin"));
        QCOMPARE(footer[QStringLiteral("right")].toObject()[QStringLiteral("text")].toString(),
                 QStringLiteral("صفحه &P از &N"));
    }

    // An existing file is replaced and keeps its permissions; a new one is readable by all.
    void saving_replaces_an_existing_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        write_file(path, "old content");
        // Narrower than what a new file gets, so a replacement that does not take over the old
        // permissions shows up.
        const auto owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, owner_only));
        xlsx::Workbook book(path);
        book.add_sheet(QStringLiteral("s")).write_text(0, 0, QStringLiteral("new"));
        book.save();
        QCOMPARE(cell(first_sheet(path), QStringLiteral("A1"))[QStringLiteral("value")].toString(),
                 QStringLiteral("new"));
        // The mask keeps the owner (0x7000), group (0x0070) and other (0x0007) digits. Reading and
        // writing by the owner is 0x6000, so one extra bit for group or others makes the
        // comparison fail.
        QCOMPARE(QFileInfo(path).permissions() & 0x7077, owner_only);  // not the "user" bits
        // The workbook is still alive here, so save() itself must have cleaned up. The check also
        // has to come before fresh.xlsx is made, which would count as left over.
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("book.xlsx")}), QStringList());

        const QString fresh = dir.filePath(QStringLiteral("fresh.xlsx"));
        xlsx::Workbook second(fresh);
        second.add_sheet(QStringLiteral("s"));
        second.save();
        QVERIFY(QFileInfo(fresh).permissions() & QFileDevice::ReadOther);
    }

    // A target that cannot be written fails with a Persian text naming the file, leaves an
    // existing file whole and leaves no temporary file behind.
    void failures_keep_the_target()
    {
        QTemporaryDir dir;
        // A folder stands where the file should go. The second target lies in a folder that does
        // not exist.
        const QString folder_target = dir.filePath(QStringLiteral("a folder.xlsx"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a folder.xlsx")));
        const QString missing_folder = dir.filePath(QStringLiteral("no such folder/book.xlsx"));

        for (const QString& path : {folder_target, missing_folder}) {
            const QStringList temporaries_before = temporaries();
            QString text;
            // The error may come from the constructor, from writing or from save(). If none comes,
            // the text stays empty and the check after the block fails.
            try {
                xlsx::Workbook book(path);
                book.add_sheet(QStringLiteral("s")).write_text(0, 0, QStringLiteral("x"));
                book.save();
            } catch (const xlsx::ExportError& error) {
                text = QString::fromUtf8(error.what());
            }
            QVERIFY2(text.startsWith(QStringLiteral("فایل Excel «")) && text.contains(path),
                     qPrintable(text));
            // The workbook is gone by now, as it was local to the try block, so what is counted is
            // what remains after its destruction.
            QCOMPARE(temporaries(), temporaries_before);
        }
        QVERIFY(QFileInfo(folder_target).isDir());
        // Nothing is expected here because the listing leaves out folders, and with them the
        // folder used as a target.
        QCOMPARE(leftovers(dir.path(), {}), QStringList());
    }

    // Qt Test pairs this with refused_sheet_names() by its name and runs that test once for each
    // row.
    void refused_sheet_names_data()
    {
        QTest::addColumn<QString>("first");  // a sheet added before, or nothing
        QTest::addColumn<QString>("name");
        // 32 characters, one more than the limit. The plain literals in these rows are stored as
        // QString, which the column type requires.
        QTest::newRow("longer than 31 characters") << "" << QString(32, u'ک');
        QTest::newRow("a character Excel forbids") << ""
                                                   << "گزارش/مهر";
        QTest::newRow("a name already taken") << "گزارش"
                                              << "گزارش";
    }

    // A sheet name the writer refuses fails with a Persian text naming the file and the sheet,
    // followed by the writer's own reason, and leaves nothing behind.
    void refused_sheet_names()
    {
        QFETCH(QString, first);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QString text;
        try {
            xlsx::Workbook book(path);
            // Just the row for a taken name fills this in; the other two start from an empty
            // workbook.
            if (!first.isEmpty())
                book.add_sheet(first);
            book.add_sheet(name);
        } catch (const xlsx::ExportError& error) {
            text = QString::fromUtf8(error.what());
        }
        // arg() with two values replaces both places in one pass, so a percent sign in the path or
        // the name is not mistaken for a place to fill.
        const QString prefix =
            QStringLiteral("فایل Excel «%1» نوشته نشد: کاربرگ «%2» افزوده نشد: ").arg(path, name);
        // More than ten characters must follow the prefix, which shows that a reason was added
        // without fixing its wording.
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size() + 10, qPrintable(text));
        QCOMPARE(leftovers(dir.path(), {}), QStringList());
    }

    // Destroying a workbook without save() must leave a file already at its path as it was.
    void a_workbook_dropped_without_saving_leaves_nothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        write_file(path, "kept");
        {
            xlsx::Workbook book(path);
            book.add_sheet(QStringLiteral("s")).write_text(0, 0, QStringLiteral("x"));
        }
        QCOMPARE(content(path), QByteArray("kept"));
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("book.xlsx")}), QStringList());
    }

    // Column numbers start at zero and the letters have no zero digit: 26 names of one letter take
    // 0 to 25, and the 676 names of two letters take 26 to 701, from AA to ZZ.
    void column_names()
    {
        QCOMPARE(xlsx::column_name(0), QStringLiteral("A"));
        QCOMPARE(xlsx::column_name(9), QStringLiteral("J"));
        QCOMPARE(xlsx::column_name(25), QStringLiteral("Z"));
        QCOMPARE(xlsx::column_name(26), QStringLiteral("AA"));
        QCOMPARE(xlsx::column_name(701), QStringLiteral("ZZ"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file has to be included because
// the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(XlsxWorkbookTest)
#include "test_xlsx_workbook.moc"
