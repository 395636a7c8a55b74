#pragma once

#include "database/row.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

// The one place that knows where the database file lies and how a connection is opened.
//
// The program folder holds attendance.db. When the program runs packaged, the resource
// folder (resources/ beside the executable) holds the template that is copied when the
// database file is missing; from source there is no resource folder and nothing is copied.
namespace connection {

// Fixes the two folders; called once by main at start-up (and by tests for their own
// temporary program folders). An empty resource folder means "running from source".
void set_folders(const QString& program_folder, const QString& resource_folder);

// Decides the folders at start-up: packaged when resources/ lies beside the executable
// (the build tree and the installed program both look like that), otherwise from source,
// with the project root as program folder.
void locate_folders(const QString& executable_folder, const QString& source_root);

QString program_folder();
QString resource_folder();
bool is_packaged();
QString database_path();
QString template_path();

// Makes sure the database file exists: copies the template (content, modification time and
// permission bits) when the file is missing and the program runs packaged. An existing file,
// whatever its size or content, is never replaced. Throws DatabaseError when the copy fails.
void prepare_database();

// How many connections are open right now (every store call closes its own before it returns).
int open_connection_count();

// An open connection to attendance.db: 10 s busy timeout, write-ahead logging, deferred
// transactions, foreign keys left off. Closed when it goes out of scope. Statements run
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

    void begin();
    void commit();
    void rollback() noexcept;

private:
    class Statement;
    [[noreturn]] void fail() const;

    ::sqlite3* db_ = nullptr;
};

// prepare_database(), then a new open connection; the caller's scope closes it.
Connection get_connection();

} // namespace connection

using connection::Connection;
