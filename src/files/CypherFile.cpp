/*
 * Converts between the bytes of a cypher file and its lines, and holds the integer and file name
 * parsing that goes with them. Reading accepts LF with or without CR and tolerates missing lines,
 * while writing ends each line, the last included, with CR LF. Integer parsing returns nothing on
 * failure and leaves a message in the caller's string.
 */
#include "files/CypherFile.h"

#include "files/ByteText.h"

namespace zindle {

CypherLines readCypherLines(std::string_view bytes) {
    // The first 0x1A byte ends the text even in the middle of a line.
    if (auto eof = bytes.find('\x1a'); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
    CypherLines out;
    std::size_t pos = 0;
    // Lines beyond kCypherLines are ignored, and entries the bytes do not reach stay as
    // constructed.
    for (int i = 0; i < kCypherLines && pos < bytes.size(); ++i) {
        std::size_t lf = bytes.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string& line = out.lines[i];
        line.reserve(end - pos);
        // Drops every CR inside the line, the one before LF included.
        std::string_view rest = bytes.substr(pos, end - pos);
        for (std::size_t cr; (cr = rest.find('\r')) != std::string_view::npos; rest.remove_prefix(cr + 1))
            line.append(rest.substr(0, cr));
        line.append(rest);
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    return out;
}

std::string writeCypher(const CypherRecord& record) {
    // The numbers need named strings because the array below holds only views, which would dangle
    // on temporaries.
    const std::string rowPosition = std::to_string(record.rowPosition);
    const std::string columnPosition = std::to_string(record.columnPosition);
    const std::string_view lines[kCypherLines] = {kCypherHeader,   record.name,     record.references,
                                                  record.oversIndex, record.cords[0], record.cords[1],
                                                  record.cords[2],  rowPosition,         columnPosition};
    std::size_t size = 0;
    for (auto line : lines) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (auto line : lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

namespace {

// Control characters as \xNN: a NUL would cut the message short where it
// is shown, and the others would act on a terminal rather than show.
std::string escapedControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t ch = byteToChar(byte);
        // The test is on the mapped character, so byte 0x80 is kept as it is while 0x81 comes out
        // as \x81.
        if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<long long> toInteger(std::string_view text, std::string& error) {
    constexpr long long kLimit = 1LL << 31;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits = i;
    long long value = 0;
    // Past the limit the digits are still consumed but no longer added, so a long number cannot
    // overflow and still reaches the range check.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= kLimit) value = value * 10 + (text[i] - '0');
    // Accepts -2147483648 to 2147483647. A lone sign, empty text or a trailing space fails.
    if (i == digits || i != text.size() || value > kLimit - (negative ? 0 : 1)) {
        error = "'" + escapedControls(text) + "' is not a valid integer value.";
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string fileNameOf(std::string_view path) {
    // Either kind of slash separates, and a path ending in one gives an empty name.
    auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace zindle
