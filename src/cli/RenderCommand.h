#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "files/CypherDocument.h"

// zindle-cli render [options] FILE.cyp OUT: the picture of FILE as Export
// Image makes it (PNG, SVG), or as Print lays it out (PDF). It starts its
// own offscreen GUI application, so it needs no display; call it instead of
// making an application. `read` reads FILE as the other commands do, saying
// why on standard error when it cannot.
using CypherReader = std::function<std::optional<zindle::OpenedCypher>(const std::filesystem::path& path)>;
int renderCommand(int argc, char** argv, const CypherReader& read);

// render's lines of the usage, zindle-cli's --help among them.
extern const char* const kRenderUsage;

// "zindle-cli VERSION" on standard output.
void printVersion();
