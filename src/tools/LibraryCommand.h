#pragma once

#include <QStringList>

// zindle-cli library [--json] [DIR]: the index of a library folder (the
// editor's own when DIR is left out), one file a line or as JSON.
int libraryCommand(const QStringList& args);
