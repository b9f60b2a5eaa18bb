/*
 * Escapes text by hopping from one named character to the next: the run before each goes to the
 * control-character escaper, and the named one is written here as a backslash and a letter or
 * second backslash.
 */
#include "cli/TerminalText.h"

#include <cstdio>

#include "files/ByteText.h"

namespace zindle {

std::string terminalText(std::string_view utf8, Escapes escapes) {
    if (escapes == Escapes::Controls) return escapeControlCharacters(utf8);
    std::string out;
    out.reserve(utf8.size());
    // The named escapes are ASCII, so the runs between them never split a
    // character.
    while (!utf8.empty()) {
        const std::size_t named = utf8.find_first_of("\\\t\n\r");
        appendEscapedControlCharacters(out, utf8.substr(0, named));
        // With nothing named left, substr(0, npos) above has already appended the whole rest.
        if (named == std::string_view::npos) break;
        const char c = utf8[named];
        out += '\\';
        out += c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
        utf8.remove_prefix(named + 1);
    }
    return out;
}

void printError(const QString& text, Escapes escapes) {
    std::fprintf(stderr, "zindle-cli: %s\n", terminalText(text.toUtf8().toStdString(), escapes).c_str());
}

}  // namespace zindle
