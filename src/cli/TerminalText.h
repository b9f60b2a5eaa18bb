#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zindle {

// UTF-8 text as zindle-cli shows it on a terminal: every control character
// (C0, DEL and U+0080 to U+009F) written \xHH, so that a file's bytes can
// never drive the terminal. With `Fields`, a backslash, tab, line feed and
// carriage return are written \\, \t, \n and \r as well, so that each
// field keeps to its tabs and its line and an escape stays told from text.
enum class Escapes { Controls, Fields };
std::string terminalText(std::string_view utf8, Escapes escapes = Escapes::Controls);

// "zindle-cli: TEXT" on standard error, escaped.
void printError(const QString& text, Escapes escapes = Escapes::Controls);

}  // namespace zindle
