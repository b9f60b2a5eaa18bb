#pragma once

#include <QString>
#include <QStringList>

#include "identify/naming/NamingCalls.h"

namespace zindle {

// Where the editor looks for the naming module, in order: beside the
// executable in `executableDir`, then where it is installed, then, for a
// program run from the build tree only, in the build tree.
QStringList namingModulePaths(const QString& executableDir);

// The calls of the first of `paths` that holds a naming module; null, with
// `error` naming each path and why it failed, when none does. A module
// loaded stays loaded.
const NamingCalls* loadNamingModule(const QStringList& paths, QString& error);

// The cells traced and their tying laid out as identify() does, each cord
// unnamed, with `why` as its note: what the Knot panel shows when knots
// cannot be named.
Identification unnamedIdentification(const CellArray& cells, const IdentifyOptions& options, const std::string& why);

// linkLine() through the naming calls; empty when they cannot be loaded.
std::string namedLinkLine(const Identification& id);

}  // namespace zindle
