#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Programs run as a user whom file permissions bind, for the tests of a program folder that
// its user cannot write (an installed program). A test run by a normal user runs them as
// itself; a test run by root (as on the build machine) runs them as "nobody" through
// setpriv, since permission bits do not bind root. Linux only, like the package it tests.
namespace normal_user {

// True when the programs run as nobody rather than as the test's own user.
bool switches_user();

// Gives the folder and everything below it read and search permission for everyone and no
// write permission for anyone but root; writable() gives the owner's write permission back
// (before the folder is removed).
void make_read_only(const QString& folder);
void make_writable(const QString& folder);

// Lets everyone read and search the folder (a temporary folder is its owner's only), and with
// writable also write in it: a folder that the program's user owns, such as its home.
void open_to_everyone(const QString& folder, bool writable);

struct Result
{
    int exit_code = -1;  // -1 when the program did not end normally
    QString output;      // standard output and error, merged
};

// Runs the program to its end as that user, with the environment given.
Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment, const QString& working_folder = QString());

// Starts the program as that user (output merged) and returns without waiting.
void start(QProcess& process, const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment, const QString& working_folder = QString());

}  // namespace normal_user
