#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace connection {
class Connection;
}

// Copies of the database that the program makes itself: on request to a file the user
// chooses, and once a day into backups/ beside the database. Every copy goes through SQLite's
// online backup (a consistent state even while this or another program writes) and is checked
// with PRAGMA integrity_check before it counts as made.
namespace backup {

// Writes a copy of the database to target, replacing a file of that name only once the copy
// is whole and checked. Throws DatabaseError with a Persian text and the reason.
void write_backup(const QString& target);

// Puts the copy at source in place of the database. Refused, with a Persian text and nothing
// changed, when source is not a database of this program, is damaged, or is of a newer
// version. Otherwise the database as it is goes to backups/ first (a safety copy), then the
// copy's pages are written into the live database in one transaction of SQLite's, so a kill at
// any moment leaves the old or the restored database whole; an older copy is upgraded at the
// next connection. Waits for another program's write like any writer, then fails. Returns the
// safety copy's path (empty when there was no database to keep).
QString restore_backup(const QString& source);

// The folder of the copies: backups/ beside the database.
QString backup_folder();

// The newest copy in backups/ (daily, before an upgrade or before a restore), or an empty text.
QString newest_backup();

// The daily copies: at the first store call of each day (as today() tells it) a copy named
// attendance-daily-YYYY-MM-DD.db goes to backups/, and the daily copies beyond the newest 14
// and the newest of each of the last 12 months are removed. A failure is handed to notify once
// for that day and never fails the store call. Off until enabled (the program enables it at
// start; tests of other things leave their folders alone).
void enable_daily_backups(std::function<QDate()> today, std::function<void(const QString&)> notify);
void disable_daily_backups();

// Run by every new connection; does nothing unless enabled and due.
void run_daily_backup_if_due(connection::Connection& c);

// Of the given file names of daily copies, those the rotation removes: all but the newest 14
// days and the newest copy of each of the newest 12 months. Other names are never listed.
QStringList daily_copies_to_remove(const QStringList& names);

}  // namespace backup
