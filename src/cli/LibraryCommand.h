#pragma once

#include <string>
#include <vector>

// zindle-cli library [--json] [DIR]: the index of a library folder (the
// editor's own when DIR is left out), one file a line or as JSON. The
// arguments are the command line's bytes, so DIR is used exactly.
int libraryCommand(const std::vector<std::string>& args);
