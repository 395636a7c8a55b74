// Windows: MoveFileExW without MOVEFILE_REPLACE_EXISTING fails when the new name exists.
// Not built or run on the Debian build machine; see docs/windows.md.
#include "program/file_move.h"

#include <QDir>

#include <windows.h>

namespace file_move {

QString move_without_replacing(const QString& from, const QString& to)
{
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), 0))
        return QString();
    return qt_error_string(static_cast<int>(GetLastError()));
}

}  // namespace file_move
