// Two programs on one database file: plan replaces against plan replaces (same date and other
// dates), a plan replace beside a day save, writers under a write lock held by another client
// (5 s and 12 s), readers racing a writer, and simultaneous first starts. Each run counts the
// failed calls and the slowest call; the second program is the store_worker of the tests.
#include "database/database_error.h"
#include "database/work_plan_repository.h"
#include "program/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

const QString kWorker = QStringLiteral(WORKFORCE_STORE_WORKER);

// A program folder with the template and `persons` persons.
class Folder
{
public:
    explicit Folder(int persons)
    {
        QDir(dir_.path()).mkdir(QStringLiteral("resources"));
        QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB),
                    QDir(dir_.path()).filePath(QStringLiteral("resources/attendance.db")));
        QFile::copy(QStringLiteral(WORKFORCE_TEMPLATE_DB), database());
        // QFile::copy carries the source's permissions over, so a copy of a read-only template
        // would be read-only too; the owner's write permission is therefore set explicitly before
        // the inserts.
        QFile::setPermissions(database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(database()).constData(), &db);
        // A single transaction for all inserts; without it each of the 400 would be a commit of
        // its own with its own wait for the disk.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 1; i <= persons; ++i) {
            // The number fills both places marked %1: person 7 becomes ('7', 'P', '7').
            const QByteArray sql =
                QStringLiteral("INSERT INTO personnel (personnel_code, first_name, last_name)"
                               " VALUES ('%1', 'P', '%1')")
                    .arg(i)
                    .toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        program_folder::set_folders(dir_.path(),
                                    QDir(dir_.path()).filePath(QStringLiteral("resources")));
    }
    // The body runs before dir_ is destroyed, so program_folder lets go of these paths while the
    // directory still exists.
    ~Folder() { program_folder::set_folders(QString(), QString()); }
    QString path() const { return dir_.path(); }
    QString database() const { return QDir(dir_.path()).filePath(QStringLiteral("attendance.db")); }

private:
    // Deletes the directory and the database in it when the Folder goes, so the programs using it
    // must have ended by then.
    QTemporaryDir dir_;
};

struct Outcome
{
    int failures = 0;
    int slowest_ms = 0;
    int torn = 0;
    QString first_failure;
};

// Waits for the program's end without a time limit, then reads its output as lines of a key, a
// space and a value. The value is all that follows the first space, so "first_failure disk is
// full" gives the whole text "disk is full". Lines with other keys are ignored, and a missing line
// leaves its field at the default.
Outcome outcome_of(QProcess& process)
{
    process.waitForFinished(-1);
    Outcome outcome;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1);
        if (key == QLatin1String("failures"))
            outcome.failures = value.toInt();
        else if (key == QLatin1String("slowest_ms"))
            outcome.slowest_ms = value.toInt();
        else if (key == QLatin1String("torn"))
            outcome.torn = value.toInt();
        else if (key == QLatin1String("first_failure"))
            outcome.first_failure = value;
    }
    // A program that crashed or was killed counts as one failure more than those it printed.
    if (process.exitStatus() != QProcess::NormalExit)
        ++outcome.failures;
    return outcome;
}

// Returns as soon as the program is running, not when it is done; two calls in a row therefore
// give two programs side by side. The folder's path goes before the command and its arguments.
void start(QProcess& process, const Folder& folder, const QStringList& arguments)
{
    process.start(kWorker, QStringList{folder.path()} + arguments);
    process.waitForStarted();
}

// Failures and torn are summed, but the slowest call is the maximum: outcomes of 2 failures with
// 300 ms and 1 failure with 5,200 ms print as 3 failures and 5,200 ms. The message is the first
// one that is not empty.
void print(const char* name, const QList<Outcome>& outcomes)
{
    int failures = 0;
    int slowest = 0;
    int torn = 0;
    QString failure;
    for (const Outcome& o : outcomes) {
        failures += o.failures;
        slowest = qMax(slowest, o.slowest_ms);
        torn += o.torn;
        if (failure.isEmpty())
            failure = o.first_failure;
    }
    std::printf("%-62s failures %4d  torn %4d  slowest call %6d ms  %s\n", name, failures, torn,
                slowest, failure.toUtf8().constData());
    // Shows each result when its run ends, even when the output goes to a file or pipe and would
    // otherwise stay in the buffer.
    std::fflush(stdout);
}

// Holds the write lock from another client for the given time.
void hold_write_lock(const QString& database, std::chrono::milliseconds hold,
                     std::atomic<bool>& locked)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(database).constData(), &db);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. The transaction stays open during the sleep, and the COMMIT after it gives the lock
    // back.
    sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO work_areas (area_name) VALUES ('lock');",
                 nullptr, nullptr, nullptr);
    // Set only after the statements above have returned, because the other thread starts the
    // writers as soon as it sees the flag.
    locked = true;
    std::this_thread::sleep_for(hold);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void writers_under_a_held_lock(std::chrono::milliseconds hold, const char* name)
{
    Folder folder(400);
    std::atomic<bool> locked{false};
    // std::thread copies its arguments; std::ref makes the holder and the loop below share the one
    // atomic.
    std::thread holder(hold_write_lock, folder.database(), hold, std::ref(locked));
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QProcess planner;
    QProcess recorder;
    start(planner, folder,
          {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), QStringLiteral("1"),
           QStringLiteral("40"), QStringLiteral("10")});
    start(recorder, folder,
          {QStringLiteral("save-days"), QStringLiteral("2026-09-04"), QStringLiteral("1"),
           QStringLiteral("400")});
    // Waiting for one program after the other does not distort the figures, since each measures
    // its own slowest call and reports it.
    const QList<Outcome> outcomes{outcome_of(planner), outcome_of(recorder)};
    // The holder has committed and closed its connection once this returns. A std::thread
    // destroyed without being joined would end the whole program.
    holder.join();
    print(name, outcomes);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(folder.database()).constData(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT (SELECT COUNT(*) FROM work_plans) + (SELECT COUNT(*) FROM attendance)", -1,
        &statement, nullptr);
    sqlite3_step(statement);
    std::printf("%-62s rows written by the failed writers: %d\n", "",
                outcomes[0].failures + outcomes[1].failures > 0 ? sqlite3_column_int(statement, 0)
                                                                : 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace

// Each run has a block and a fresh Folder of its own, so no run sees the rows of another. The
// figures are only printed; the exit code is 0 whatever the counts are.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Kept as texts because they are passed on a command line. 40 groups of 10 members make 400,
    // the number of persons in the folders that use them.
    const QString calls = QStringLiteral("400");
    const QString groups = QStringLiteral("40");
    const QString members = QStringLiteral("10");

    {
        // Declared before the processes and so destroyed after them; the directory is removed only
        // when both are gone.
        Folder folder(400);
        QProcess a;
        QProcess b;
        start(a, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), calls, groups,
               members});
        start(b, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), calls, groups,
               members});
        print("2 programs x 400 plan replaces (40 x 10), same date",
              {outcome_of(a), outcome_of(b)});
    }
    {
        Folder folder(400);
        QProcess a;
        QProcess b;
        start(a, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), calls, groups,
               members});
        // Only the date differs from the run before. The programs no longer replace each other's
        // plan, but SQLite still lets just one of them write to the file at a time.
        start(b, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-05"), calls, groups,
               members});
        print("2 programs x 400 plan replaces (40 x 10), other dates",
              {outcome_of(a), outcome_of(b)});
    }
    {
        Folder folder(400);
        QProcess a;
        QProcess b;
        start(a, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), calls, groups,
               members});
        start(b, folder,
              {QStringLiteral("save-days"), QStringLiteral("2026-09-04"), calls,
               QStringLiteral("400")});
        print("400 plan replaces beside 400 day saves (400 persons)",
              {outcome_of(a), outcome_of(b)});
    }
    {
        Folder folder(400);
        QProcess writer;
        QProcess reader;
        // One replace, run to its end before the reader starts, so that a plan is already there
        // for the first read.
        start(writer, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"), QStringLiteral("1"),
               groups, members});
        outcome_of(writer);
        // The same QProcess can be started again because its first run has finished. The 100,000
        // calls are there to outlast the reader; the writer is stopped as soon as the reader is
        // done.
        start(writer, folder,
              {QStringLiteral("replace-plans"), QStringLiteral("2026-09-04"),
               QStringLiteral("100000"), groups, members});
        start(reader, folder,
              {QStringLiteral("read-plans"), QStringLiteral("2026-09-04"), QStringLiteral("3000"),
               groups, members});
        const Outcome read = outcome_of(reader);
        // The writer's outcome is not taken, as outcome_of would count this kill as a failure.
        // Waiting for its end keeps it from still using the directory when the folder is deleted.
        writer.kill();
        writer.waitForFinished();
        print("3,000 full-plan reads against a writer replacing the plan", {read});
    }
    writers_under_a_held_lock(std::chrono::seconds(5),
                              "plan replace + day save under a write lock held 5 s");
    writers_under_a_held_lock(std::chrono::seconds(12),
                              "plan replace + day save under a write lock held 12 s");
    {
        Folder folder(0);
        QList<Outcome> outcomes;
        QElapsedTimer timer;
        timer.start();
        for (int pair = 0; pair < 300; ++pair) {
            // In the first round this removes the copy made by the constructor, later the database
            // of the pair before. SQLite's -wal and -shm files go with it, so that no leftovers
            // lie beside the next database.
            QFile::remove(folder.database());
            QFile::remove(folder.database() + QStringLiteral("-wal"));
            QFile::remove(folder.database() + QStringLiteral("-shm"));
            QProcess a;
            QProcess b;
            start(a, folder, {QStringLiteral("first-call")});
            start(b, folder, {QStringLiteral("first-call")});
            // Both programs are already running when the first wait begins. The 300 pairs give 600
            // outcomes, which print combines into one line.
            outcomes << outcome_of(a) << outcome_of(b);
        }
        print("300 pairs of simultaneous first calls on a missing database", outcomes);
    }
    return 0;
}
