/*
 * Checks the timesheet PDF at two levels. Most tests build a document and lay it out in memory,
 * where rows, text lines, backgrounds and grid rules have exact positions; the others export a
 * file and read it back with QPdfDocument. Tables are numbered 0 for the person, 1 for the totals
 * and 2 for the days. Placed rows list their cells from left to right, so the first logical column
 * is the last entry of a row. The layout tests need the font that initTestCase registers.
 */
#include "reports/timesheet_pdf.h"
#include "support/font_folder.h"
#include "support/pdf_layout.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

using timesheet_pdf::prepare_text;

namespace {

const QString kTitle = QStringLiteral("تایمشیت ماهانه - فروردین 1403");
// Logical order, from the date to the note. Placed rows have it reversed, so logical column c of
// 14 stands at index 13 - c.
const QStringList kHeaders{"تاریخ",           "روز هفته",         "نوع روز", "وضعیت",  "ساعت ورود",
                           "ساعت خروج",       "کارکرد",           "تأخیر",   "تعجیل",  "اضافهکاری",
                           "شب‌کاری", "کار در روز تعطیل", "مرخصی",   "توضیحات"};
const QStringList kTotals{
    "حضور",           "غیبت",      "مرخصی",           "کارکرد",           "تأخیر",
    "تعجیل",          "اضافهکاری", "شب‌کاری", "کار در روز تعطیل", "مأموریت",
    "مانده مرخصی سال"};
// Contains Persian letters, so a drawn balance has to be compared with its prepared form and not
// with this text.
const QString kBalance = QStringLiteral("12 روز و 3:20");

// All eleven values differ, so two swapped columns cannot go unnoticed.
TimesheetSummary full_summary()
{
    return {{"present", "21"},     {"absent", "2"},      {"leave", "1"},
            {"work", "100:00"},    {"delay", "01:15"},   {"early", "00:45"},
            {"overtime", "12:30"}, {"night", "02:00"},   {"holiday_work", "04:00"},
            {"mission", "4"},      {"balance", kBalance}};
}

// A line per day of Farvardin 1403 up to count, with its own date and times.
TimesheetRows days(int count)
{
    // The day is padded to two digits in the date and the check-out time: day 2 gives 1403/01/02
    // and 16:02. The kind of day and the leave are empty in each line, which the text counts below
    // rely on.
    TimesheetRows rows;
    for (int day = 1; day <= count; ++day)
        rows.append({QStringLiteral("1403/01/%1").arg(day, 2, 10, QLatin1Char('0')), "شنبه", "",
                     "حاضر", "08:00", QStringLiteral("16:%1").arg(day, 2, 10, QLatin1Char('0')),
                     "08:30", "00:00", "00:00", "00:30", "00:00", "00:00", "",
                     QStringLiteral("یادداشت %1").arg(day)});
    return rows;
}

// Stops before any file is written. The font is passed by name, so a test can ask for the standard
// font without changing what is registered.
pdf_document::Document document_of(const TimesheetSummary& summary, const TimesheetRows& rows,
                                   const QString& font = QStringLiteral("PersianFont"))
{
    return timesheet_pdf::build_document(font, kTitle, QStringLiteral("علی رضایی"),
                                         QStringLiteral("0012"), QStringLiteral("بنا"), summary,
                                         rows);
}

// Takes the list by value, so the caller's list keeps its order.
QStringList reversed(QStringList texts)
{
    std::reverse(texts.begin(), texts.end());
    return texts;
}

// Searches the pages in order, so for a table with a header the result is the header row on its
// first page. The reference points into the layout, which must outlive it: pass a named layout,
// not a temporary. A table without rows ends the test program, as there is no row to return.
const pdf_document::PlacedRow& first_row(const pdf_document::Layout& layout, int table)
{
    for (const pdf_document::Page& page : layout.pages)
        for (const pdf_document::PlacedRow& row : page.rows)
            if (row.table == table)
                return row;
    qFatal("no row of table %d", table);
}

// Positions are sums of fractions such as 841.89, so exact equality could fail by rounding.
bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 1e-6;
}

// Where a text stands on a page of the written file; a null rectangle when it is not there.
QRectF place_of(QPdfDocument& pdf, int page, const QString& text)
{
    // Finds the first occurrence only, so the text should be unique on the page. The index into
    // the page's text is also the start of the selection whose rectangle is returned.
    const int index = pdf.getAllText(page).text().indexOf(text);
    return index < 0 ? QRectF()
                     : pdf.getSelectionAtIndex(page, index, int(text.size())).boundingRectangle();
}

}  // namespace

class TimesheetPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before all the tests, so the font is registered before the
    // first document is laid out.
    void initTestCase()
    {
        pdf_fonts::register_font(pdf_fonts::persian_font_name, FontFolder::sans());
    }

    // In all three tables the first logical column stands at the right edge.
    void tables_read_right_to_left()
    {
        const pdf_document::Layout layout =
            pdf_document::lay_out(document_of(full_summary(), days(2)));
        // All tables fit on one page here, so the row lists below are not interrupted by a
        // repeated header.
        QCOMPARE(layout.pages.size(), 1);

        // The code is drawn as received; "0012" and the dates have no letters to reorder.
        QCOMPARE(placed_rows(layout, 0),
                 (QList<QStringList>{{"0012", prepare_text("کد پرسنلی"), prepare_text("علی رضایی"),
                                      prepare_text("نام پرسنل")},
                                     {"", "", prepare_text("بنا"), prepare_text("سمت / تخصص")}}));
        QCOMPARE(placed_rows(layout, 1),
                 (QList<QStringList>{reversed(prepared(kTotals)),
                                     {prepare_text(kBalance), "4", "04:00", "02:00", "12:30",
                                      "00:45", "01:15", "100:00", "1", "2", "21"}}));
        // The header row is part of the table: two days give three placed rows.
        const QList<QStringList> day_rows = placed_rows(layout, 2);
        QCOMPARE(day_rows.size(), 3);
        QCOMPARE(day_rows[0], reversed(prepared(kHeaders)));
        QCOMPARE(day_rows[1], reversed(prepared(days(2)[0])));
        // The date is logical column 0 and therefore the last entry, at the right edge.
        QCOMPARE(day_rows[2].last(), QStringLiteral("1403/01/02"));
        // Index 8 from the left is logical column 13 - 8 = 5, the check-out time.
        QCOMPARE(day_rows[2][8], QStringLiteral("16:02"));

        // Heading widths from the left, every table centred between the 20 pt margins.
        const pdf_document::PlacedRow& heading = first_row(layout, 0);
        // From the left these are the code, its label, the name and its label; together 460
        // points.
        const QList<qreal> widths{100, 90, 180, 90};
        for (int column = 0; column < 4; ++column)
            QVERIFY(near(heading.cells[column].rect.width(), widths[column]));
        for (int table = 0; table < 3; ++table) {
            const QRectF rect = first_row(layout, table).rect;
            // Compares the free space on both sides between table and margin: equal gaps mean that
            // the table is centred.
            QVERIFY(near(rect.left() - 20, 841.89 - 20 - rect.right()));
        }
    }

    void page_styles_and_backgrounds()
    {
        const pdf_document::Document document = document_of(full_summary(), days(3));
        // A4 in landscape, in points.
        QCOMPARE(document.page_size, QSizeF(841.89, 595.28));
        QCOMPARE(document.left_margin, 20.0);
        QCOMPARE(document.right_margin, 20.0);
        QCOMPARE(document.top_margin, 20.0);
        QCOMPARE(document.bottom_margin, 20.0);

        const pdf_document::Layout layout = pdf_document::lay_out(document);
        const pdf_document::Page& page = layout.pages.first();
        const pdf_document::TextLine& title = page.lines.first();
        QCOMPARE(title.text, prepare_text(kTitle));
        QCOMPARE(title.font_name, QStringLiteral("PersianFont"));
        QCOMPARE(title.font_size, 18.0);
        // The origin is the left end of the line, so adding half the width gives its centre, which
        // must be the middle of the page.
        QVERIFY(qAbs(title.origin.x() + title.width / 2 - 841.89 / 2) < 1e-6);
        // Title leading 22, 6 after it, then 10 of space: the heading table starts 38 below the
        // margin.
        QVERIFY(near(first_row(layout, 0).rect.top(), 20 + 22 + 6 + 10));
        // The heading table starts at 58 and has two rows of 18, so with the gap of 10 the totals
        // start at 104.
        QVERIFY(
            near(first_row(layout, 1).rect.top(), first_row(layout, 0).rect.top() + 2 * 18 + 10));

        // Font sizes by table: 10, 10 and 7 points, one line of 12 points in 3 + 3 of padding.
        QMap<qreal, int> sizes;
        // A size not seen before starts at 0 in the map. The title falls under 18 and does not
        // disturb the two counts checked below.
        for (const pdf_document::TextLine& line : page.lines)
            sizes[line.font_size] += 1;
        // The first heading row has four texts and the second only two; the totals are 11 headers
        // and 11 values. Empty cells produce no text line.
        QCOMPARE(sizes.value(10), 6 + 22);  // heading cells with text, totals
        // The header, and three working days with an empty kind and leave cell.
        QCOMPARE(sizes.value(7), 14 + 3 * 12);
        for (const pdf_document::PlacedRow& row : page.rows)
            QVERIFY(near(row.rect.height(), 18));

        // Backgrounds: grey behind both header rows, then white and white smoke from the first day.
        QList<QColor> fills;
        // The order of the fills matters here: the header of the totals, the header of the days,
        // then one per day. The heading table adds none.
        for (const pdf_document::Fill& fill : page.fills)
            fills.append(fill.color);
        QCOMPARE(fills, (QList<QColor>{QColor(0xD3, 0xD3, 0xD3), QColor(0xD3, 0xD3, 0xD3),
                                       Qt::white, QColor(0xF5, 0xF5, 0xF5), Qt::white}));
        // Half-point black grid lines around and between all cells of the three tables.
        QCOMPARE(page.rules.size(), (3 + 5) + (3 + 12) + (5 + 15));
        // The count above is rows + 1 horizontal and columns + 1 vertical lines per table: 2 by 4
        // for the person, 2 by 11 for the totals and 4 by 14 for the days with their header, 43 in
        // all.
        for (const pdf_document::Rule& rule : page.rules) {
            QCOMPARE(rule.width, 0.5);
            QCOMPARE(rule.color, QColor(Qt::black));
        }
    }

    // Eleven totals in a table that stays within the frame, every text on one line, even with
    // a long negative balance; the day table below keeps its place.
    void eleven_totals_fit_the_page()
    {
        // Starts from the full summary and makes the two widest values longer than usual, so the
        // column widths are tested under pressure.
        TimesheetSummary summary = full_summary();
        summary.insert("balance", QStringLiteral("-123 روز و 7:05"));
        summary.insert("work", QStringLiteral("1234:56"));
        const pdf_document::Layout layout = pdf_document::lay_out(document_of(summary, days(2)));
        QCOMPARE(layout.pages.size(), 1);
        const pdf_document::PlacedRow& header = first_row(layout, 1);
        QCOMPARE(header.cells.size(), 11);
        // The frame runs from 20 to 821.89; the small tolerance absorbs rounding in the summed
        // column widths.
        QVERIFY(header.rect.left() >= 20 - 1e-6 && header.rect.right() <= 841.89 - 20 + 1e-6);
        // A line break inside a placed text means that the cell was wrapped.
        for (const QStringList& row : placed_rows(layout, 1))
            for (const QString& text : row)
                QVERIFY2(!text.contains(u'\n'), qPrintable(text));
        // The last row holds the values, and its first entry is the leftmost cell, the balance.
        QCOMPARE(placed_rows(layout, 1).last().first(), prepare_text("-123 روز و 7:05"));
        // The distance is again two rows of 18 and the gap of 10, so neither totals row grew
        // taller.
        QVERIFY(
            near(first_row(layout, 2).rect.top(), first_row(layout, 1).rect.top() + 2 * 18 + 10));
    }

    // Counts fall back to "0", sums to "00:00" and the balance to an empty cell, here at the left
    // end. Without days only the header row of the table remains.
    void missing_keys_and_no_days()
    {
        const pdf_document::Layout layout =
            pdf_document::lay_out(document_of(TimesheetSummary{{"work", "03:00"}}, {}));
        QCOMPARE(placed_rows(layout, 1).last(),
                 (QStringList{"", "0", "00:00", "00:00", "00:00", "00:00", "00:00", "03:00", "0",
                              "0", "0"}));
        QCOMPARE(placed_rows(layout, 2), QList<QStringList>{reversed(prepared(kHeaders))});
    }

    void a_long_month_repeats_the_header()
    {
        const pdf_document::Layout layout =
            pdf_document::lay_out(document_of(full_summary(), days(31)));
        QCOMPARE(layout.pages.size(), 2);
        // The third argument picks a page, counted from 0, so this is the part of the day table on
        // the second page.
        const QList<QStringList> second = placed_rows(layout, 2, 1);
        QCOMPARE(second.first(), reversed(prepared(kHeaders)));
        // The person and the totals are not repeated on the second page.
        QVERIFY(placed_rows(layout, 0, 1).isEmpty() && placed_rows(layout, 1, 1).isEmpty());
        // The header appears once on each of the two pages, in addition to the 31 days.
        QCOMPARE(placed_rows(layout, 2).size(), 2 + 31);
        QCOMPARE(second.last().last(), QStringLiteral("1403/01/31"));
    }

    // A long note wraps in its own column; the short columns keep their texts on one line.
    void a_long_note_does_not_squeeze_the_other_columns()
    {
        TimesheetRows rows = days(2);
        // Index 13 is the note. 800 repetitions cannot fit on one line, and trimmed() drops the
        // space left after the last one.
        rows[0][13] = QString(QStringLiteral("توضیح طولانی ")).repeated(800).trimmed();
        const pdf_document::Layout layout =
            pdf_document::lay_out(document_of(full_summary(), rows));
        const pdf_document::PlacedRow& header = first_row(layout, 2);
        QVERIFY(header.rect.left() >= 20 - 1e-6 && header.rect.right() <= 841.89 - 20 + 1e-6);
        for (const QStringList& row : placed_rows(layout, 2)) {
            // Starts at 1 because index 0 is the leftmost cell, the note itself, which is allowed
            // to wrap.
            for (int column = 1; column < row.size(); ++column)
                QVERIFY2(!row[column].contains(u'\n'), qPrintable(row[column]));
        }
        // Entry 0 is the header, so entry 1 is the first day with the long note.
        QVERIFY(placed_rows(layout, 2)[1].first().count(u'\n') > 10);
    }

    void written_file_reads_back()
    {
        // Declared first so that the font folder stays in place for the whole export.
        FontFolder fonts({{QStringLiteral("DejaVuSans.ttf"), FontFolder::sans()}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("timesheet.pdf"));
        // An older file at the same path must be replaced by the export, not kept or appended to.
        // It is closed first, so its content is on disk and no handle is open during the export.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        timesheet_pdf::export_timesheet_pdf(path, kTitle, QStringLiteral("علی رضایی"),
                                            QStringLiteral("0012"), QStringLiteral("بنا"),
                                            full_summary(), days(31));

        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            const QSizeF size = pdf.pagePointSize(page);
            // The size read back may be rounded, so half a point of difference is accepted.
            QVERIFY(qAbs(size.width() - 841.89) < 0.5 && qAbs(size.height() - 595.28) < 0.5);
        }
        const QString first = pdf.getAllText(0).text();
        for (const char* text : {"1403/01/01", "16:01", "100:00", "12:30", "0012", "علی", "3:20"})
            QVERIFY2(first.contains(text), text);
        const QString second = pdf.getAllText(1).text();
        QVERIFY(second.contains(QStringLiteral("1403/01/31")));
        QVERIFY(second.contains(QStringLiteral("توضیحات")));  // the repeated header
        // The code stands in the heading table only, which is not repeated on page two.
        QVERIFY(!second.contains(QStringLiteral("0012")));

        // Right to left by positions: the code left of the name, the present days right of the
        // overtime, the date right of the check-out time.
        const auto left_of = [&pdf](const QString& left, const QString& right) {
            // A text that is not found gives a null rectangle and makes the check fail instead of
            // comparing empty positions. The two texts must not overlap: the right edge of one
            // lies before the left edge of the other.
            const QRectF a = place_of(pdf, 0, left);
            const QRectF b = place_of(pdf, 0, right);
            return !a.isNull() && !b.isNull() && a.right() < b.left();
        };
        QVERIFY(left_of("0012", "علی"));
        QVERIFY(left_of("12:30", "100:00"));
        QVERIFY(left_of("3:20", "12:30"));  // the balance, last of the totals, at the left
        QVERIFY(left_of("16:01", "1403/01/01"));

        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // FontFile2 is the PDF key under which a TrueType font program is stored.
        QVERIFY(written.readAll().contains("/FontFile2"));  // the font is embedded
    }

    // Without any candidate font the document is still written, in the standard font: the
    // dates, times and numbers are there.
    void without_a_font_the_standard_font_is_used()
    {
        // An empty folder offers no candidate font, which forces the fallback.
        FontFolder fonts;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("timesheet.pdf"));
        // The returned name is the one to build a document with, so the fallback shows up here
        // before anything is written.
        QCOMPARE(timesheet_pdf::register_persian_font(), QStringLiteral("Helvetica"));
        timesheet_pdf::export_timesheet_pdf(path, kTitle, QStringLiteral("علی رضایی"),
                                            QStringLiteral("0012"), QStringLiteral("بنا"),
                                            full_summary(), days(3));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        const QString text = pdf.getAllText(0).text();
        for (const char* expected : {"1403/01/03", "08:00", "100:00", "0012", "21"})
            QVERIFY2(text.contains(expected), expected);

        // Lays out the same data with the fallback name to check that each line on the page uses
        // it, the title included.
        const pdf_document::Layout layout = pdf_document::lay_out(
            document_of(full_summary(), days(3), QStringLiteral("Helvetica")));
        for (const pdf_document::TextLine& line : layout.pages.first().lines)
            QCOMPARE(line.font_name, QStringLiteral("Helvetica"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A font program is expected in the file in the fallback case too.
        QVERIFY(written.readAll().contains("/FontFile2"));
    }

    void failures_reach_the_caller()
    {
        QTemporaryDir dir;
        {
            // The inner scope ends the life of this font folder before the second case, which is
            // about the missing output folder and not about the font.
            FontFolder fonts;
            fonts.add_broken(QStringLiteral("segoeui.ttf"));
            const QString path = dir.filePath(QStringLiteral("broken font.pdf"));
            QVERIFY_THROWS_EXCEPTION(
                std::runtime_error, timesheet_pdf::export_timesheet_pdf(path, kTitle, "n", "c", "p",
                                                                        full_summary(), days(1)));
            // A font that cannot be loaded must not leave a partial file behind.
            QVERIFY(!QFile::exists(path));
        }
        // The parent folder does not exist, so opening the output has to fail, and the caller gets
        // the same exception type as for the font.
        const QString path = dir.filePath(QStringLiteral("no folder/timesheet.pdf"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 timesheet_pdf::export_timesheet_pdf(path, kTitle, "n", "c", "p",
                                                                     full_summary(), days(1)));
    }
};

QTEST_MAIN(TimesheetPdfTest)
#include "test_timesheet_pdf.moc"
