#pragma once

#include <QString>

// The one file operation of the program that its portable libraries do not offer: moving a
// file to a new name without ever replacing a file of that name. The systems do it each in
// their own way, so its body lives in platform/ (file_move_posix.cpp, file_move_windows.cpp);
// the build compiles the one for its system.
namespace file_move {

// Moves the file to its new name unless a file of that name exists; atomic, so a file that
// appears at the same moment is never replaced. An empty text on success, else the reason.
QString move_without_replacing(const QString& from, const QString& to);

}  // namespace file_move
