/*
 * Checks how the program names the PDF files it prints through and how it clears out the old ones.
 * The clean-up tests fill a fresh temporary folder, backdate what they put there, hand the folder
 * and the current time to remove_old, and compare the returned count with what is left on disk.
 * Backdating has to come after writing, because a write sets a new modification time. One table
 * varies name, age and kind of entry for a single entry; a later test mixes them in one folder.
 */
#include "program/temporary_prints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <chrono>
#include <filesystem>

namespace {

// Returns void because QVERIFY leaves the function with a plain return. A failure here marks the
// test as failed but only ends this helper; the caller goes on.
void write_file(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("%PDF-1.4\n") > 0);
}

// Sets the modification time of a file or folder to the given number of hours ago.
void make_old(const QString& path, int hours)
{
    // The overload without an error code throws on failure, so a file that could not be backdated
    // stops the test instead of passing as a new one.
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::filesystem::last_write_time(native, std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(hours));
}

// Hidden and System are included so that leftovers that a plain listing passes over show up too.
// Sorting by name gives a fixed order to compare with.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TemporaryPrintsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new print file lies in the system's temporary folder under the program's own name.
    void print_files_are_named_as_the_programs()
    {
        QTemporaryDir folder;
        const QByteArray old_folder = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        QTemporaryFile file(temporary_prints::file_template());
        // The result is kept and checked only after TMPDIR is put back: a failed QVERIFY returns
        // at once and would leave the whole process pointing at this test's folder.
        const bool opened = file.open();
        qputenv("TMPDIR", old_folder);
        QVERIFY(opened);
        const QFileInfo created(file.fileName());
        QCOMPARE(created.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        QVERIFY2(created.fileName().startsWith(QStringLiteral("workforce-print-")),
                 qPrintable(created.fileName()));
        QVERIFY(created.fileName().endsWith(QStringLiteral(".pdf")));
        // Matching the filter against a name that was really generated ties the two together:
        // changing the template without the filter fails here.
        QVERIFY(QDir::match(temporary_prints::name_filter(), created.fileName()));
    }

    void old_print_files_go_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");  // a folder of that name instead of a file
        QTest::addColumn<int>("age");      // hours since its last change
        QTest::addColumn<bool>("removed");

        // The rows of 25 and 23 hours enclose the limit of one day from both sides. The foreign
        // names are 48 hours old, so that only their name can keep them.
        QTest::newRow("print file of two days")
            << "workforce-print-a1B2c3.pdf" << false << 48 << true;
        QTest::newRow("print file of a day and an hour")
            << "workforce-print-d4E5f6.pdf" << false << 25 << true;
        QTest::newRow("print file of 23 hours")
            << "workforce-print-g7H8i9.pdf" << false << 23 << false;
        QTest::newRow("new print file") << "workforce-print-j1K2l3.pdf" << false << 0 << false;
        QTest::newRow("foreign PDF") << "report.pdf" << false << 48 << false;
        QTest::newRow("prefix inside a foreign name")
            << "my-workforce-print-x.pdf" << false << 48 << false;
        // QDir's name filters ignore letter case unless QDir::CaseSensitive is given, so this name
        // can pass a plain filter and still has to stay.
        QTest::newRow("prefix in other letters") << "WORKFORCE-PRINT-x.pdf" << false << 48 << false;
        QTest::newRow("prefix with another extension")
            << "workforce-print-x.txt" << false << 48 << false;
        // The folder is empty, so removing it would succeed if it were tried; it has to be passed
        // over for being a folder.
        QTest::newRow("folder with a print file's name")
            << "workforce-print-folder.pdf" << true << 48 << false;
    }

    // Only the program's own print files older than a day are removed.
    void old_print_files_go()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(int, age);
        QFETCH(bool, removed);

        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(name);
        if (folder)
            QVERIFY(QDir().mkdir(path));
        else
            write_file(path);
        make_old(path, age);

        // The folder holds a single entry, so the count is 1 or 0. The next check makes sure that
        // the count agrees with the disk.
        QCOMPARE(temporary_prints::remove_old(temporary.path(), QDateTime::currentDateTime()),
                 removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(path), !removed);
    }

    // Among other files, the old print files go and everything else stays; a link named as a
    // print file stays, and so does the old foreign file it points to.
    void only_the_old_print_files_of_a_folder_go()
    {
        QTemporaryDir temporary;
        const QDir folder(temporary.path());
        // A QDir only holds a path, so it can be set up before the folder is created on the next
        // line.
        const QDir elsewhere(QDir(temporary.path()).filePath(QStringLiteral("elsewhere")));
        QVERIFY(folder.mkdir(QStringLiteral("elsewhere")));
        const QString foreign = elsewhere.filePath(QStringLiteral("foreign.pdf"));
        write_file(foreign);
        make_old(foreign, 72);
        for (const auto& [name, age] :
             {std::pair{"workforce-print-old111.pdf", 30},
              std::pair{"workforce-print-old222.pdf", 200},
              std::pair{"workforce-print-new333.pdf", 2}, std::pair{"notes.pdf", 200}}) {
            write_file(folder.filePath(QLatin1String(name)));
            make_old(folder.filePath(QLatin1String(name)), age);
        }
        // For a link, QFileInfo reports the modification time of the target, so by name and age
        // this entry can look like a print file of 72 hours.
        QVERIFY(
            QFile::link(foreign, folder.filePath(QStringLiteral("workforce-print-link44.pdf"))));

        // The two are the files of 30 and 200 hours. The one of 2 hours is too new, and notes.pdf
        // is old but has a foreign name.
        QCOMPARE(temporary_prints::remove_old(folder.path(), QDateTime::currentDateTime()), 2);
        QCOMPARE(entries(folder.path()),
                 (QStringList{"elsewhere", "notes.pdf", "workforce-print-link44.pdf",
                              "workforce-print-new333.pdf"}));
        QVERIFY(QFileInfo::exists(foreign));
        // A second run finds nothing more to remove and has to report 0, with the link and the new
        // print file still there.
        QCOMPARE(temporary_prints::remove_old(folder.path(), QDateTime::currentDateTime()), 0);
    }
};

QTEST_GUILESS_MAIN(TemporaryPrintsTest)
#include "test_temporary_prints.moc"
