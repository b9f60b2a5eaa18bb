#pragma once

#include <QString>

namespace zindle {

// Whether a program in `executableDir` runs from inside the build tree it
// was built in. Only such a program looks at the build's or the sources'
// own files: an installed one must never load code or data from wherever it
// happened to be built, a folder that may be gone or writable by others on
// the machine it runs on.
bool runsFromBuildTree(const QString& executableDir);

}  // namespace zindle
