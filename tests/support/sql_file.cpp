/*
 * Runs a text of one or more SQL statements on a database file through a raw SQLite connection
 * that lasts for one call. Each row read overwrites the value before it, so the last one is
 * returned.
 */
#include "support/sql_file.h"

#include <QFile>

#include <sqlite3.h>

namespace sql_file {

QString sql_value(const QString& database, const QString& sql)
{
    sqlite3* db = nullptr;
    QString value;
    // Without the CREATE flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        value = QStringLiteral("!") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        const QByteArray text = sql.toUtf8();
        const char* next = text.constData();
        while (*next) {
            sqlite3_stmt* statement = nullptr;
            // Prepare compiles one statement and moves next past it, which drives the loop. For
            // trailing blanks or a comment it succeeds with a null statement, hence the test
            // before stepping.
            if (sqlite3_prepare_v2(db, next, -1, &statement, &next) != SQLITE_OK) {
                value = QStringLiteral("!") + QString::fromUtf8(sqlite3_errmsg(db));
                break;
            }
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
                value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
    }
    // A handle is normally given even when opening fails, and must be closed then too; closing
    // null does nothing.
    sqlite3_close(db);
    return value;
}

}  // namespace sql_file
