/*
 * Checks the text of Qt's standard dialog buttons after translation::install_qt_persian has run on
 * the application. The cases compare the labels a user would read, so they prove that a
 * translation took effect and not merely that a file was found. An installed translator stays on
 * the shared qApp, so cleanup(), which Qt Test runs after each case and data row, has to remove it
 * before the next install.
 */
#include "ui/translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

QString button_text(QDialogButtonBox& box, QDialogButtonBox::StandardButton which)
{
    // text() still holds the mnemonic marker, so "&Ja" is compared as "Ja". The box must have been
    // built with the requested button, since button() returns null otherwise.
    return box.button(which)->text().remove(QLatin1Char('&'));
}

QString system_translation(const QString& name)
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(name);
}

}  // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The search covers only children of qApp, so it relies on the install giving its translator
    // the application as parent.
    void cleanup()
    {
        // Each case starts without a translation: a deleted translator leaves the application.
        qDeleteAll(qApp->findChildren<QTranslator*>());
    }

    void standard_buttons_read_in_persian()
    {
        QVERIFY(translation::install_qt_persian(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                             QDialogButtonBox::Cancel);
        QCOMPARE(button_text(box, QDialogButtonBox::Yes), QStringLiteral("بله"));
        QCOMPARE(button_text(box, QDialogButtonBox::No), QStringLiteral("نه"));
        QCOMPARE(button_text(box, QDialogButtonBox::Ok), QStringLiteral("تأیید"));
        QCOMPARE(button_text(box, QDialogButtonBox::Cancel), QStringLiteral("انصراف"));
    }

    // The program folder's own translations/ comes first; the system's is the fallback. A
    // German file under the Persian name shows which of the two was taken.
    void own_folder_comes_before_the_system_data()
    {
        QTest::addColumn<QString>("shipped_file");
        QTest::addColumn<QString>("yes_text");
        QTest::newRow("own folder holds it")
            << QStringLiteral("qtbase_de.qm") << QStringLiteral("Ja");
        QTest::newRow("own folder empty") << QString() << QStringLiteral("بله");
    }
    void own_folder_comes_before_the_system()
    {
        QFETCH(QString, shipped_file);
        QFETCH(QString, yes_text);
        QTemporaryDir folder;
        // An empty name leaves the folder empty, which is the fallback row. A failed copy ends the
        // row here, so a missing German file is not mistaken for a wrong search order.
        if (!shipped_file.isEmpty())
            QVERIFY(QFile::copy(system_translation(shipped_file),
                                QDir(folder.path()).filePath(QStringLiteral("qtbase_fa.qm"))));
        QVERIFY(translation::install_qt_persian(*qApp, folder.path()));
        QDialogButtonBox box(QDialogButtonBox::Yes);
        QCOMPARE(button_text(box, QDialogButtonBox::Yes), yes_text);
    }
};

QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
