#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Running a program to its end from a test (cpack, dpkg-deb, lintian, a packed program).
namespace program_run {

// Runs a program to its end; returns its exit code (-1 when it did not end normally) and
// leaves what it wrote (output and errors) in output.
int run(const QString& program, const QStringList& arguments, QString& output,
        const QString& folder = QString(),
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace program_run
