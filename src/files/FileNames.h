#pragma once

#include <string>
#include <string_view>

namespace zindle {

// A knot's name made into a file name that every common file system takes:
// the characters Windows, macOS or Linux refuse in a name (/ \ : * ? " < >
// |, control characters) become "-", runs of spaces one space, leading and
// trailing spaces and dots go, a name Windows keeps for a device (CON,
// NUL, COM1, ...) gets a "_" before its first dot, and the whole is cut
// to 100 bytes.
// Without the extension; empty when nothing of the name is left.
std::string fileNameForKnot(std::string_view name);

}  // namespace zindle
