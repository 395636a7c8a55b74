#pragma once

#include <QString>

namespace connection {
class Connection;
}

// The version of the database's schema, kept in the file (PRAGMA user_version), and the steps
// that bring a file of an earlier version up to this program's. The template database is
// made at the current version; a file made before versions were kept reads 0 and holds the
// schema of version 1.
//
// Every new connection runs check() before anything else. A file of this program's version
// costs one read of its header. An older one is upgraded: under the write lock (a second
// program starting at the same time waits, then finds the work done), the file is first
// copied into backups/ beside it, then the steps run in that one write transaction, each with
// its version bump and a row in schema_upgrades; a program killed half way leaves the file
// whole at its old version. A file of a newer version is refused and never written.
namespace schema_upgrade {

// The schema version this program reads and writes.
inline constexpr int current_version = 7;

// The version stored in the file of c (0 for a file made before versions were kept).
int stored_version(connection::Connection& c);

// Brings the database of c (the file at database_path) to the current version, or throws
// DatabaseError: for a newer file with a Persian text naming both versions, for a failed
// backup or step with its reason (the file stays as it was).
// A file without the program's tables at version 0 is not the program's: it is left alone.
void check(connection::Connection& c, const QString& database_path);

// The refusal of a file whose schema is of a later version than this program's.
QString newer_text(int version);

// Where the copies of a database taken before its upgrade go: backups/ beside it.
QString backup_folder(const QString& database_path);

}  // namespace schema_upgrade
