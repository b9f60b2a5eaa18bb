#pragma once

#include <QString>
#include <QStringList>

namespace zindle {

// Whether a program in `executableDir` runs from inside the build tree it
// was built in. Only such a program looks at the build's or the sources'
// own files: an installed one must never load code or data from wherever it
// happened to be built, a folder that may be gone or writable by others on
// the machine it runs on.
bool runsFromBuildTree(const QString& executableDir);

// Where one of the program's modules, `file`, is looked for: beside the
// executable, in the installed module folder (`fromBin`, relative to the
// executable's folder), and at `built` when the program runs from its
// build tree.
QStringList modulePaths(const QString& executableDir, const QString& file, const QString& fromBin,
                        const QString& built);

// The entry point `entry` of the first of `paths` that loads and has it,
// the module kept loaded for the program's life (what it starts cannot be
// stopped); null, with `error` saying for each path why not. A module
// without the entry is "not a Zindle `kind` module".
void* loadModuleEntry(const QStringList& paths, const char* entry, const QString& kind, QString& error);

}  // namespace zindle
