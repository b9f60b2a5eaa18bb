#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zindle {

inline constexpr std::string_view kCypherHeader = "Zindle Version 4.x";
inline constexpr int kCypherLines = 9;

// The nine lines of a cypher file as byte strings.
struct CypherLines {
    std::array<std::string, kCypherLines> lines;

    const std::string& header() const { return lines[0]; }
    const std::string& name() const { return lines[1]; }
    const std::string& references() const { return lines[2]; }
    const std::string& oversIndexLine() const { return lines[3]; }
    const std::string& cord(int k) const { return lines[4 + k]; }
    const std::string& sparLine(int i) const { return lines[7 + i]; }
};

// Splits a file's bytes into its first nine lines. A line ends at LF or
// CR LF; a CR not followed by LF is dropped; byte 26 ends the file; missing
// lines are empty and anything after the ninth is ignored.
CypherLines readCypherLines(std::string_view bytes);

// What a Save writes: the header, then name, references, overs index, the
// three notations and the two spar positions, every line ended by CR LF.
struct CypherRecord {
    std::string name;
    std::string references;
    std::string oversIndex;
    std::array<std::string, 3> cords;
    int rowPosition = 12;
    int columnPosition = 0;
};
std::string writeCypher(const CypherRecord& record);

// A spar line as a whole number: leading blanks and a sign are allowed,
// nothing after the digits. On failure `error` holds the report
// "'<line>' is not a valid integer value.".
std::optional<long long> toInteger(std::string_view text, std::string& error);

// The file name without its directory part ('/' and '\' both separate).
std::string fileNameOf(std::string_view path);

}  // namespace zindle
