#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What lies below a folder, for tests that check a program wrote nothing where it must not,
// and the environment of a program started by such a test.
namespace file_tree {

// Every file below the folder, as paths relative to it, sorted.
QStringList files_below(const QString& folder);

// Every entry below the folder (files and folders) with its size and modification time,
// sorted; equal snapshots mean nothing was added, removed or written.
QStringList snapshot(const QString& folder);

// An environment whose home, data, cache, configuration and temporary folders all lie in the
// given folder (home/, tmp/, runtime/, made here), and no display.
QProcessEnvironment isolated_environment(const QString& folder);

}  // namespace file_tree
