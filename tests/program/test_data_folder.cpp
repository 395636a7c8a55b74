#include "database/connection.h"
#include "database/work_area_repository.h"
#include "program/program_folder.h"
#include "support/file_tree.h"
#include "support/normal_user.h"
#include "support/sql_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using file_tree::snapshot;
using sql_file::sql_value;

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A program folder with resources/ holding the template database, below a temporary root.
struct Layout
{
    QTemporaryDir root;
    QString program = QDir(root.path()).filePath(QStringLiteral("program"));
    QString user = QDir(root.path()).filePath(QStringLiteral("home/.local/share/workforce"));

    Layout()
    {
        if (!root.isValid() ||
            !QDir().mkpath(QDir(program).filePath(QStringLiteral("resources"))) ||
            !QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                         QDir(program).filePath(QStringLiteral("resources/attendance.db"))))
            qFatal("cannot lay out a program folder");
    }
    QString beside() const { return QDir(program).filePath(QStringLiteral("attendance.db")); }
    QString in_user_folder() const { return QDir(user).filePath(QStringLiteral("attendance.db")); }

    // A database of its own at the path, holding one work area named after its place.
    static void put_database(const QString& path, const QString& area)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        sql_value(path,
                  QStringLiteral("INSERT INTO work_areas (area_name) VALUES ('%1')").arg(area));
    }
};

QStringList area_names(const QString& database)
{
    return sql_value(database, QStringLiteral("SELECT group_concat(area_name, ',') FROM "
                                              "(SELECT area_name FROM work_areas ORDER BY id)"))
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

// Where the data lives: beside the executable when the program folder can be written or
// already holds a database, otherwise in the user's data folder; and what happens when
// neither place can take it.
class DataFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        program_folder::set_folders(QString(), QString());
        QCOMPARE(connection::open_connection_count(), 0);
    }

    void first_store_call_writes_in_the_chosen_folder_data()
    {
        QTest::addColumn<QString>("beside");       // "", "database" or "zero bytes"
        QTest::addColumn<bool>("in_user_folder");  // a database in the user's folder
        QTest::addColumn<bool>("user_folder_known");
        QTest::addColumn<bool>("user_folder_used");
        QTest::addColumn<bool>("unused_reported");
        QTest::newRow("nothing yet: beside the writable program folder")
            << "" << false << true << false << false;
        QTest::newRow("only the user's folder holds one") << "" << true << true << true << false;
        QTest::newRow("both: the one beside wins") << "database" << true << true << false << true;
        QTest::newRow("only beside") << "database" << false << true << false << false;
        QTest::newRow("zero bytes beside count as none")
            << "zero bytes" << true << true << true << false;
        QTest::newRow("zero bytes beside and nothing else")
            << "zero bytes" << false << true << false << false;
        QTest::newRow("no user's folder on this system") << "" << false << false << false << false;
    }
    // The first store call writes into the database of the chosen folder and leaves the other
    // place exactly as it was; the user's folder is made only when it is the chosen one.
    void first_store_call_writes_in_the_chosen_folder()
    {
        QFETCH(QString, beside);
        QFETCH(bool, in_user_folder);
        QFETCH(bool, user_folder_known);
        QFETCH(bool, user_folder_used);
        QFETCH(bool, unused_reported);
        Layout layout;
        if (beside == QLatin1String("database"))
            Layout::put_database(layout.beside(), QStringLiteral("beside"));
        else if (beside == QLatin1String("zero bytes"))
            write_file(layout.beside(), QByteArray());
        if (in_user_folder)
            Layout::put_database(layout.in_user_folder(), QStringLiteral("user"));
        const QString other =
            user_folder_used ? layout.program : layout.root.path() + QStringLiteral("/home");
        const QStringList other_before = snapshot(other);

        program_folder::locate(layout.program, user_folder_known ? layout.user : QString());
        QCOMPARE(program_folder::data_folder(), user_folder_used ? layout.user : layout.program);
        QCOMPARE(program_folder::unused_database(),
                 unused_reported ? layout.in_user_folder() : QString());
        work_area_repository::add_work_area(QStringLiteral("new"));

        const QString used = user_folder_used ? layout.in_user_folder() : layout.beside();
        QCOMPARE(connection::database_path(), used);
        const bool had_one =
            user_folder_used ? in_user_folder : beside == QLatin1String("database");
        QStringList expected;
        if (had_one)
            expected.append(user_folder_used ? QStringLiteral("user") : QStringLiteral("beside"));
        expected.append(QStringLiteral("new"));
        QCOMPARE(area_names(used), expected);
        QCOMPARE(snapshot(other), other_before);
        QCOMPARE(QFileInfo::exists(layout.user), user_folder_used || in_user_folder);
    }

    void read_only_program_folder_data()
    {
        QTest::addColumn<bool>("user_folder_blocked");
        QTest::newRow("the user's folder is made and holds the data") << false;
        QTest::newRow("the user's folder cannot be made") << true;
    }
    // A user who cannot write in the program folder (an installed program) gets the database
    // in the user's data folder, made with its parents; when that folder cannot be made, the
    // store call fails with a Persian text naming it, and nothing is written anywhere.
    void read_only_program_folder()
    {
        QFETCH(bool, user_folder_blocked);
        Layout layout;
        const QString home = QDir(layout.root.path()).filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const QString blocker = QDir(home).filePath(QStringLiteral("plain-file"));
        write_file(blocker, "x");
        const QString user =
            user_folder_blocked ? QDir(blocker).filePath(QStringLiteral("workforce")) : layout.user;
        const QString worker = QDir(layout.root.path()).filePath(QStringLiteral("store_worker"));
        QVERIFY(QFile::copy(QStringLiteral(WORKFORCE_STORE_WORKER), worker));
        normal_user::open_to_everyone(layout.root.path(), false);
        normal_user::open_to_everyone(home, true);
        normal_user::make_read_only(layout.program);
        const QStringList program_before = snapshot(layout.program);

        const normal_user::Result result =
            normal_user::run(worker, {layout.program, QStringLiteral("first-call"), user},
                             QProcessEnvironment::systemEnvironment());
        normal_user::make_writable(layout.program);

        QCOMPARE(snapshot(layout.program), program_before);
        if (user_folder_blocked) {
            QCOMPARE(result.exit_code, 1);
            QVERIFY2(result.output.contains(
                         QStringLiteral("first_failure پوشهٔ داده‌های برنامه "
                                        "ساخته نشد: %1")
                             .arg(user)),
                     qPrintable(result.output));
            QCOMPARE(read_file(blocker), QByteArray("x"));
            QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{QStringLiteral("plain-file")});
        } else {
            QVERIFY2(result.exit_code == 0, qPrintable(result.output));
            QVERIFY2(result.output.contains(QStringLiteral("database ") + layout.in_user_folder()),
                     qPrintable(result.output));
            QCOMPARE(sql_value(layout.in_user_folder(), QStringLiteral("PRAGMA integrity_check")),
                     QStringLiteral("ok"));
            QCOMPARE(sql_value(layout.in_user_folder(),
                               QStringLiteral("SELECT count(*) FROM work_areas")),
                     QStringLiteral("0"));
        }
    }

    // A program folder that can be written but whose disk is full: the copy of the template
    // fails with the path and a reason the user can act on, no part of it stays behind, and the
    // data does not wander off to the user's folder (where a later start would not look for it).
    void full_program_folder_keeps_nothing_and_says_why()
    {
        // A small file system of its own: mounted in a user and mount namespace, which needs
        // no privilege where the system allows such namespaces.
        QProcess probe;
        probe.start(QStringLiteral("unshare"),
                    {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                     QStringLiteral("--mount"), QStringLiteral("true")});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("this system lets no test mount a small file system of its own");

        QTemporaryDir root;
        const QString program = QDir(root.path()).filePath(QStringLiteral("program"));
        const QString user = QDir(root.path()).filePath(QStringLiteral("user/workforce"));
        QVERIFY(QDir().mkpath(program));
        // Room for the template and two pages more: its copy cannot fit.
        const qint64 pages =
            (QFileInfo(QStringLiteral(WORKFORCE_TEMPLATE_DB)).size() + 4095) / 4096 + 2;
        const QString script = QStringLiteral("set -e\n"
                                              "mount -t tmpfs -o size=$3 tmpfs \"$1\"\n"
                                              "mkdir \"$1/resources\"\n"
                                              "cp \"$4\" \"$1/resources/attendance.db\"\n"
                                              "set +e\n"
                                              "\"$5\" \"$1\" first-call \"$2\"\n"
                                              "echo \"exit $?\"\n"
                                              "echo \"left $(ls -A \"$1\" | tr '\\n' ' ')\"\n");
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                       QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                       script, QStringLiteral("sh"), program, user, QString::number(pages * 4096),
                       QStringLiteral(WORKFORCE_TEMPLATE_DB),
                       QStringLiteral(WORKFORCE_STORE_WORKER)});
        QVERIFY(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());

        QVERIFY2(output.contains(QStringLiteral("exit 1\n")), qPrintable(output));
        QVERIFY2(output.contains(
                     QStringLiteral("first_failure ساختن پایگاه داده «%1/attendance.db» ممکن نشد: "
                                    "جای خالی دیسک کافی نیست\n")
                         .arg(program)),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("left resources \n")), qPrintable(output));
        QVERIFY(!QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("user"))));
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "test_data_folder.moc"
