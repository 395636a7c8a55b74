#pragma once

#include "database/row.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// How the database is opened. attendance.db lies in the data folder (beside the executable, or
// in the user's data folder for an installed program); when it is missing (or holds zero
// bytes) the template from the resource folder is put in its place first, the user's data
// folder made when needed (see program/program_folder.h for where those folders are).
namespace connection {

QString database_path();
// The template in the resource folder; a null text when there is no resource folder.
QString template_path();

// Makes sure the database file holds a database: when it is missing or has zero bytes, puts a
// copy of the template (content, modification time and permission bits) in its place. Throws
// DatabaseError with a Persian text naming the path when the resource folder or the template
// is missing, the data folder cannot be made or the copy fails; nothing is written then.
// Without a resource folder (tests only) nothing is copied.
void prepare_database();

// Copies the database file at from to a new file at path through SQLite's online backup
// (never a file copy: the live file and its write-ahead log may be mid-write): under a
// temporary name, switched to a self-contained journal and checked with PRAGMA
// integrity_check, then renamed to path. Throws DatabaseError with a Persian text.
void copy_database(const QString& from, const QString& path);

// Refuses (DatabaseError with a Persian text) a file that cannot stand in for the database: a
// missing or empty file, a file that is not a database, another program's database, a damaged
// one, or one of a newer schema version.
void check_backup_source(const QString& source);

// Writes every page of the database at from into attendance.db in one transaction of SQLite's,
// waiting for another program's write like any writer; the next connection checks the file
// again as at a start. Throws DatabaseError.
void restore_database(const QString& from);

// The next connection checks the file as the first connection of a start does.
void recheck_at_next_connection();

// How many connections are open right now (every store call closes its own before it returns).
int open_connection_count();

// Opens the run's first connection on a thread of its own and closes it again. What the first
// connection of a start does (the check of the whole file, an upgrade of its schema, the day's
// backup) then takes its half second or more while the user looks at the main window, not when
// they first open a window. A connection asked for meanwhile waits until it is done. A failure
// is left where it was met: the next connection meets it again and reports it. Nothing is done
// when the database file is missing or empty.
void open_first_in_background();
// Stops that first connection's check (the program is closing) and waits until it has ended;
// an unfinished check is made again at the next start.
void stop_background_opening();

// An open connection to attendance.db: 10 s busy timeout (retried every millisecond, so a
// writer is not starved by another program that writes back to back), write-ahead logging, a
// page cache of up to 16 MB, foreign keys left off. Only an existing file is opened: SQLite
// never creates an empty database here. Closed when it goes out of scope. Statements run
// through it bind every value; any failure is thrown as DatabaseError with the database's text.
//
// It speaks to SQLite through its C interface: texts travel as UTF-8 and a result is read into
// one block per query (see Row), which keeps a store call cheap enough for lists of thousands.
class Connection
{
public:
    // Prefer get_connection(); this is what it runs.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs the statements of the text in order, their ? placeholders taking the values in order.
    // A QString (null or not) is always bound as text; pass QVariant() to bind SQL null.
    // Any rows a statement yields are passed over. Returns the rows the last one changed.
    int exec(const QString& sql, const QVariantList& values = {});

    // All rows of a SELECT, in the order the database gives them.
    Rows select_all(const QString& sql, const QVariantList& values = {});
    // The first row of a SELECT, or nothing.
    OptionalRow select_one(const QString& sql, const QVariantList& values = {});
    // Runs an INSERT and returns the id the database gave the new row.
    qint64 insert(const QString& sql, const QVariantList& values = {});

    // A writer's transaction: takes the write lock at once (waiting for it up to the busy
    // timeout), so a look-up before the first change never meets a lock it cannot wait for.
    void begin();
    // A reader's transaction: all its queries see one state of the database.
    void begin_read();
    void commit();
    void rollback() noexcept;

    // Writes a checked copy of this connection's database to path (see copy_database).
    void backup_to(const QString& path);

private:
    class Statement;
    [[noreturn]] void fail() const;
    // At the first connection of a run to the file: PRAGMA quick_check, and a damaged file is
    // refused (DatabaseError) before anything could write to it.
    void check_whole(const QString& database);
    static int wait_while_busy(void* connection, int attempts);

    void finalize_statements() noexcept;
    // Closes the handle; the background's first connection stops offering it for an interrupt.
    void close() noexcept;

    ::sqlite3* db_ = nullptr;
    // Statements kept for reuse, by their text (see Statement).
    QHash<QByteArray, ::sqlite3_stmt*> statements_;
    qint64 busy_since_ms_ = 0;
};

// prepare_database(), then a new open connection; the caller's scope closes it.
Connection get_connection();

}  // namespace connection

using connection::Connection;
