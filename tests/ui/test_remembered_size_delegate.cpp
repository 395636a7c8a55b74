#include "ui/remembered_size_delegate.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTableWidget>
#include <QTest>

namespace {

// A list like the personnel and attendance windows': columns sized to their contents, many
// repeated texts (names, flags), a few unique ones, one bold item, one item with an icon, one
// with a check box alone, and a column where a text comes without a check box first and with
// one later (the widest item), and check boxes without a text.
void fill(QTableWidget& table)
{
    const QStringList names = {QStringLiteral("علی"), QStringLiteral("محمدرضا"),
                               QStringLiteral("زهرا"), QStringLiteral("Wide name W"),
                               QStringLiteral("سیدمحمدحسین")};
    table.setColumnCount(5);
    table.setRowCount(1500);
    for (int row = 0; row < table.rowCount(); ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row * 7919)));
        table.setItem(row, 1, new QTableWidgetItem(names[row % names.size()]));
        table.setItem(
            row, 2, new QTableWidgetItem(row % 3 ? QStringLiteral("بله") : QStringLiteral("خیر")));
        table.setItem(row, 3, new QTableWidgetItem(QString()));
        auto* counted = new QTableWidgetItem(row % 3 == 2 ? QString() : QStringLiteral("۱۲۰"));
        if (row % 3 != 0)
            counted->setCheckState(row % 3 == 1 ? Qt::Unchecked : Qt::Checked);
        table.setItem(row, 4, counted);
    }
    QFont bold = table.font();
    bold.setBold(true);
    table.item(40, 1)->setText(names[3]);  // the widest text, as row 3 has it
    table.item(40, 1)->setFont(bold);      // but wider still in bold
    QPixmap pixmap(30, 12);
    pixmap.fill(Qt::red);
    table.item(41, 2)->setIcon(QIcon(pixmap));
    table.item(42, 3)->setCheckState(Qt::Checked);
    for (int column = 0; column < table.columnCount(); ++column)
        table.horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QList<int> widths(const QTableWidget& table)
{
    QList<int> sizes;
    for (int column = 0; column < table.columnCount(); ++column)
        sizes.append(table.horizontalHeader()->sectionSize(column));
    return sizes;
}

}  // namespace

// The remembered sizes lay a list out exactly as the style's own measuring does.
class RememberedSizeDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lays_a_list_out_as_the_plain_delegate_does_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("right to left") << Qt::RightToLeft;
        QTest::newRow("left to right") << Qt::LeftToRight;
    }

    void lays_a_list_out_as_the_plain_delegate_does()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QTableWidget plain;
        QTableWidget remembered;
        remembered.setItemDelegate(new RememberedSizeDelegate(&remembered));
        for (QTableWidget* table : {&plain, &remembered}) {
            table->setLayoutDirection(direction);
            fill(*table);
            table->resize(900, 600);
            table->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&remembered));
        QCOMPARE(widths(remembered), widths(plain));
        for (int row : {0, 1, 2, 3, 40, 41, 42, 1499})
            QCOMPARE(remembered.verticalHeader()->sectionSize(row),
                     plain.verticalHeader()->sectionSize(row));

        // A text changed later is measured anew: the column grows with it in both.
        for (QTableWidget* table : {&plain, &remembered})
            table->item(3, 1)->setText(QStringLiteral(
                "نامی بسیار بلندتر از همه نام‌های دیگر"));
        QApplication::processEvents();
        QCOMPARE(widths(remembered), widths(plain));
        QVERIFY(widths(plain)[1] > 0);
    }
};

QTEST_MAIN(RememberedSizeDelegateTest)
#include "test_remembered_size_delegate.moc"
