/*
 * Converts between single bytes, code points and UTF-8, and writes control characters as visible
 * \xHH text. One table serves both directions: byteToChar indexes it and charToByte searches it,
 * so an edit to an entry changes both. The control-character functions take UTF-8, not byte text,
 * and share two predicates, so the test and the escaping agree on what counts.
 */
#include "files/ByteText.h"

#include <array>

namespace zindle {
namespace {

// Windows-1252 for 0x80..0x9F; 0 marks the five it leaves undefined.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// U+0080 to U+009F, the C1 controls, are 0xC2 and one byte 0x80 to 0x9F.
bool isC1At(std::string_view utf8, std::size_t i) {
    // The size check keeps a 0xC2 at the very end from reading past the view. The mask accepts
    // 0x80 to 0x9F only, so C2 A0, the no-break space, is not matched.
    return static_cast<unsigned char>(utf8[i]) == 0xC2 && i + 1 < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80;
}

bool isC0OrDelete(unsigned char b) { return b < 0x20 || b == 0x7F; }

}  // namespace

char32_t byteToChar(unsigned char byte) {
    // Byte 0x80 gives U+20AC; byte 0x81 finds 0 in the table and falls through to U+0081.
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

std::optional<unsigned char> charToByte(char32_t ch) {
    // U+0080 to U+009F must go through the search: U+0081 has a byte, but U+0080 has none, its
    // slot being taken by U+20AC.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    for (unsigned i = 0; i < kHigh.size(); ++i) {
        // An undefined slot stands for its own code point.
        char32_t mapped = kHigh[i] != 0 ? kHigh[i] : 0x80 + i;
        if (mapped == ch) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string bytesToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t ch = byteToChar(b);
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            // Three bytes are enough, as table entries are 16 bits wide: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

bool hasControlCharacters(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (isC0OrDelete(static_cast<unsigned char>(utf8[i])) || isC1At(utf8, i)) return true;
    return false;
}

std::string escapeControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendEscapedControlCharacters(out, utf8);
    return out;
}

void appendEscapedControlCharacters(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        const bool c1 = isC1At(utf8, i);
        // Steps over the 0xC2, so the pair C2 9B comes out as the single escape \x9B.
        if (c1) b = static_cast<unsigned char>(utf8[++i]);
        if (c1 || isC0OrDelete(b)) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
}

}  // namespace zindle
