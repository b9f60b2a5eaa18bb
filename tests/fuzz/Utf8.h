/*
 * Turns bytes into code points for the fuzz targets, which use it to check that produced text is
 * valid UTF-8 and to count and compare its characters.
 */
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zindle::fuzz {

// Strict UTF-8 into code points: no overlong forms, no surrogates, nothing
// past U+10FFFF. False on the first fault.
inline bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A sequence cut short by the end of the text fails here, before a byte past the end is
        // read.
        if (extra < 0 || i + extra >= text.size()) return false;
        // The mask keeps the lead byte's own bits. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and 3 << 6 |
        // 0x29 gives 0xE9.
        char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int j = 1; j <= extra; ++j) {
            const auto b = static_cast<unsigned char>(text[i + j]);
            if ((b & 0xC0) != 0x80) return false;
            ch = (ch << 6) | (b & 0x3F);
        }
        // The least value for each length exposes overlong forms: 0xC0 0x80 decodes to 0, below
        // 0x80.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ch < kLeast[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
        out.push_back(ch);
        i += extra + 1;
    }
    return true;
}

}  // namespace zindle::fuzz
