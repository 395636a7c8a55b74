#include "ui/remembered_size_delegate.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <functional>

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

using Change = std::function<void(QTableWidget&)>;

const QString kLongest =
    QStringLiteral("نامی بسیار بلندتر از همه نام‌های دیگر");

QList<int> widths(const QTableWidget& table)
{
    QList<int> sizes;
    for (int column = 0; column < table.columnCount(); ++column)
        sizes.append(table.horizontalHeader()->sectionSize(column));
    return sizes;
}

// The same list shown twice, once drawn by the plain delegate and once by the remembering one.
struct TwoLists
{
    QTableWidget plain;
    QTableWidget remembered;

    explicit TwoLists(Qt::LayoutDirection direction = Qt::RightToLeft)
    {
        remembered.setItemDelegate(new RememberedSizeDelegate(&remembered));
        for (QTableWidget* table : both()) {
            table->setLayoutDirection(direction);
            fill(*table);
            table->resize(900, 600);
            table->show();
        }
    }

    std::array<QTableWidget*, 2> both() { return {&plain, &remembered}; }
};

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
        TwoLists lists(direction);
        QTableWidget& plain = lists.plain;
        QTableWidget& remembered = lists.remembered;
        QVERIFY(QTest::qWaitForWindowExposed(&remembered));
        QCOMPARE(widths(remembered), widths(plain));
        for (int row : {0, 1, 2, 3, 40, 41, 42, 1499})
            QCOMPARE(remembered.verticalHeader()->sectionSize(row),
                     plain.verticalHeader()->sectionSize(row));

        // A text changed later is measured anew: the column grows with it in both.
        for (QTableWidget* table : lists.both())
            table->item(3, 1)->setText(kLongest);
        QApplication::processEvents();
        QCOMPARE(widths(remembered), widths(plain));
        QVERIFY(widths(plain)[1] > 0);
    }

    // After a change that the texts alone do not show (several texts told at once, a larger
    // font for the whole list), both lists are laid out alike again.
    void measures_anew_after_a_change_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("texts set while the model is silent, told once") << Change(
            [](QTableWidget& table) {
                QAbstractItemModel* model = table.model();
                {
                    const QSignalBlocker quiet(model);
                    table.item(5, 1)->setText(kLongest);
                    table.item(6, 0)->setText(QStringLiteral("1234567890123456789"));
                }
                emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, 4));
            });
        QTest::newRow("the list's font") << Change([](QTableWidget& table) {
            QFont larger = table.font();
            larger.setPointSizeF(larger.pointSizeF() * 1.6);
            table.setFont(larger);
        });
    }

    void measures_anew_after_a_change()
    {
        QFETCH(Change, change);
        TwoLists lists;
        QTableWidget& plain = lists.plain;
        QTableWidget& remembered = lists.remembered;
        QVERIFY(QTest::qWaitForWindowExposed(&remembered));
        const QList<int> before = widths(plain);
        QCOMPARE(widths(remembered), before);

        for (QTableWidget* table : lists.both()) {
            change(*table);
            table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        }
        QApplication::processEvents();
        QVERIFY(widths(plain) != before);  // the change moved the plain list's columns
        QCOMPARE(widths(remembered), widths(plain));
        for (int row : {0, 1, 2, 5, 1499})
            QCOMPARE(remembered.verticalHeader()->sectionSize(row),
                     plain.verticalHeader()->sectionSize(row));
    }
};

QTEST_MAIN(RememberedSizeDelegateTest)
#include "test_remembered_size_delegate.moc"
