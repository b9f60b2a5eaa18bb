/*
 * Turns a bad argument into a message and an exit status, and a paper word into a page size.
 */
#include "cli/CommandLine.h"

#include <cstdio>

#include "cli/TerminalText.h"

namespace zindle {

int usageError(const QString& problem, const char* usageLines) {
    printError(problem);
    std::fprintf(stderr, "usage:\n%s", usageLines);
    return kUsage;
}

// An absent name and an unknown one both give nullopt, so a caller has to tell them apart itself.
std::optional<PaperSize> paperNamed(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    const QString word = name->toLower();
    if (word == QLatin1String("a4")) return kA4;
    if (word == QLatin1String("letter")) return kLetter;
    return std::nullopt;
}

}  // namespace zindle
