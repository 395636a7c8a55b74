#include "reports/mark_anchors.h"
#include "support/font_folder.h"

#include <QRandomGenerator>
#include <QRawFont>
#include <QTest>

#include <cmath>

namespace {

quint32 glyph(const QRawFont& font, char16_t character)
{
    return font.glyphIndexesForString(QString(QChar(character))).value(0);
}

}  // namespace

// The anchors themselves are checked against Qt's own placement of marks in
// test_pdf_text_drawing; here, what a damaged font table does.
class MarkAnchorsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void damaged_table_gives_no_anchor_rather_than_a_wrong_one()
    {
        const QRawFont font(FontFolder::sans(), 48);
        const QByteArray table = font.fontTable("GPOS");
        QVERIFY(!table.isEmpty());
        const quint32 meem = glyph(font, 0xFEE4);  // medial form
        const quint32 shadda = glyph(font, 0x0651);
        const quint32 fatha = glyph(font, 0x064E);
        const auto whole = MarkAnchors(table).on_base(meem, shadda);
        QVERIFY(whole);
        QVERIFY(!MarkAnchors(table).on_base(shadda, meem));  // a letter never sits on a mark

        // Cut short anywhere: the anchor comes whole or not at all.
        for (qsizetype length = 0; length < table.size(); length += 5) {
            const auto cut = MarkAnchors(table.left(length)).on_base(meem, shadda);
            QVERIFY2(!cut || *cut == *whole, qPrintable(QString::number(length)));
        }
        QVERIFY(MarkAnchors(QByteArray()).empty());

        // Random bytes overwritten: never a read outside the table (the sanitizers watch), and
        // offsets stay within what two 16-bit coordinates can give.
        QRandomGenerator random(5);
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = table;
            for (int byte = 0; byte < 6; ++byte)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            const MarkAnchors anchors(damaged);
            for (const auto& offset :
                 {anchors.on_base(meem, shadda), anchors.on_ligature(meem, fatha),
                  anchors.on_mark(shadda, fatha)}) {
                if (offset)
                    QVERIFY(std::abs(offset->x()) <= 65535 && std::abs(offset->y()) <= 65535);
            }
        }
    }
};

QTEST_MAIN(MarkAnchorsTest)
#include "test_mark_anchors.moc"
