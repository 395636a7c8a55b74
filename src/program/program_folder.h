#pragma once

#include <QString>

#include <stdexcept>

// Where the program lives and where its data lives. The program folder is the executable's
// folder, with the resource folder resources/ beside it (template database, logo, fonts). The
// data folder holds the database attendance.db and backups/:
//   - the program folder when a database lies there, or when no database lies anywhere yet and
//     the program folder can be written (an unpacked archive, a build tree): nothing stored
//     there ever moves;
//   - otherwise the user's data folder (QStandardPaths::AppDataLocation, such as
//     ~/.local/share/workforce): an installed program, whose folder a user cannot write, or a
//     database the user's folder already holds.
// Decided once at start-up; tests point the folders at temporary ones.
//
// The program always runs "packaged": the build tree and the installed program both put
// resources/ beside the executable. An empty resource folder ("from source") is only set by
// tests, for the store's behaviour without a template.
namespace program_folder {

// A failure to put a file into the program folder; the text is Persian and names the path.
class FolderError : public std::runtime_error
{
public:
    explicit FolderError(const QString& text) : std::runtime_error(text.toStdString()), text_(text)
    {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The program and resource folders; the data stays in the program folder.
void set_folders(const QString& program_folder, const QString& resource_folder);

// The executable's folder (links resolved) as program folder, resources/ inside it as resource
// folder, whether or not it exists: a program without its resources must not fall back to any
// other folder. The data folder is chosen as above, with user_data_folder as the user's.
void locate(const QString& executable_folder, const QString& user_data_folder);

// The user's data folder for this program on this system (QStandardPaths::AppDataLocation,
// named after the application), or an empty text when the system gives none.
QString standard_user_data_folder();

// Of the two places, the folder the data lives in, and a database that is left unused there
// because the other one wins (empty when there is none).
struct DataChoice
{
    QString folder;
    QString unused_database;
};
// Decides by the files present now and by whether a file can be made in the program folder
// (tried by making one and removing it: only that tells on every system, for every kind of
// folder, whether this user may write there). An empty user folder means the program folder.
DataChoice choose_data_folder(const QString& program_folder, const QString& user_data_folder);

QString folder();
QString resource_folder();
QString data_folder();
bool is_packaged();

// The database in the user's data folder that is not used because a database beside the
// executable wins; empty when there is none. The program says so once at start-up.
QString unused_database();
// What the program says about it: which database it uses and which one it leaves alone.
QString unused_database_text();

// Makes the data folder when it is the user's folder and does not exist yet; the program
// folder is never made. Throws FolderError with a Persian text naming the folder.
void make_data_folder();

// A file of the program folder, of the resource folder and of the data folder.
QString file_path(const QString& name);
QString resource_path(const QString& name);
QString data_path(const QString& name);

// The database file in the data folder, and the template in the resource folder (a null text
// without a resource folder).
QString database_path();
QString template_path();

// Puts a copy of source (content, modification time, permission bits) at target when target
// is missing or holds zero bytes. Each copy is written to a file of its own beside the target
// and moved into place whole, under a lock file, so two programs starting at once never see a
// half-written file and never replace a file that the other one already put there. Throws
// FolderError when the copy cannot be made.
void install_copy(const QString& source, const QString& target);

}  // namespace program_folder
