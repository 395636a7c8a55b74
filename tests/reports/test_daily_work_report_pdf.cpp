/*
 * Tests the daily work report PDF, which consists of a centred title, a small information table
 * and a seven-column table of groups. Document tests check styles and widths, layout tests check
 * which text lands in which cell and where, and export tests write a file, read it back or expect
 * a failure that leaves no file. Layouts are measured with a font registered once at the start.
 * The export tests offer the same font data in a folder, so that the page count of a written file
 * can be compared with that of a layout.
 */
#include "reports/daily_work_report_pdf.h"
#include "support/font_folder.h"
#include "support/hostile_texts.h"
#include "support/pdf_layout.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using daily_work_report_pdf::build_document;
using daily_work_report_pdf::prepare_text;

namespace {

const QString kTitle = QStringLiteral("گزارش کار روزانه پروژه");
const QString kDate = QStringLiteral("2026-09-04");
// The position in this list is the column number used in the checks below, from 0 for the group to
// 6 for the progress.
const QStringList kHeaders{QStringLiteral("گروه"),       QStringLiteral("سرپرست"),
                           QStringLiteral("اعضا"),       QStringLiteral("ناحیههای فعالیت"),
                           QStringLiteral("شرح کار"),    QStringLiteral("وضعیت اجرا"),
                           QStringLiteral("درصد پیشرفت")};

WorkReportGroup crew(int number, int progress)
{
    // The last two fields are problems and description, which this report does not show. Their
    // recognisable texts let written_file_reads_back() check that they stay out of the PDF.
    return WorkReportGroup{number,
                           QStringLiteral("علی رضایی (سرپرست کارگاه)"),
                           QStringLiteral("محمد کریمی (بنا)، حسن احمدی، رضا نوری (کارگر ساده)"),
                           QStringLiteral("بلوک A، محوطه"),
                           QStringLiteral("بتن ریزی فونداسیون"),
                           QStringLiteral("در حال انجام"),
                           progress,
                           QStringLiteral("not drawn"),
                           QStringLiteral("not drawn either")};
}

// Numbers run from 1 to count. The remainder keeps the progress between 0 and 100 however many
// groups are asked for: group 60 gets 60, group 101 would get 0.
QList<WorkReportGroup> crews(int count)
{
    QList<WorkReportGroup> groups;
    for (int number = 1; number <= count; ++number)
        groups.append(crew(number, number % 101));
    return groups;
}

// Gives the placed result without writing a file. The title and date are fixed, so tests vary only
// the description and the groups.
pdf_document::Layout layout_of(const QString& description, const QList<WorkReportGroup>& groups)
{
    return pdf_document::lay_out(build_document(kTitle, kDate, description, groups));
}

// Reduces a text to its characters without spaces and without order. Two texts then compare equal
// even if one was wrapped into lines or split over pages, but a lost or doubled character still
// shows.
QString sorted_characters(const QString& text)
{
    QString characters = without_spaces(text);
    std::sort(characters.begin(), characters.end());
    return characters;
}

}  // namespace

class DailyWorkReportPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Every layout in this class needs the font under this name, so it is registered before
        // the first test. Measurements, and with them line breaks and page counts, follow from it.
        pdf_fonts::register_font(pdf_fonts::persian_font_name, FontFolder::sans());
    }

    void page_styles_and_tables()
    {
        const pdf_document::Document document =
            build_document(kTitle, kDate, QString(), {crew(1, 50)});
        QCOMPARE(document.page_size, QSizeF(841.89, 595.28));
        QCOMPARE(document.left_margin, 25.0);
        QCOMPARE(document.right_margin, 25.0);
        QCOMPARE(document.top_margin, 25.0);
        QCOMPARE(document.bottom_margin, 25.0);
        // The order is fixed: title, gap, information table, gap, report table. The std::get calls
        // below throw if a position holds another kind of content.
        QCOMPARE(document.content.size(), std::size_t(5));
        QCOMPARE(std::get<pdf_document::Spacer>(document.content[1]).height, 12.0);
        QCOMPARE(std::get<pdf_document::Spacer>(document.content[3]).height, 15.0);

        const auto& title = std::get<pdf_document::Paragraph>(document.content[0]);
        QCOMPARE(title.style.font_name, QStringLiteral("PersianFont"));
        QCOMPARE(title.style.font_size, 18.0);
        QCOMPARE(title.style.leading, 22.0);
        QCOMPARE(title.style.alignment, pdf_document::Alignment::Center);
        QCOMPARE(title.style.space_after, 6.0);

        const auto& information = std::get<pdf_document::Table>(document.content[2]);
        const auto& report = std::get<pdf_document::Table>(document.content[4]);
        // The widths are in points and add up to 750 and 690, both within the 791.89 that the page
        // leaves between its margins (841.89 - 2 x 25).
        QCOMPARE(information.column_widths, (QList<std::optional<qreal>>{100, 650}));
        QCOMPARE(report.column_widths,
                 (QList<std::optional<qreal>>{45, 100, 160, 110, 125, 80, 70}));
        // The information table has no header row: its labels stand in the first column. The
        // report table has one, which is what gets repeated on later pages.
        QCOMPARE(information.header_rows, 0);
        QCOMPARE(report.header_rows, 1);
        QVERIFY(report.style.repeat_header);
        // A QColor that was never set is invalid, so this checks that no header colour was given
        // to the information table.
        QVERIFY(!information.style.header_background.isValid());
        QCOMPARE(report.style.header_background, QColor(0xD3, 0xD3, 0xD3));
        // Apart from the header settings, both tables share one look, so they go through the same
        // checks.
        for (const pdf_document::Table* table : {&information, &report}) {
            QCOMPARE(table->style.grid_width, 0.5);
            QCOMPARE(table->style.grid_color, QColor(0x80, 0x80, 0x80));
            QCOMPARE(table->style.vertical_alignment, pdf_document::VerticalAlignment::Top);
            QCOMPARE(table->style.padding.left, 6.0);
            QCOMPARE(table->style.padding.right, 6.0);
            QCOMPARE(table->style.padding.top, 3.0);
            QCOMPARE(table->style.padding.bottom, 3.0);
            for (const auto& row : table->rows)
                for (const pdf_document::Paragraph& cell : row) {
                    // Checked for header cells too: they use the same size and alignment as the
                    // body and differ only in the background.
                    QCOMPARE(cell.style.font_name, QStringLiteral("PersianFont"));
                    QCOMPARE(cell.style.font_size, 9.0);
                    QCOMPARE(cell.style.leading, 14.0);
                    QCOMPARE(cell.style.alignment, pdf_document::Alignment::Right);
                    QCOMPARE(cell.style.space_after, 0.0);
                }
        }
    }

    void texts_in_their_cells_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QList<WorkReportGroup>>("groups");
        QTest::addColumn<QList<QStringList>>("information");
        QTest::addColumn<QList<QStringList>>("report");

        // A list holding one row, so that the body rows of each case can be appended with +.
        const QList<QStringList> header{prepared(kHeaders)};
        // Without groups the report table still appears with its header row, and the description
        // line stays in the information table with an empty value.
        QTest::newRow("no groups, no description")
            << QString() << QList<WorkReportGroup>{}
            << QList<QStringList>{prepared({"تاریخ گزارش", kDate}), {prepare_text("شرح کلی"), ""}}
            << header;
        // Each text is short enough to stay on one line in its column, so the expected cells need
        // no line breaks.
        const WorkReportGroup short_texts{4,          "علی (بنا)", "رضا، حسن", "بلوک A", "بتن",
                                          "انجام شد", 0,           "p",        "d"};
        // A copy that changes just what the case needs: number 2 after number 4 shows that the
        // list order is kept, 100 checks the other end of the progress range, and the cleared
        // members must give an empty cell.
        WorkReportGroup second = short_texts;
        second.group_number = 2;
        second.progress = 100;
        second.status = QStringLiteral("متوقف شد");
        second.members.clear();
        const QStringList short_cells = prepared({"علی (بنا)", "رضا، حسن", "بلوک A", "بتن"});
        QTest::newRow("groups in list order, progress with a percent sign")
            << QStringLiteral("بتن ریزی طبقه 3") << QList<WorkReportGroup>{short_texts, second}
            << QList<QStringList>{prepared({"تاریخ گزارش", kDate}),
                                  prepared({"شرح کلی", "بتن ریزی طبقه 3"})}
            << header + QList<QStringList>{QStringList{"4"} + short_cells +
                                               QStringList{prepare_text("انجام شد"), "0 %"},
                                           QStringList{"2", short_cells[0], "", short_cells[2],
                                                       short_cells[3], prepare_text("متوقف شد"),
                                                       "100 %"}};
        // The supervisor column is 100 pt wide with 6 pt of padding on each side, which leaves 88
        // pt for text, so the last word moves to a second line. Each line is prepared separately:
        // preparing the whole text and cutting it afterwards could put the end of the name on the
        // first line.
        QTest::newRow("a long text wraps, its first line holding its start")
            << QString()
            << QList<WorkReportGroup>{WorkReportGroup{1, "علی رضایی (سرپرست کارگاه)", "", "", "",
                                                      "", 5, "", ""}}
            << QList<QStringList>{prepared({"تاریخ گزارش", kDate}), {prepare_text("شرح کلی"), ""}}
            << header +
                   QList<QStringList>{
                       {"1", prepare_text("علی رضایی (سرپرست") + "\n" + prepare_text("کارگاه)"), "",
                        "", "", "", "5 %"}};
    }

    void texts_in_their_cells()
    {
        QFETCH(QString, description);
        QFETCH(QList<WorkReportGroup>, groups);
        QFETCH(QList<QStringList>, information);
        QFETCH(QList<QStringList>, report);
        const pdf_document::Layout layout = layout_of(description, groups);
        // With everything on one page, the rows compared below contain the report header exactly
        // once.
        QCOMPARE(layout.pages.size(), 1);
        QCOMPARE(layout.pages[0].lines.first().text, prepare_text(kTitle));
        // Table 0 is the information table and table 1 the report; header rows are included in
        // both results.
        QCOMPARE(placed_rows(layout, 0), information);
        QCOMPARE(placed_rows(layout, 1), report);
    }

    // Columns run from the left in their order ("گروه" at the left), each table centred on the
    // page, every text right-aligned in its cell.
    void columns_from_the_left_texts_to_the_right()
    {
        const pdf_document::Layout layout = layout_of(QStringLiteral("x"), {crew(1, 50)});
        const pdf_document::Page& page = layout.pages.first();
        const QList<qreal> widths{45, 100, 160, 110, 125, 80, 70};
        for (const pdf_document::PlacedRow& row : page.rows) {
            // Tables of different width are each centred: the left edge is at (841.89 - 750) / 2 =
            // 45.945 for the first and (841.89 - 690) / 2 = 75.945 for the second.
            const qreal total = row.table == 0 ? 750 : 690;
            QVERIFY(qAbs(row.rect.left() - (841.89 - total) / 2) < 1e-6);
            QVERIFY(qAbs(row.rect.width() - total) < 1e-6);
            for (int column = 0; column < row.cells.size(); ++column) {
                const QRectF rect = row.cells[column].rect;
                QVERIFY(qAbs(rect.width() -
                             (row.table == 0 ? QList<qreal>{100, 650} : widths)[column]) < 1e-6);
                // Each cell begins where the one before it ends, so the columns have neither gaps
                // nor overlaps and run from left to right.
                if (column > 0)
                    QVERIFY(qAbs(rect.left() - row.cells[column - 1].rect.right()) < 1e-6);
            }
        }
        QCOMPARE(placed_rows(layout, 1).first().first(), prepare_text(QStringLiteral("گروه")));
        // Every drawn line of a table ends 6 pt from its cell's right edge.
        int checked = 0;
        // A line is matched to its cell by its starting point. The title lies in no cell and is
        // passed over.
        for (const pdf_document::TextLine& line : page.lines) {
            for (const pdf_document::PlacedRow& row : page.rows)
                for (const pdf_document::PlacedCell& cell : row.cells)
                    if (cell.rect.contains(line.origin)) {
                        // The right end of the line is its start plus its width; 6 is the right
                        // padding of the cell.
                        QVERIFY(qAbs(line.origin.x() + line.width - (cell.rect.right() - 6)) <
                                1e-6);
                        ++checked;
                    }
        }
        // Keeps the loop from passing without having checked anything. The information table has 4
        // cells and the report 2 rows of 7, all with text, so at least 18 lines must match;
        // wrapped texts add more.
        QVERIFY(checked >= 4 + 14);
        // Title centred.
        const pdf_document::TextLine& title = page.lines.first();
        QVERIFY(qAbs(title.origin.x() + title.width / 2 - 841.89 / 2) < 1e-6);
        QCOMPARE(title.font_size, 18.0);
    }

    void long_report_repeats_its_header()
    {
        const pdf_document::Layout layout = layout_of(QString(), crews(60));
        QVERIFY(layout.pages.size() >= 2);
        // Starts at the second page, because the first one opens with the information table, whose
        // rows are not headers.
        for (int page = 1; page < layout.pages.size(); ++page) {
            const QList<QStringList> rows = placed_rows(layout, 1, page);
            QCOMPARE(rows.first(), prepared(kHeaders));
            QVERIFY(layout.pages[page].rows.first().header);
        }
        // 60 group rows plus one header for each page: with three pages the count would be 63.
        QCOMPARE(placed_rows(layout, 1).size(), 60 + int(layout.pages.size()));
        QVERIFY(
            placed_rows(layout, 0, 1).isEmpty());  // the information table only on the first page
    }

    void written_file_reads_back()
    {
        // The same font data as in initTestCase(), under a name the export accepts. Other data
        // would break lines elsewhere, and the page counts below could differ.
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        // The path is occupied by something that is no PDF, so a successful load shows that the
        // file was replaced. Closing it first makes sure that the bytes are written and the file
        // is free.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();

        const QList<WorkReportGroup> groups = crews(60);
        daily_work_report_pdf::export_daily_work_report_pdf(path, kTitle, kDate,
                                                            QStringLiteral("روز خوب"), groups);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        // The layout gets the same description and groups as the export, so any difference comes
        // from drawing or writing the pages.
        QCOMPARE(pdf.pageCount(), int(layout_of(QStringLiteral("روز خوب"), groups).pages.size()));
        QVERIFY(pdf.pageCount() >= 2);
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QSizeF size = pdf.pagePointSize(page);
            QVERIFY(qAbs(size.width() - 841.89) < 0.5 && qAbs(size.height() - 595.28) < 0.5);
            // Gaps in the extracted text depend on the reader, so spaces are removed and the words
            // below are written without them.
            const QString text = without_spaces(pdf.getAllText(page).text());
            QVERIFY2(text.contains(QStringLiteral("درصدپیشرفت")), qPrintable(text.left(200)));
            QVERIFY(text.contains(QStringLiteral("ناحیههایفعالیت")));
            // Covers both marker texts from crew(), since "not drawn either" also starts with
            // these letters. Checked on every page, as each group carries them.
            QVERIFY(!text.contains(QStringLiteral("notdrawn")));
        }
        // The date and the title stand above the groups, so they are looked for on the first page.
        const QString first = without_spaces(pdf.getAllText(0).text());
        QVERIFY2(first.contains(kDate), qPrintable(first.left(200)));
        QVERIFY(first.contains(QStringLiteral("گزارشکارروزانهپروژه")));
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
        // A real font under a name the export does not accept, so it must be ignored. The other
        // case adds an accepted name with unusable content, which has to fail in a different way.
        FontFolder fonts({{QStringLiteral("DejaVuSerif.ttf"), FontFolder::serif()}});
        if (broken_font)
            fonts.add_broken(QStringLiteral("arial.ttf"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        try {
            daily_work_report_pdf::export_daily_work_report_pdf(path, kTitle, kDate, QString(),
                                                                {crew(1, 5)});
            // Reached only if the export returns normally; the macro records the failure and
            // leaves the test.
            QFAIL("written without a usable font");
        } catch (const FontNotFoundError& error) {
            QVERIFY(!broken_font);
            // This wording differs from the message of the daily project report, so the two
            // exports do not share one text.
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("فونت مناسب پیدا نشد."));
        } catch (const std::runtime_error&) {
            QVERIFY(broken_font);
        }
        // Neither failure may leave a file behind, not even an empty one, so the font must be
        // loaded before the output is created.
        QVERIFY(!QFile::exists(path));
    }

    void hostile_texts_are_written_data() { add_hostile_text_rows(); }

    // Every character of each prepared text is drawn once, whatever pages its row runs over,
    // and the file is written and read back.
    void hostile_texts_are_written()
    {
        QFETCH(QString, text);
        // One text fills every text field and the description, so each text column is tested at
        // once. The last two fields are not drawn and are not looked for below.
        const QList<WorkReportGroup> groups{
            WorkReportGroup{1, text, text, text, text, text, 7, text, text}};
        const pdf_document::Layout layout = layout_of(text, groups);
        const QString expected = sorted_characters(prepare_text(text));
        // Slots 0 to 6 collect the columns of the report table and slot 7 the description from the
        // information table.
        QStringList drawn(8);
        // Walks through all pages because a tall row may continue on the next one. Report cells
        // are taken from all rows but the header; from the information table only row 1, column 1
        // counts, the value beside the description label.
        for (const pdf_document::Page& page : layout.pages)
            for (const pdf_document::PlacedRow& row : page.rows)
                for (const pdf_document::PlacedCell& cell : row.cells)
                    if (row.table == 1 ? !row.header : row.row == 1 && cell.column == 1)
                        drawn[row.table == 1 ? cell.column : 7] += cell.lines.join(QString());
        // Columns 0 and 6 hold the group number and the progress instead of the text, so they are
        // left out.
        for (int column : {1, 2, 3, 4, 5, 7})
            QCOMPARE(sorted_characters(drawn[column]), expected);

        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        daily_work_report_pdf::export_daily_work_report_pdf(path, kTitle, kDate, text, groups);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        // The written file must break into pages where the layout does, also for rows taller than
        // a page.
        QCOMPARE(pdf.pageCount(), int(layout.pages.size()));
    }
};

// Qt's font and PDF classes need a GUI application object, which this macro creates before running
// the tests.
QTEST_MAIN(DailyWorkReportPdfTest)
#include "test_daily_work_report_pdf.moc"
