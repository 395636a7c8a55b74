#include "ui/translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

class TranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standard_buttons_read_in_persian()
    {
        QVERIFY(translation::install_qt_persian(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok
                             | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("بله"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("نه"));
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove('&'), QStringLiteral("تأیید"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("انصراف"));
    }
};

QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
