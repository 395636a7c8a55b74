/*
 * Tests the daily project PDF at two depths. Some tests build the document and lay it out in
 * memory, comparing texts, positions and styles; others export a real file and either read it back
 * or expect the export to fail and leave nothing behind. Expected texts are written in logical
 * order and passed through the same preparation as the report's own texts before they are
 * compared. The in-memory tests rely on the font registered once at the start, while the export
 * has to find a font by itself in a folder each test sets up.
 */
#include "reports/daily_project_pdf.h"
#include "support/font_folder.h"
#include "support/pdf_layout.h"
#include "support/report_groups.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

using daily_project_pdf::build_document;
using daily_project_pdf::prepare_text;
using pdf_document::mm;

namespace {

// Plain digits and hyphens, so that the title test can check where a left-to-right run lands
// inside right-to-left text.
const QString date = QStringLiteral("2026-09-04");

// A typical group: three members, two areas.
ReportGroup crew(int number)
{
    // The second member has an empty role on purpose: its row must show the bare name, without the
    // " | " that joins name and role for the other two.
    return sample_group(
        number, QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("بتن ریزی"),
        {QStringLiteral("بلوک A"), QStringLiteral("محوطه")},
        {sample_member(QStringLiteral("محمد"), QStringLiteral("کریمی"), QStringLiteral("کارگر")),
         sample_member(QStringLiteral("حسن"), QStringLiteral("احمدی"), QString()),
         sample_member(QStringLiteral("رضا"), QStringLiteral("نوری"), QStringLiteral("بنا"))});
}

// Stops before any file is written, so a test can read rows, cells and lines with their exact
// positions.
pdf_document::Layout layout_of(const QList<ReportGroup>& report)
{
    return pdf_document::lay_out(build_document(report, date));
}

}  // namespace

using Rows = QList<QStringList>;

// Qt Test calls initTestCase() first and then the other slots one by one. A slot whose name ends
// in _data fills the table for the slot of the same name without that ending, and is not run as a
// test itself.
class DailyProjectPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Has to happen before the first layout, because the line widths and row heights compared
        // below depend on the font's measurements.
        pdf_fonts::register_font(pdf_fonts::persian_font_name, FontFolder::sans());
    }

    // Body rows from the left: description, areas, member, supervisor; logical texts.
    void body_rows_data()
    {
        QTest::addColumn<QList<ReportGroup>>("report");
        QTest::addColumn<Rows>("expected");

        const QString description = QStringLiteral("بتن ریزی");
        const QString areas = QStringLiteral("بلوک A، محوطه");
        const QString supervisor = QStringLiteral("علی رضایی");
        // Three members give three rows. Description, areas and supervisor stand on the first and
        // are empty strings on the other two, so the texts of a group are not repeated.
        QTest::newRow("a row per member, group texts on the first")
            << QList<ReportGroup>{crew(1)}
            << Rows{{description, areas, QStringLiteral("محمد کریمی | کارگر"), supervisor},
                    {"", "", QStringLiteral("حسن احمدی"), ""},
                    {"", "", QStringLiteral("رضا نوری | بنا"), ""}};
        // A group with an empty member list still takes one row, with a notice in the member
        // column, so its supervisor is not lost from the report.
        QTest::newRow("group without members")
            << QList<ReportGroup>{sample_group(2, QStringLiteral("سارا"), QStringLiteral("کاظمی"),
                                               QString(), {}, {})}
            << Rows{{"", "", QStringLiteral("عضوی ثبت نشده است."), QStringLiteral("سارا کاظمی")}};
        // An empty last name and role must leave neither a trailing space nor a separator: " مینا
        // " becomes just "مینا". The empty supervisor gives an empty cell.
        QTest::newRow("supervisor record gone, names trimmed")
            << QList<ReportGroup>{sample_group(
                   3, QString(), QString(), QStringLiteral("قالب بندی"), {QStringLiteral("بلوک B")},
                   {sample_member(QStringLiteral(" مینا "), QString(), QString())})}
            << Rows{{QStringLiteral("قالب بندی"), QStringLiteral("بلوک B"), QStringLiteral("مینا"),
                     ""}};
        // Group 5 is listed before group 4 and must stay there: the list decides the order, not
        // the number.
        QTest::newRow("groups in report order")
            << QList<ReportGroup>{sample_group(5, QStringLiteral("یک"), QString(), QString(), {},
                                               {}),
                                  sample_group(4, QStringLiteral("دو"), QString(), QString(), {},
                                               {})}
            << Rows{{"", "", QStringLiteral("عضوی ثبت نشده است."), QStringLiteral("یک")},
                    {"", "", QStringLiteral("عضوی ثبت نشده است."), QStringLiteral("دو")}};
        // No groups at all still give one body row, with the notice in the first column and the
        // other three cells empty.
        QTest::newRow("empty report")
            << QList<ReportGroup>{}
            << Rows{{QStringLiteral("گزارشی برای این تاریخ ثبت نشده است."), "", "", ""}};
    }

    void body_rows()
    {
        QFETCH(QList<ReportGroup>, report);
        QFETCH(Rows, expected);
        Rows expected_prepared;
        for (const QStringList& row : std::as_const(expected))
            expected_prepared.append(prepared(row));
        // The two -1 arguments take in every table and page, and false leaves the header rows out,
        // so only body rows are compared.
        QCOMPARE(placed_rows(layout_of(report), -1, -1, false), expected_prepared);
    }

    void title_header_and_table_style()
    {
        // Sizes and styles are read from the document, positions from its layout, since only the
        // layout knows where things land.
        const pdf_document::Document document = build_document({crew(1)}, date);
        QCOMPARE(document.page_size.width(), mm(297));
        QCOMPARE(document.page_size.height(), mm(210));
        QCOMPARE(document.right_margin, mm(10));
        QCOMPARE(document.left_margin, mm(10));
        QCOMPARE(document.top_margin, mm(12));
        QCOMPARE(document.bottom_margin, mm(12));

        const pdf_document::Layout layout = pdf_document::lay_out(document);
        const pdf_document::Page& page = layout.pages.first();
        const pdf_document::TextLine& title = page.lines.first();
        QCOMPARE(title.text, prepare_text(QStringLiteral("گزارش روزانه پروژه - 2026-09-04")));
        // Drawn from the left: the date as stored, then the dash, then the Persian words.
        QVERIFY2(title.text.startsWith(QStringLiteral("2026-09-04 - ")), qPrintable(title.text));
        QCOMPARE(title.font_name, QStringLiteral("PersianFont"));
        QCOMPARE(title.font_size, 16.0);
        QVERIFY(qAbs(title.origin.x() + title.width / 2 - mm(297) / 2) < 1e-6);  // centred

        // The table starts 20 pt (title leading) + 8 pt + 3 mm below the top margin.
        const pdf_document::PlacedRow& header = page.rows.first();
        QVERIFY(header.header);
        // In points this is about 34.02 + 20 + 8 + 8.50 = 70.52. Changing the title's leading or
        // either gap moves the table and fails here.
        QVERIFY(qAbs(header.rect.top() - (mm(12) + 20 + 8 + mm(3))) < 1e-6);
        QCOMPARE(placed_rows(layout, -1, -1, true).first(),
                 prepared({QStringLiteral("شرح کار"), QStringLiteral("ناحیه"),
                           QStringLiteral("اعضا"), QStringLiteral("سرپرست")}));
        // 110 + 42 + 65 + 42 = 259 mm, which fits in the 277 mm between the margins; centring
        // leaves (297 - 259) / 2 = 19 mm on each side.
        const QList<qreal> widths{mm(110), mm(42), mm(65), mm(42)};
        for (int column = 0; column < 4; ++column)
            QVERIFY(qAbs(header.cells[column].rect.width() - widths[column]) < 1e-6);
        QVERIFY(qAbs(header.rect.left() - mm(19)) < 1e-6);  // 259 mm centred on 297 mm

        // The table has to be the last piece of content: std::get throws if another kind stands
        // there.
        const auto& table = std::get<pdf_document::Table>(document.content.back());
        QCOMPARE(table.style.grid_width, 0.6);
        QCOMPARE(table.style.grid_color, QColor(0x80, 0x80, 0x80));
        QCOMPARE(table.style.header_background, QColor(0xD3, 0xD3, 0xD3));
        QCOMPARE(table.style.vertical_alignment, pdf_document::VerticalAlignment::Middle);
        QCOMPARE(table.style.padding.left, 5.0);
        QCOMPARE(table.style.padding.top, 5.0);
        QVERIFY(table.style.repeat_header);
        // Styles by column: Cell (right) for the first three, Center for the supervisor.
        QCOMPARE(table.rows[0][0].style.name, QStringLiteral("Header"));
        QCOMPARE(table.rows[1][0].style.name, QStringLiteral("Cell"));
        QCOMPARE(table.rows[1][0].style.alignment, pdf_document::Alignment::Right);
        QCOMPARE(table.rows[1][3].style.name, QStringLiteral("Center"));
        QCOMPARE(table.rows[1][3].style.font_size, 9.0);
    }

    void long_report_repeats_header_on_next_page()
    {
        // 20 groups of three members make 60 body rows, enough to need a second page.
        QList<ReportGroup> report;
        for (int number = 1; number <= 20; ++number)
            report.append(crew(number));
        const pdf_document::Layout layout = layout_of(report);
        QVERIFY(layout.pages.size() >= 2);
        for (const pdf_document::Page& page : layout.pages)
            QVERIFY(page.rows.first().header);
        // Exactly 60 shows that no row is lost or doubled at a page break; repeated headers are
        // not counted.
        QCOMPARE(placed_rows(layout, -1, -1, false).size(), 60);
    }

    void written_file_reads_back()
    {
        // Offers the export the same font data that initTestCase() registered. The page count
        // below is compared with an in-memory layout, and that only works if both measure text
        // alike.
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        // Other content already sits at the target path, so loading a valid PDF from it later
        // proves that the export replaced the file.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();

        QList<ReportGroup> report;
        for (int number = 1; number <= 20; ++number)
            report.append(crew(number));
        daily_project_pdf::export_daily_project_pdf(report, date, path);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), int(layout_of(report).pages.size()));
        QVERIFY(pdf.pageCount() >= 2);
        const QSizeF size = pdf.pagePointSize(0);
        // 297 x 210 mm in points. The half point of tolerance allows for rounding of the numbers
        // stored in the file.
        QVERIFY(qAbs(size.width() - 841.89) < 0.5 && qAbs(size.height() - 595.28) < 0.5);
        // The reader maps the presentation forms back to letters, in reading order. (Where it
        // puts a left-to-right date inside right-to-left text is its own guess: the drawing
        // order is checked on the layout.)
        const QString text = without_spaces(pdf.getAllText(0).text());
        // Spaces are stripped from the extracted text, so the words are searched for run together,
        // and the gaps the reader reports do not matter.
        QVERIFY2(text.contains(QStringLiteral("گزارشروزانهپروژه-")), qPrintable(text.left(80)));
        QVERIFY(text.contains(QStringLiteral("سرپرست")));
    }

    void fails_before_writing_without_font_data()
    {
        QTest::addColumn<bool>("broken_font");
        QTest::newRow("no candidate font") << false;
        QTest::newRow("candidate is no font") << true;
    }

    void fails_before_writing_without_font()
    {
        QFETCH(bool, broken_font);
        // This file holds good font data, but its name is not one the export accepts, so the first
        // row must end with no font found. The second row adds a file under an accepted name whose
        // content is no font.
        FontFolder fonts({{QStringLiteral("segoeui.ttf"), FontFolder::sans()}});
        if (broken_font)
            fonts.add_broken(QStringLiteral("tahoma.ttf"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        try {
            daily_project_pdf::export_daily_project_pdf({crew(1)}, date, path);
            QFAIL("written without a usable font");
        } catch (const FontNotFoundError& error) {
            // The two failures must stay distinguishable: this type only when no candidate exists,
            // a different std::runtime_error when a candidate cannot be used.
            QVERIFY(!broken_font);
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("فونت مناسب فارسی پیدا نشد."));
        } catch (const std::runtime_error&) {
            QVERIFY(broken_font);
        }
        // The folder is new, so a file here could only come from this export. The font therefore
        // has to be settled before the output is opened.
        QVERIFY(!QFile::exists(path));
    }
};

// Creates a GUI application object, which Qt's font classes need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DailyProjectPdfTest)
#include "test_daily_project_pdf.moc"
