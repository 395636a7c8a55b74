/*
 * Checks how logical-order Persian text becomes shaped, left-to-right drawing order, and how a
 * paragraph is split into lines of a limited width. The table tests pair an input with the exact
 * UTF-16 units expected, so a wrong joining form or a misplaced word shows up as a plain string
 * difference. Widths come from a measuring function that counts units, which turns every width
 * limit into a number of characters. Random text then checks general rules instead of exact
 * results. The number isolation tested last is a separate path: it keeps logical order and only
 * adds isolate characters around dates.
 */
#include "reports/daily_project_pdf.h"
#include "reports/daily_work_report_pdf.h"
#include "reports/persian_text.h"
#include "reports/timesheet_pdf.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBoundaryFinder>

#include <limits>

namespace {

// A text from UTF-16 code units, so expected presentation forms are written out.
QString units(std::initializer_list<char16_t> code_units)
{
    // The units are appended as listed, so a list reads in drawing order from left to right: the
    // last letter of a right-to-left word comes first.
    QString text;
    for (char16_t unit : code_units)
        text.append(QChar(unit));
    return text;
}

// Every character one unit wide: a line of max_width characters fits.
qreal count_width(const QString& text)
{
    // size() counts UTF-16 units, so a combining mark adds 1 and a surrogate pair adds 2 to the
    // width.
    return text.size();
}

// The finder starts at position 0 and each boundary it reaches closes one grapheme: "ab" has
// boundaries at 1 and 2, then -1, which gives 2. A letter with several marks counts as 1, and an
// empty text gives 0.
int grapheme_count(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// No finite width exceeds infinity, so with this limit only the line breaks in the text itself
// split it.
const qreal unlimited = std::numeric_limits<qreal>::infinity();

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name without the suffix then runs once per row.
class PersianTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prepares_text_data()
    {
        // A QVariant column lets a missing value, an integer and a string pass through the same
        // test.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");

        // سلام: seen initial, lam-alef final ligature, meem final; reversed for drawing.
        const QString salam = units({0xFEE1, 0xFEFC, 0xFEB3});
        // پروژه with the Persian letters peh and jeh.
        const QString project = units({0xFEE9, 0xFB8A, 0xFEED, 0xFEAE, 0xFB58});

        // A missing value must come out as an empty text. QString's == treats null and empty as
        // equal, so the comparison does not tell the two apart.
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
        // Zero is a value, not a missing one, so it must print as "0".
        QTest::newRow("integer 0") << QVariant(0) << QStringLiteral("0");
        QTest::newRow("group number") << QVariant(12) << QStringLiteral("12");
        QTest::newRow("word with lam-alef") << QVariant(QStringLiteral("سلام")) << salam;
        QTest::newRow("Persian letters") << QVariant(QStringLiteral("پروژه")) << project;
        // With no letter before it the ligature takes its isolated form FEFB, where the word above
        // needs the final form FEFC.
        QTest::newRow("lam-alef alone") << QVariant(QStringLiteral("لا")) << units({0xFEFB});
        // The words swap sides around the number, but 1404 is still read from left to right.
        // Reversing the whole string would give 4041.
        QTest::newRow("number keeps its digit order")
            << QVariant(QStringLiteral("سال 1404 است"))
            << units({0xFE96, 0xFEB3, 0xFE8D}) + QStringLiteral(" 1404 ") +
                   units({0xFEDD, 0xFE8E, 0xFEB3});
        // The first strong character is Latin, so Excel stays at the left and PDF at the right;
        // only the Persian word between them is reversed in place.
        QTest::newRow("Latin first is left to right")
            << QVariant(QStringLiteral("Excel خروجی PDF"))
            << QStringLiteral("Excel ") + units({0xFBFD, 0xFE9F, 0xFEED, 0xFEAE, 0xFEA7}) +
                   QStringLiteral(" PDF");
        // The yeh before U+200C takes its final form FBFD and the reh after it the isolated form
        // FEAD. The character itself stays in the output.
        QTest::newRow("zero-width non-joiner kept and breaks joining")
            << QVariant(QStringLiteral("می‌روم"))
            << units({0xFEE1, 0xFEED, 0xFEAD, 0x200C, 0xFBFD, 0xFEE3});
        // Reordering brings the closing parenthesis to the left end, where it must be mirrored
        // into an opening one. Without mirroring the result would start with ")".
        QTest::newRow("parentheses mirrored")
            << QVariant(QStringLiteral("(کار)"))
            << QStringLiteral("(") + units({0xFEAD, 0xFE8E, 0xFB90}) + QStringLiteral(")");
        // Reordering works within a line. Reversing across the break would put the second line
        // first.
        QTest::newRow("two lines keep their order")
            << QVariant(QStringLiteral("سلام\nپروژه")) << salam + QStringLiteral("\n") + project;
        // The first strong character of the whole text sets the direction, so the second line is
        // drawn as C, beh, A. Judged alone it would start with a Latin letter and keep A at the
        // left.
        QTest::newRow("one direction for all lines")
            << QVariant(QStringLiteral("سلام\nA ب C"))
            << salam + QStringLiteral("\nC ") + units({0xFE8F}) + QStringLiteral(" A");
        // None of these has a letter to set a direction, so each text is its own expected value.
        // In a right-to-left paragraph "12-" would be drawn as "-12".
        for (const char* plain : {"2026-03-21", "1400/01/15", "08:30", "00:00", "50 %", "100:00",
                                  "-", "(12)", "2026-09-04 / 1405-06-13", "12-"})
            QTest::newRow(plain) << QVariant(QString::fromLatin1(plain))
                                 << QString::fromLatin1(plain);
        QTest::newRow("Persian digits without strong characters")
            << QVariant(QStringLiteral("۱۴۰۵/۰۶/۱۳")) << QStringLiteral("۱۴۰۵/۰۶/۱۳");

        // Marks stay combining characters, right after the form of their letter, so that the
        // drawing can put them over or under it.
        QTest::newRow("shadda after its letter")
            << QVariant(QStringLiteral("محمّد")) << units({0xFEAA, 0xFEE4, 0x0651, 0xFEA4, 0xFEE3});
        // The mark is a unit of its own here: 0654 follows the final heh FEEA instead of merging
        // with it.
        QTest::newRow("hamza above after the final heh")
            << QVariant(QStringLiteral("خانهٔ")) << units({0xFEEA, 0x0654, 0xFEE7, 0xFE8E, 0xFEA7});
        // Here the letter and its hamza are the single unit FBA5, against the pair FEEA, 0654 in
        // the row above.
        QTest::newRow("heh with hamza above joins as one letter")
            << QVariant(QStringLiteral("خانۀ")) << units({0xFBA5, 0xFEE7, 0xFE8E, 0xFEA7});
        // Lam and alef merge into FEFC although a mark follows the alef: five units go in and four
        // come out.
        QTest::newRow("tanween of the alef follows the lam-alef ligature")
            << QVariant(QStringLiteral("مثلاً")) << units({0xFEFC, 0x064B, 0xFE9C, 0xFEE3});
        // The first beh still takes its initial form FE91 and the second its final form FE90,
        // although 064E stands between the two letters.
        QTest::newRow("marks do not break joining")
            << QVariant(QStringLiteral("بَبِ")) << units({0xFE90, 0x0650, 0xFE91, 0x064E});
        QTest::newRow("mark without a letter takes its spacing form")
            << QVariant(QStringLiteral("\u0651")) << units({0xFE7C});

        // Numbers joined by - or / read as written inside right-to-left text.
        QTest::newRow("date after Persian letters")
            << QVariant(QStringLiteral("تاریخ 2026-09-04 است"))
            << units({0xFE96, 0xFEB3, 0xFE8D}) + QStringLiteral(" 2026-09-04 ") +
                   units({0xFEA6, 0xFBFE, 0xFEAD, 0xFE8E, 0xFE97});
        // The date ends the logical text and therefore stands at the left end of the drawn line.
        QTest::newRow("date at the end, Persian digits")
            << QVariant(QStringLiteral("تاریخ ۱۴۰۵-۰۶-۱۳"))
            << QStringLiteral("۱۴۰۵-۰۶-۱۳ ") + units({0xFEA6, 0xFBFE, 0xFEAD, 0xFE8E, 0xFE97});
        // The two dates change places, because the line reads from right to left, while the parts
        // within each date stay in year, month, day order.
        QTest::newRow("slashes and a dash between two dates")
            << QVariant(QStringLiteral("از 1405/01/01 تا 1405/06/31"))
            << QStringLiteral("1405/06/31 ") + units({0xFE8E, 0xFE97}) +
                   QStringLiteral(" 1405/01/01 ") + units({0xFEAF, 0xFE8D});
        // PDF sets the paragraph to left to right and stays first. The Persian run after it, date
        // included, still reads from right to left as one unit.
        QTest::newRow("date inside Persian in a left-to-right paragraph")
            << QVariant(QStringLiteral("PDF تاریخ 2026-09-04 است"))
            << QStringLiteral("PDF ") + units({0xFE96, 0xFEB3, 0xFE8D}) +
                   QStringLiteral(" 2026-09-04 ") + units({0xFEA6, 0xFBFE, 0xFEAD, 0xFE8E, 0xFE97});
    }

    void prepares_text()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(persian_text::prepare_text(value), expected);

        // Without a width limit the line by line preparation gives the same lines.
        const QString text = value.toString();
        // Empty text is left out because prepare_lines gives no line for it, while splitting an
        // empty string gives a list with one empty string.
        if (!text.isEmpty())
            QCOMPARE(persian_text::prepare_lines(text, count_width, unlimited),
                     expected.split(QLatin1Char('\n')));
    }

    // The three report namespaces each offer a prepare_text of their own. A text with letters, a
    // lone dash and a date would show a difference in any of these rules.
    void every_exporter_offers_the_same_preparation()
    {
        const QString text = QStringLiteral("گزارش روزانه پروژه - 2026-09-04");
        const QString prepared = persian_text::prepare_text(text);
        QCOMPARE(daily_project_pdf::prepare_text(text), prepared);
        QCOMPARE(daily_work_report_pdf::prepare_text(text), prepared);
        QCOMPARE(timesheet_pdf::prepare_text(text), prepared);
    }

    void breaks_lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("max_width");
        QTest::addColumn<QStringList>("expected");

        using persian_text::prepare_text;
        // The first two words take 5 characters and a third would make 8, over the limit of 7. The
        // next two take exactly 7 and fit. The space at a break belongs to neither line.
        QTest::newRow("right-to-left sentence starts on the first line")
            << QStringLiteral("یک دو سه چهار پنج") << qreal(7)
            << QStringList{prepare_text(QStringLiteral("یک دو")),
                           prepare_text(QStringLiteral("سه چهار")),
                           prepare_text(QStringLiteral("پنج"))};
        // The second line starts with a Latin word but stays in the paragraph's direction.
        QTest::newRow("levels come from the whole paragraph")
            << QStringLiteral("گزارش Excel PDF ماهانه") << qreal(12)
            << QStringList{prepare_text(QStringLiteral("گزارش Excel")),
                           prepare_text(QStringLiteral("ماهانه")) + QStringLiteral(" PDF")};
        QTest::newRow("left-to-right text")
            << QStringLiteral("one two three") << qreal(8)
            << QStringList{QStringLiteral("one two"), QStringLiteral("three")};
        // The long word is cut every 4 characters. Its rest "ij" stays alone, since "ij ab" would
        // need 5.
        QTest::newRow("word wider than the line is cut")
            << QStringLiteral("abcdefghij ab") << qreal(4)
            << QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij"),
                           QStringLiteral("ab")};
        // Each line takes at least one character even when nothing fits; otherwise the breaking
        // would never advance.
        QTest::newRow("no room still ends")
            << QStringLiteral("abc") << qreal(0)
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // A carriage return with its line feed counts as one break, and two line feeds in a row
        // leave an empty line between them.
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\n\nc") << qreal(10)
                                     << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                    QString(), QStringLiteral("c")};
        // An empty text gives an empty list, not a list with one empty line.
        QTest::newRow("empty") << QString() << qreal(10) << QStringList();
    }

    void breaks_lines()
    {
        QFETCH(QString, text);
        QFETCH(qreal, max_width);
        QFETCH(QStringList, expected);
        QCOMPARE(persian_text::prepare_lines(text, count_width, max_width), expected);
    }

    // The first expected line is exactly 5 characters wide, so a width equal to the limit still
    // fits.
    void break_lines_keeps_text_as_received()
    {
        // Without preparation a right-to-left text is broken but neither shaped nor reordered.
        QCOMPARE(persian_text::break_lines(QStringLiteral("یک دو سه"), count_width, 5),
                 (QStringList{QStringLiteral("یک دو"), QStringLiteral("سه")}));
    }

    // Random text of every awkward kind: preparing it ends, and keeps its line breaks.
    void never_fails_on_random_text()
    {
        // Each range is drawn equally often whatever its size, so lam and alef, which have ranges
        // of their own, meet often enough to form ligatures. Surrogates are drawn singly, which
        // produces unpaired halves.
        const QList<QPair<char16_t, char16_t>> ranges{
            {0x0000, 0x001F}, {0x0020, 0x007E}, {0x0080, 0x009F}, {0x0300, 0x036F},
            {0x0600, 0x06FF}, {0x064B, 0x0655}, {0x0644, 0x0644}, {0x0627, 0x0627},
            {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}, {0x2028, 0x2029},
            {0xD800, 0xDFFF}, {0xFB50, 0xFEFF}, {0x0590, 0x05FF}, {0x0000, 0xFFFF}};
        // Fixed seeds give the same three texts in every run, so a failure can be repeated.
        for (quint32 seed : {1u, 2u, 3u}) {
            QRandomGenerator random(seed);
            QString text(100000, Qt::Uninitialized);
            for (QChar& c : text) {
                const auto& range = ranges[random.bounded(int(ranges.size()))];
                // The upper bound of bounded() is exclusive, hence the + 1; a range of one
                // character calls bounded(1), which gives 0. The subtraction is done in int, so
                // the full range gives 65536 and does not wrap.
                c = QChar(char16_t(range.first + random.bounded(range.second - range.first + 1)));
            }

            const QString prepared = persian_text::prepare_text(text);
            QVERIFY(prepared.size() <= text.size());  // only the lam-alef ligature shortens
            QCOMPARE(prepared.count(QLatin1Char('\n')), text.count(QLatin1Char('\n')));

            // A line is never wider than allowed, unless it is one character with its marks.
            const QStringList lines = persian_text::prepare_lines(text, count_width, 40);
            // Wrapping at 40 can add lines but must not lose one that the text itself breaks.
            QVERIFY(lines.size() >= text.count(QLatin1Char('\n')));
            for (const QString& line : lines)
                QVERIFY2(line.size() <= 40 || grapheme_count(line) == 1,
                         qPrintable(QString::number(line.size())));
        }
    }

    // A spreadsheet lays out the text itself: dates inside Persian text are isolated as left
    // to right, everything else is left as it is.
    void isolates_numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // U+2066 opens a left-to-right isolate and U+2069 closes it, so each date needs both
        // characters.
        const QString lri = QStringLiteral("\u2066");
        const QString pdi = QStringLiteral("\u2069");
        // The dash before the date stands between spaces and stays outside the isolate.
        QTest::newRow("date after Persian")
            << QStringLiteral("گزارش روزانه پروژه - 2025-03-20")
            << QStringLiteral("گزارش روزانه پروژه - ") + lri + QStringLiteral("2025-03-20") + pdi;
        QTest::newRow("two Jalali dates")
            << QStringLiteral("از 1404/01/05 تا 1404/01/31")
            << QStringLiteral("از ") + lri + QStringLiteral("1404/01/05") + pdi +
                   QStringLiteral(" تا ") + lri + QStringLiteral("1404/01/31") + pdi;
        // Without right-to-left letters around it a date already reads correctly and gets no
        // isolate.
        QTest::newRow("date alone") << QStringLiteral("1404/01/05") << QStringLiteral("1404/01/05");
        QTest::newRow("Latin text")
            << QStringLiteral("report 2025-03-20") << QStringLiteral("report 2025-03-20");
        QTest::newRow("a lone number")
            << QStringLiteral("اسفند 1403") << QStringLiteral("اسفند 1403");
        // A hyphen counts as part of a number only with digits on both sides; here a space follows
        // it.
        QTest::newRow("hyphen without digits after")
            << QStringLiteral("گروه 12- بلوک") << QStringLiteral("گروه 12- بلوک");
        QTest::newRow("empty") << QString() << QString();
    }

    void isolates_numbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(persian_text::isolate_numbers(text), expected);
    }
};

// Supplies main() for this test class. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(PersianTextTest)
#include "test_persian_text.moc"
