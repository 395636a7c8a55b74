#include "support/desktop_entry.h"
#include "support/file_tree.h"
#include "support/normal_user.h"
#include "support/program_run.h"
#include "support/sql_file.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using program_run::run;

namespace {

const QString kVersion = QStringLiteral(WORKFORCE_PROJECT_VERSION);
const QStringList kIconSizes = {QStringLiteral("48"), QStringLiteral("64"), QStringLiteral("128"),
                                QStringLiteral("256")};

// The package names of a Depends field, without their version conditions.
QStringList package_names(const QString& field)
{
    QStringList names;
    for (const QString& entry : field.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const QString& choice : entry.split(QLatin1Char('|')))
            names.append(choice.trimmed().section(QLatin1Char(' '), 0, 0));
    return names;
}

}  // namespace

// The Debian package, made by cpack's DEB generator from this build's install tree (the
// component "debian"), as scripts/release makes it from the release build: its name, its
// control fields, what it holds, lintian's verdict, and the program it installs run from an
// unpacked copy by a user who cannot write the program folder.
class DebianPackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir work_;
    QString package_;
    QString architecture_;

    QString field(const QString& name)
    {
        QString output;
        if (run(QStringLiteral(WORKFORCE_DPKG_DEB), {QStringLiteral("--field"), package_, name},
                output) != 0)
            return QStringLiteral("(dpkg-deb failed: %1)").arg(output);
        return output.trimmed();
    }

    // Unpacks the package into a new folder, as dpkg would install it below /; returns it.
    QString unpack(const QString& name)
    {
        const QString root = QDir(work_.path()).filePath(name);
        QString output;
        if (!QDir().mkpath(root) ||
            run(QStringLiteral(WORKFORCE_DPKG_DEB), {QStringLiteral("--extract"), package_, root},
                output) != 0) {
            qWarning("unpacking failed: %s", qPrintable(output));
            return QString();
        }
        return root;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        QString output;
        QCOMPARE(
            run(QStringLiteral(WORKFORCE_DPKG), {QStringLiteral("--print-architecture")}, output),
            0);
        architecture_ = output.trimmed();
        const QString folder = QDir(work_.path()).filePath(QStringLiteral("pack"));
        QVERIFY2(run(QStringLiteral(WORKFORCE_CPACK),
                     {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                      QStringLiteral(WORKFORCE_CPACK_CONFIG), QStringLiteral("-B"), folder},
                     output) == 0,
                 qPrintable(output));
        const QStringList made = QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(made.size(), 1);
        package_ = QDir(folder).filePath(made.first());
        // Others may read and search it: the unpacked program runs as another user.
        normal_user::open_to_everyone(work_.path(), false);
    }

    void file_name_holds_the_version_and_architecture()
    {
        QCOMPARE(QFileInfo(package_).fileName(),
                 QStringLiteral("workforce_%1_%2.deb").arg(kVersion, architecture_));
    }

    void control_fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("Package") << "Package"
                                 << "workforce";
        QTest::newRow("Version") << "Version" << kVersion;
        QTest::newRow("Architecture") << "Architecture" << architecture_;
        QTest::newRow("Section") << "Section"
                                 << "misc";
        QTest::newRow("Priority") << "Priority"
                                  << "optional";
        QTest::newRow("Homepage") << "Homepage"
                                  << "https://" + MainWindow::website_host();
    }
    void control_fields()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(field(name), value);
    }

    // A maintainer with an address; a synopsis, and a long description in English and Persian.
    void maintainer_and_description()
    {
        const QString maintainer = field(QStringLiteral("Maintainer"));
        QVERIFY2(QRegularExpression(QStringLiteral("^[^<>]+ <[^@<> ]+@[^@<> ]+>$"))
                     .match(maintainer)
                     .hasMatch(),
                 qPrintable(maintainer));
        const QStringList description =
            field(QStringLiteral("Description")).split(QLatin1Char('\n'));
        QCOMPARE(description.value(0),
                 QStringLiteral("attendance, work plans and reports of a project site office"));
        const QString rest = description.mid(1).join(QLatin1Char('\n'));
        QVERIFY2(rest.contains(QStringLiteral("construction project's site office")),
                 qPrintable(rest));
        QVERIFY2(rest.contains(QStringLiteral("سامانهٔ حضور و غیاب و گزارش کاری پروژه")),
                 qPrintable(rest));
        QVERIFY2(rest.contains(QStringLiteral("\n .\n")), qPrintable(rest));  // two paragraphs
    }

    void depends_on_what_the_program_needs_data()
    {
        QTest::addColumn<QString>("package");
        // Found by dpkg-shlibdeps in the libraries the executable links.
        for (const char* library :
             {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libqt6pdf6",
              "libsqlite3-0", "libxlsxwriter4", "libicu72", "libc6"})
            QTest::newRow(library) << QString::fromLatin1(library);
        // Loaded at run time without being linked.
        QTest::newRow("platform plugins") << "qt6-qpa-plugins";
        QTest::newRow("DejaVu Sans") << "fonts-dejavu-core";
    }
    void depends_on_what_the_program_needs()
    {
        QFETCH(QString, package);
        const QString depends = field(QStringLiteral("Depends"));
        QVERIFY2(package_names(depends).contains(package), qPrintable(depends));
    }

    // The program folder below /usr/lib/workforce, the link on the PATH, the menu entry, the
    // icons, the manual page and the documents Debian asks for, all owned by root; nothing of
    // the archive's own (README.txt, register-desktop-entry) and no database.
    void package_holds_the_program_and_its_menu_entry()
    {
        QString output;
        QCOMPARE(run(QStringLiteral(WORKFORCE_DPKG_DEB), {QStringLiteral("--contents"), package_},
                     output),
                 0);
        QStringList entries;
        for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.simplified().split(QLatin1Char(' '));
            QCOMPARE(parts.value(1), QStringLiteral("root/root"));
            const QString mode = parts.value(0);
            if (mode.startsWith(QLatin1Char('d'))) {
                QCOMPARE(mode, QStringLiteral("drwxr-xr-x"));
                continue;
            }
            const QString path = parts.value(5).mid(1);  // "./usr/..." -> "/usr/..."
            if (mode.startsWith(QLatin1Char('l')))
                entries.append(QStringLiteral("%1 -> %2").arg(path, parts.value(7)));
            else
                entries.append(QStringLiteral("%1 %2").arg(path, mode));
        }
        entries.sort();
        QStringList expected = {
            QStringLiteral("/usr/bin/workforce -> ../lib/workforce/workforce"),
            QStringLiteral("/usr/lib/workforce/reports/about.pdf -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/resources/attendance.db -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/resources/fonts/OFL.txt -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/resources/fonts/Vazirmatn-Bold.ttf -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/resources/fonts/Vazirmatn-Regular.ttf -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/resources/logo.png -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/translations/qtbase_fa.qm -rw-r--r--"),
            QStringLiteral("/usr/lib/workforce/workforce -rwxr-xr-x"),
            QStringLiteral("/usr/share/applications/workforce.desktop -rw-r--r--"),
            QStringLiteral("/usr/share/doc/workforce/changelog.gz -rw-r--r--"),
            QStringLiteral("/usr/share/doc/workforce/copyright -rw-r--r--"),
            QStringLiteral("/usr/share/man/man1/workforce.1.gz -rw-r--r--"),
        };
        for (const QString& size : kIconSizes)
            expected.append(
                QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/workforce.png -rw-r--r--")
                    .arg(size));
        expected.sort();
        QCOMPARE(entries, expected);
    }

    // Debian's own checker finds no error and no warning (lintian's information notes, such
    // as fonts kept in the program folder, are left to the log).
    void lintian_finds_no_error_or_warning()
    {
        QString output;
        const int exit_code =
            run(QStringLiteral(WORKFORCE_LINTIAN), {QStringLiteral("--info"), package_}, output);
        qInfo("lintian:\n%s", qPrintable(output));
        QCOMPARE(exit_code, 0);
        const QRegularExpression complaint(QStringLiteral("^[EW]: "),
                                           QRegularExpression::MultilineOption);
        QVERIFY2(!complaint.match(output).hasMatch(), qPrintable(output));
    }

    // The menu entry passes the desktop's validator, starts the program through the link on the
    // PATH and names the icon installed at every size; the changelog names this version.
    void menu_entry_icons_and_changelog()
    {
        const QString root = unpack(QStringLiteral("menu"));
        QVERIFY(!root.isEmpty());
        const QString entry =
            QDir(root).filePath(QStringLiteral("usr/share/applications/workforce.desktop"));
        QString output;
        QCOMPARE(run(QStringLiteral(WORKFORCE_DESKTOP_FILE_VALIDATE), {entry}, output), 0);
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
        QCOMPARE(desktop_entry::exec_arguments(
                     desktop_entry::entry_value(entry, QStringLiteral("Exec"))),
                 QStringList{QStringLiteral("workforce")});
        QCOMPARE(desktop_entry::entry_value(entry, QStringLiteral("Icon")),
                 QStringLiteral("workforce"));
        QCOMPARE(
            QFileInfo(QDir(root).filePath(QStringLiteral("usr/bin/workforce"))).canonicalFilePath(),
            QFileInfo(QDir(root).filePath(QStringLiteral("usr/lib/workforce/workforce")))
                .canonicalFilePath());
        for (const QString& size : kIconSizes) {
            const QImage icon(QDir(root).filePath(
                QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/workforce.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size.toInt(), size.toInt()));
        }
        QCOMPARE(run(QStringLiteral("zcat"),
                     {QDir(root).filePath(QStringLiteral("usr/share/doc/workforce/changelog.gz"))},
                     output),
                 0);
        QVERIFY2(output.startsWith(QStringLiteral("workforce (%1) ").arg(kVersion)),
                 qPrintable(output));
    }

    // Unpacked as dpkg installs it and started by a user who cannot write the program folder,
    // with no display: the program prints its version, comes up and stays up writing nothing,
    // and its first store call (a backup from the command line) makes the database in the
    // user's data folder ($XDG_DATA_HOME/workforce), never in the program folder. Unpacked
    // again (removed and installed anew), it goes on with the same data.
    void unpacked_program_keeps_its_data_in_the_users_folder()
    {
        QString root = unpack(QStringLiteral("installed"));
        QVERIFY(!root.isEmpty());
        QTemporaryDir outside;
        normal_user::open_to_everyone(outside.path(), false);
        QProcessEnvironment environment = file_tree::isolated_environment(outside.path());
        const QString home = environment.value(QStringLiteral("HOME"));
        const QString data = QDir(outside.path()).filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        for (const QString& folder : {home, data, environment.value(QStringLiteral("TMPDIR"))})
            normal_user::open_to_everyone(folder, true);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        // The runtime folder must be the user's own, else Qt makes one in the temporary folder.
        const QString runtime = QDir(home).filePath(QStringLiteral("runtime"));
        QCOMPARE(normal_user::run(QStringLiteral("mkdir"),
                                  {QStringLiteral("-m"), QStringLiteral("700"), runtime},
                                  environment)
                     .exit_code,
                 0);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        const QString program = QDir(root).filePath(QStringLiteral("usr/bin/workforce"));

        const normal_user::Result version =
            normal_user::run(program, {QStringLiteral("--version")}, environment, home);
        QCOMPARE(version.exit_code, 0);
        QCOMPARE(version.output.trimmed(), QStringLiteral("workforce ") + kVersion);

        const QStringList root_before = file_tree::snapshot(root);
        const QStringList outside_before = file_tree::snapshot(outside.path());
        QProcess window;
        normal_user::start(window, program, {}, environment, home);
        QVERIFY(window.waitForStarted());
        const bool ended = window.waitForFinished(3000);
        QVERIFY2(!ended, qPrintable(QStringLiteral("the program ended at start: ") +
                                    QString::fromLocal8Bit(window.readAll())));
        window.kill();
        window.waitForFinished();
        QCOMPARE(file_tree::snapshot(root), root_before);
        QCOMPARE(file_tree::snapshot(outside.path()), outside_before);

        const QString database = QDir(data).filePath(QStringLiteral("workforce/attendance.db"));
        const QString copy = QDir(home).filePath(QStringLiteral("copy.db"));
        normal_user::Result backup =
            normal_user::run(program, {QStringLiteral("--backup"), copy}, environment, home);
        QVERIFY2(backup.exit_code == 0, qPrintable(backup.output));
        QCOMPARE(file_tree::snapshot(root), root_before);
        QVERIFY(QFileInfo(database).size() > 0);
        QCOMPARE(sql_file::sql_value(copy, QStringLiteral("PRAGMA integrity_check")),
                 QStringLiteral("ok"));

        // Removed and installed again: the user's data stays and is the one used.
        sql_file::sql_value(database,
                            QStringLiteral("INSERT INTO work_areas (area_name) VALUES ('kept')"));
        QVERIFY(QDir(root).removeRecursively());
        root = unpack(QStringLiteral("installed"));
        QVERIFY(!root.isEmpty());
        const QString second_copy = QDir(home).filePath(QStringLiteral("second-copy.db"));
        backup =
            normal_user::run(program, {QStringLiteral("--backup"), second_copy}, environment, home);
        QVERIFY2(backup.exit_code == 0, qPrintable(backup.output));
        QCOMPARE(sql_file::sql_value(
                     second_copy, QStringLiteral("SELECT group_concat(area_name) FROM work_areas")),
                 QStringLiteral("kept"));
        QVERIFY(!QFileInfo::exists(
            QDir(root).filePath(QStringLiteral("usr/lib/workforce/attendance.db"))));
    }
};

QTEST_MAIN(DebianPackageTest)
#include "test_debian_package.moc"
