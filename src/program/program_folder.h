#pragma once

#include <QString>

#include <stdexcept>

// Where the program lives: the program folder (the executable's folder, which also holds the
// database) and the resource folder resources/ beside it, with the files that ship there
// (template database, logo). Fixed once at start-up; tests point it at temporary folders.
//
// The program always runs "packaged": the build tree and the installed program both put
// resources/ beside the executable. An empty resource folder ("from source") is only set by
// tests, for the store's behaviour without a template.
namespace program_folder {

// A failure to put a file into the program folder; the text is Persian and names the path.
class FolderError : public std::runtime_error
{
public:
    explicit FolderError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

void set_folders(const QString& program_folder, const QString& resource_folder);

// The executable's folder (links resolved) as program folder, resources/ inside it as resource
// folder, whether or not it exists: a program without its resources must not fall back to any
// other folder.
void locate(const QString& executable_folder);

QString folder();
QString resource_folder();
bool is_packaged();

// A file of the program folder and a file of the resource folder.
QString file_path(const QString& name);
QString resource_path(const QString& name);

// Puts a copy of source (content, modification time, permission bits) at target when target
// is missing or holds zero bytes. Each copy is written to a file of its own beside the target
// and moved into place whole, under a lock file, so two programs starting at once never see a
// half-written file and never replace a file that the other one already put there. Throws
// FolderError when the copy cannot be made.
void install_copy(const QString& source, const QString& target);

} // namespace program_folder
