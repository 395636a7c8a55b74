/*
 * Runs one program with merged output and waits up to two minutes for it.
 */
#include "support/program_run.h"

#include <QProcess>

namespace program_run {

int run(const QString& program, const QStringList& arguments, QString& output,
        const QString& folder, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    output = QString::fromLocal8Bit(process.readAll());
    // A program that exits with 3 gives 3; a crash, a timeout or a failed start gives -1.
    return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace program_run
