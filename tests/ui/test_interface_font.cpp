/*
 * Installing the interface font from a folder without its files returns false and leaves the
 * application font alone, while the shipped folder changes the family for the application and
 * keeps its point size.
 */
#include "ui/interface_font.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class InterfaceFontTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missing_files_change_nothing()
    {
        const QString before = QApplication::font().family();
        QTemporaryDir empty;
        QVERIFY(!interface_font::install(empty.path()));
        QCOMPARE(QApplication::font().family(), before);
    }

    void shipped_font_becomes_the_application_font()
    {
        const qreal size = QApplication::font().pointSizeF();
        QVERIFY(interface_font::install(QStringLiteral(WORKFORCE_FONT_FOLDER)));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Vazirmatn"));
        QCOMPARE(QApplication::font().pointSizeF(), size);
        // A widget made after the install takes up the family by itself.
        QWidget widget;
        QCOMPARE(widget.font().family(), QStringLiteral("Vazirmatn"));
    }
};

QTEST_MAIN(InterfaceFontTest)
#include "test_interface_font.moc"
