#include "ui/printed_page.h"

#include <QTest>

namespace {

// A4 landscape in points, as the report's PDF pages are.
const QSizeF kA4Landscape(841.89, 595.28);

}  // namespace

class PrintedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("target");

        // Printable areas in device pixels: A4 without margins at 300 dpi, and the printable
        // area of a PDF printer's A4 at 1200 dpi.
        QTest::newRow("landscape printer, 300 dpi")
            << kA4Landscape << QRect(0, 0, 3508, 2480) << QRect(0, 0, 3507, 2480);
        QTest::newRow("portrait printer, 300 dpi")
            << kA4Landscape << QRect(0, 0, 2480, 3508) << QRect(0, 877, 2480, 1754);
        QTest::newRow("landscape printer, 1200 dpi")
            << kA4Landscape << QRect(0, 0, 13699, 9583) << QRect(73, 0, 13553, 9583);
        QTest::newRow("portrait printer, 1200 dpi")
            << kA4Landscape << QRect(0, 0, 9583, 13699) << QRect(0, 3461, 9583, 6776);
        QTest::newRow("an area away from the origin")
            << kA4Landscape << QRect(120, 80, 2480, 3508) << QRect(120, 957, 2480, 1754);
        QTest::newRow("a portrait page in a landscape area")
            << kA4Landscape.transposed() << QRect(0, 0, 3508, 2480) << QRect(877, 0, 1754, 2480);
        QTest::newRow("a page without size") << QSizeF() << QRect(0, 0, 3508, 2480) << QRect();
        QTest::newRow("a page without height")
            << QSizeF(841.89, 0) << QRect(0, 0, 3508, 2480) << QRect();
        QTest::newRow("an empty area") << kA4Landscape << QRect(0, 0, 0, 2480) << QRect();
    }

    // The page fills the area along the side that limits it, keeps its proportions (within
    // the rounding to whole pixels), sits centred, and is rendered at exactly the size it is
    // painted at: one image pixel per printer dot.
    void placement()
    {
        QFETCH(QSizeF, page);
        QFETCH(QRect, area);
        QFETCH(QRect, target);

        const printed_page::Placement placement = printed_page::place(page, area);
        QCOMPARE(placement.target, target);
        if (target.isEmpty()) {
            QVERIFY(placement.render_size.isEmpty());
            return;
        }
        QCOMPARE(placement.render_size, target.size());
        QVERIFY(area.contains(placement.target));
        const double page_shape = page.width() / page.height();
        const double target_shape = double(target.width()) / target.height();
        QVERIFY2(qAbs(target_shape - page_shape) < 1e-3 * page_shape,
                 qPrintable(QStringLiteral("%1 against %2").arg(target_shape).arg(page_shape)));
        QVERIFY(qAbs((target.left() - area.left()) - (area.right() - target.right())) <= 1);
        QVERIFY(qAbs((target.top() - area.top()) - (area.bottom() - target.bottom())) <= 1);
    }

    // Up to 600 dpi a page is rendered dot for dot; above, at 600 dpi, keeping its shape.
    void render_size_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("render");
        QTest::newRow("300 dpi") << 300 << QRect(0, 0, 3508, 2480) << QSize(3507, 2480);
        QTest::newRow("600 dpi") << 600 << QRect(0, 0, 7016, 4960) << QSize(7015, 4960);
        QTest::newRow("1200 dpi") << 1200 << QRect(0, 0, 13699, 9583) << QSize(6777, 4792);
        QTest::newRow("resolution not known") << 0 << QRect(0, 0, 3508, 2480) << QSize(3507, 2480);
    }

    void render_size()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, area);
        QFETCH(QSize, render);
        const printed_page::Placement placement = printed_page::place(kA4Landscape, area, dpi);
        QCOMPARE(placement.render_size, render);
        QVERIFY(area.contains(placement.target));
    }
};

QTEST_GUILESS_MAIN(PrintedPageTest)
#include "test_printed_page.moc"
