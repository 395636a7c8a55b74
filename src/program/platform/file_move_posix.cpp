// POSIX systems: a hard link under the new name fails when that name exists; the old name is
// removed once the link stands.
#include "program/file_move.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace file_move {

QString move_without_replacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return QString();
    }
    const int error = errno;
    // File systems without hard links: a plain rename, which the caller's lock keeps safe.
    if ((error == EPERM || error == ENOTSUP) &&
        std::rename(source.constData(), target.constData()) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace file_move
