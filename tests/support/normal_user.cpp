/*
 * Runs programs under a user whom permission bits bind, and sets those bits on the folders they
 * meet. The permission helpers work on a tree or on a single folder, while start() chooses between
 * a direct launch and one through setpriv. run() builds on start() and adds the waiting, the
 * output and the exit code. Both the choice of launch and switches_user() rest on the effective
 * user id, so they agree.
 */
#include "support/normal_user.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace normal_user {

namespace {

const auto kReadAndSearch = QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                            QFileDevice::ExeOther;
const auto kRead = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

void set_below(const QString& folder, bool writable)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // The iterator gives only what lies below the folder, so the folder itself is put in first.
    // The whole list is gathered before any permission changes.
    QStringList entries{folder};
    while (it.hasNext())
        entries.append(it.next());
    for (const QString& entry : entries) {
        const QFileInfo info(entry);
        // Setting permissions through a link changes its target, which may lie outside the folder.
        if (info.isSymLink())
            continue;
        // Folders need the execute bit to be entered, and programs need it to run. A 0644 file
        // becomes 0444, or 0644 again when writable; a 0700 folder becomes 0555 or 0755.
        QFileDevice::Permissions permissions =
            info.isDir() || info.isExecutable() ? kReadAndSearch : kRead;
        if (writable)
            permissions |= QFileDevice::WriteOwner;
        QFile::setPermissions(entry, permissions);
    }
}

}  // namespace

bool switches_user()
{
    return ::geteuid() == 0;
}

void make_read_only(const QString& folder)
{
    set_below(folder, false);
}

void make_writable(const QString& folder)
{
    set_below(folder, true);
}

void open_to_everyone(const QString& folder, bool writable)
{
    // Gives 0755, or 0777 with writable, to this folder alone and not to what lies below it.
    QFileDevice::Permissions permissions = kReadAndSearch | QFileDevice::WriteOwner;
    if (writable)
        permissions |= QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile::setPermissions(folder, permissions);
}

void start(QProcess& process, const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment, const QString& working_folder)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(working_folder);
    if (!switches_user()) {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        return;
    }
    // The leak checker's suppressions file may lie where nobody cannot read it (a checkout in
    // root's home), which would end the program before it starts: these runs check file
    // permissions, the same code runs leak-checked in the other tests.
    QProcessEnvironment as_nobody = environment;
    // Later options override earlier ones, so the addition goes at the end and wins over a
    // detect_leaks already set.
    as_nobody.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) +
                         QStringLiteral(":detect_leaks=0"));
    as_nobody.remove(QStringLiteral("LSAN_OPTIONS"));
    process.setProcessEnvironment(as_nobody);
    // setpriv (util-linux) changes the user and groups and then runs the program itself.
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
                      arguments);
}

Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment, const QString& working_folder)
{
    QProcess process;
    start(process, program, arguments, environment, working_folder);
    Result result;
    // Waits two minutes at most. After a timeout or a failed start the exit code stays -1, but the
    // output so far is still returned; a program still running is killed when process goes out of
    // scope.
    const bool finished = process.waitForFinished(120000);
    result.output = QString::fromLocal8Bit(process.readAll());
    if (finished && process.exitStatus() == QProcess::NormalExit)
        result.exit_code = process.exitCode();
    return result;
}

}  // namespace normal_user
