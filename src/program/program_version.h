#pragma once

#include <QString>

// The program's version, as the build's one version number (project(... VERSION) in the top
// CMakeLists.txt) gives it: shown in "درباره نرم افزار", printed by --version, named in the
// package and archive file names and stored with each schema upgrade of the database.
namespace program_version {

// "1.0", "1.2.3": the project version, exactly as CMake holds it.
QString text();

}  // namespace program_version
