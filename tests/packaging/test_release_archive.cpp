#include "database/personnel_repository.h"
#include "program/program_folder.h"
#include "support/desktop_entry.h"
#include "support/file_tree.h"
#include "support/program_run.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using desktop_entry::entry_value;
using desktop_entry::exec_arguments;
using desktop_entry::string_value;
using file_tree::files_below;
using file_tree::isolated_environment;
using file_tree::snapshot;
using program_run::run;

const QStringList kIconSizes = {QStringLiteral("48"), QStringLiteral("64"), QStringLiteral("128"),
                                QStringLiteral("256")};

}  // namespace

// The portable archive, made by cpack from this build's install tree: what it holds, that the
// unpacked program starts, where it puts its data, and its menu registration.
class ReleaseArchiveTest : public QObject
{
    Q_OBJECT

    QTemporaryDir work_;
    QMap<QString, QString> archives_;  // generator -> archive file

    // Packs the install tree with the generator (once per run) and returns the archive.
    QString archive(const QString& generator)
    {
        if (archives_.contains(generator))
            return archives_[generator];
        const QString folder = QDir(work_.path()).filePath(QStringLiteral("pack-") + generator);
        QString output;
        if (run(QStringLiteral(WORKFORCE_CPACK),
                {QStringLiteral("-G"), generator, QStringLiteral("--config"),
                 QStringLiteral(WORKFORCE_CPACK_CONFIG), QStringLiteral("-B"), folder},
                output) != 0) {
            qWarning("cpack failed: %s", qPrintable(output));
            return QString();
        }
        const QStringList made = QDir(folder).entryList(
            {QStringLiteral("*.tar.gz"), QStringLiteral("*.zip")}, QDir::Files);
        if (made.size() != 1)
            return QString();
        return archives_[generator] = QDir(folder).filePath(made.first());
    }

    // Unpacks the archive into a new folder of the given name and returns the one program
    // folder inside it, or a null text.
    QString unpack(const QString& generator, const QString& folder_name)
    {
        const QString packed = archive(generator);
        QDir target(work_.path());
        const QString name = QStringLiteral("%1-%2").arg(generator).arg(++unpacked_) +
                             QLatin1Char('/') + folder_name;
        if (packed.isEmpty() || !target.mkpath(name) || !target.cd(name))
            return QString();
        QString output;
        if (run(QStringLiteral(WORKFORCE_CMAKE),
                {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("xf"), packed}, output,
                target.path()) != 0) {
            qWarning("unpacking failed: %s", qPrintable(output));
            return QString();
        }
        const QStringList top = target.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return top.size() == 1 ? target.filePath(top.first()) : QString();
    }
    int unpacked_ = 0;

private Q_SLOTS:
    void initTestCase() { QVERIFY(work_.isValid()); }

    void archive_holds_the_program_folder_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::newRow("tar.gz") << QStringLiteral("TGZ");
        QTest::newRow("zip") << QStringLiteral("ZIP");
    }
    // One folder with the program, its resources, the help document, Qt's Persian translation,
    // the README (which names the Debian package of this version), the menu entry with its
    // icons and the registration script; no database yet.
    void archive_holds_the_program_folder()
    {
        QFETCH(QString, generator);
        const QString folder = unpack(generator, QStringLiteral("programs"));
        QVERIFY(!folder.isEmpty());
        QStringList expected = {
            QStringLiteral("README.txt"),
            QStringLiteral("register-desktop-entry"),
            QStringLiteral("reports/about.pdf"),
            QStringLiteral("resources/attendance.db"),
            QStringLiteral("resources/fonts/OFL.txt"),
            QStringLiteral("resources/fonts/Vazirmatn-Bold.ttf"),
            QStringLiteral("resources/fonts/Vazirmatn-Regular.ttf"),
            QStringLiteral("resources/logo.png"),
            QStringLiteral("share/applications/workforce.desktop"),
            QStringLiteral("translations/qtbase_fa.qm"),
            QStringLiteral("workforce"),
        };
        for (const QString& size : kIconSizes)
            expected.append(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/workforce.png").arg(size));
        expected.sort();
        QCOMPARE(files_below(folder), expected);

        const QDir program(folder);
        QFile readme(program.filePath(QStringLiteral("README.txt")));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(readme.readAll())
                    .contains(QStringLiteral("sudo apt install ./workforce_%1_amd64.deb")
                                  .arg(QStringLiteral(WORKFORCE_PROJECT_VERSION))));
        QVERIFY(QFileInfo(program.filePath(QStringLiteral("workforce"))).isExecutable());
        QVERIFY(
            QFileInfo(program.filePath(QStringLiteral("register-desktop-entry"))).isExecutable());
        for (const QString& size : kIconSizes) {
            const QImage icon(program.filePath(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/workforce.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size.toInt(), size.toInt()));
        }
    }

    // Started with no display, the unpacked program comes up and stays up; it writes nothing,
    // neither in its own folder (the main window opens no database) nor in the home, temporary
    // and working folders.
    void unpacked_program_starts_and_writes_nothing()
    {
        const QString folder = unpack(QStringLiteral("TGZ"), QStringLiteral("پوشه برنامه"));
        QVERIFY(!folder.isEmpty());
        QTemporaryDir outside;
        const QProcessEnvironment environment = isolated_environment(outside.path());
        const QString working_folder = QDir(outside.path()).filePath(QStringLiteral("cwd"));
        QVERIFY(QDir().mkpath(working_folder));
        const QStringList program_before = snapshot(folder);
        const QStringList outside_before = snapshot(outside.path());

        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(working_folder);
        process.start(QDir(folder).filePath(QStringLiteral("workforce")), {});
        QVERIFY(process.waitForStarted());
        const bool ended = process.waitForFinished(3000);
        const QString output = QString::fromLocal8Bit(process.readAll());
        QVERIFY2(!ended, qPrintable(QStringLiteral("the program ended at start: ") + output));
        process.kill();
        process.waitForFinished();

        QCOMPARE(snapshot(folder), program_before);
        QCOMPARE(snapshot(outside.path()), outside_before);
    }

    // The first store call of a program in the unpacked (writable) folder puts the database
    // beside the executable, a copy of the shipped template, and nothing else anywhere in the
    // folder; the user's data folder is not even made.
    void first_store_call_puts_the_database_beside_the_executable()
    {
        const QString folder = unpack(QStringLiteral("TGZ"), QStringLiteral("programs"));
        QVERIFY(!folder.isEmpty());
        const QStringList before = files_below(folder);
        QVERIFY(!before.contains(QStringLiteral("attendance.db")));
        QTemporaryDir outside;
        const QString user_folder = QDir(outside.path()).filePath(QStringLiteral("data/workforce"));

        program_folder::locate(folder, user_folder);
        QVERIFY(personnel_repository::get_all_personnel().isEmpty());
        program_folder::set_folders(QString(), QString());
        QVERIFY(!QFileInfo::exists(QDir(outside.path()).filePath(QStringLiteral("data"))));

        QStringList expected = before;
        expected.append(QStringLiteral("attendance.db"));
        expected.sort();
        QCOMPARE(files_below(folder), expected);
        QCOMPARE(
            QFileInfo(QDir(folder).filePath(QStringLiteral("attendance.db"))).size(),
            QFileInfo(QDir(folder).filePath(QStringLiteral("resources/attendance.db"))).size());
    }

    void registration_adds_a_valid_menu_entry_data()
    {
        QTest::addColumn<QString>("folder_name");
        QTest::newRow("plain") << QStringLiteral("programs");
        QTest::newRow("space and Persian") << QStringLiteral("برنامه های دفتر");
        QTest::newRow("quoting characters") << QStringLiteral("a \"b\" $HOME `c` 100% d\\e 'f'");
    }
    // The script writes a menu entry that desktop-file-validate accepts, whose Exec starts the
    // unpacked executable and whose icon is the unpacked logo, with the shipped menu names;
    // --remove takes it out again.
    void registration_adds_a_valid_menu_entry()
    {
        QFETCH(QString, folder_name);
        const QString folder = unpack(QStringLiteral("TGZ"), folder_name);
        QVERIFY(!folder.isEmpty());
        QTemporaryDir outside;
        QProcessEnvironment environment = isolated_environment(outside.path());
        const QString data = QDir(outside.path()).filePath(QStringLiteral("data"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        const QString script = QDir(folder).filePath(QStringLiteral("register-desktop-entry"));
        QString output;
        QCOMPARE(run(script, {}, output, outside.path(), environment), 0);

        const QString entry = QDir(data).filePath(QStringLiteral("applications/workforce.desktop"));
        QVERIFY2(QFileInfo::exists(entry), qPrintable(output));
        QCOMPARE(run(QStringLiteral(WORKFORCE_DESKTOP_FILE_VALIDATE), {entry}, output), 0);
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));

        QCOMPARE(exec_arguments(entry_value(entry, QStringLiteral("Exec"))),
                 QStringList{QDir(folder).filePath(QStringLiteral("workforce"))});
        QCOMPARE(string_value(entry_value(entry, QStringLiteral("Icon"))),
                 QDir(folder).filePath(
                     QStringLiteral("share/icons/hicolor/256x256/apps/workforce.png")));
        const QString shipped =
            QDir(folder).filePath(QStringLiteral("share/applications/workforce.desktop"));
        for (const char* key : {"Name", "Name[fa]", "Comment[fa]", "Categories"})
            QCOMPARE(entry_value(entry, QString::fromLatin1(key)),
                     entry_value(shipped, QString::fromLatin1(key)));

        QCOMPARE(run(script, {QStringLiteral("--remove")}, output, outside.path(), environment), 0);
        QVERIFY(!QFileInfo::exists(entry));
    }
};

QTEST_MAIN(ReleaseArchiveTest)
#include "test_release_archive.moc"
