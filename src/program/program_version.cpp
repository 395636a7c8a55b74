/*
 * Turns the build's WORKFORCE_VERSION string literal into a QString.
 */
#include "program/program_version.h"

namespace program_version {

QString text()
{
    return QStringLiteral(WORKFORCE_VERSION);
}

}  // namespace program_version
