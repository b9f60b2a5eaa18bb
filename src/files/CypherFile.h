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
    const std::string& oversline() const { return lines[3]; }
    const std::string& cord(int k) const { return lines[4 + k]; }
    const std::string& sparline(int i) const { return lines[7 + i]; }
};

// Splits a file's bytes into its first nine lines. A line ends at LF or
// CR LF; a CR not followed by LF is dropped; byte 26 ends the file; missing
// lines are empty and anything after the ninth is ignored.
CypherLines readcypherlines(std::string_view bytes);

// What a Save writes: the header, then name, references, overs index, the
// three notations and the two spar positions, every line ended by CR LF.
struct CypherRecord {
    std::string name;
    std::string references;
    std::string oversindex;
    std::array<std::string, 3> cords;
    int updown1 = 12;
    int updown2 = 0;
};
std::string writecypher(const CypherRecord& record);

// A spar line as a whole number: leading blanks and a sign are allowed,
// nothing after the digits. On failure `error` holds the report
// "'<line>' is not a valid integer value.".
std::optional<long long> strtoint(std::string_view text, std::string& error);

// The file name without its directory part ('/' and '\' both separate).
std::string extractfilename(std::string_view path);

}  // namespace zindle
