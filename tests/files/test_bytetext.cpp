#include <gtest/gtest.h>

#include <set>
#include <string>

#include "files/ByteText.h"

namespace zindle {
namespace {

TEST(ByteText, EveryByteRoundTrips) {
    std::set<char32_t> seen;
    for (int b = 0; b <= 255; ++b) {
        const char32_t ch = byteToChar(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(ch).second) << "byte " << b << " shares its character";
        const auto back = charToByte(ch);
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, b);
    }
}

TEST(ByteText, OutsideTheWindowsRangeEachByteIsItsOwnCodePoint) {
    for (int b = 0; b <= 255; ++b) {
        if (b < 0x80 || b > 0x9F) {
            EXPECT_EQ(byteToChar(static_cast<unsigned char>(b)), static_cast<char32_t>(b)) << b;
        }
    }
    EXPECT_EQ(byteToChar(197), U'\u00C5');  // the letter of column and row 100
}

TEST(ByteText, Windows1252) {
    const struct {
        unsigned char byte;
        char32_t ch;
    } cases[] = {
        {0x80, U'\u20AC'}, {0x82, U'\u201A'}, {0x83, U'\u0192'}, {0x84, U'\u201E'}, {0x85, U'\u2026'},
        {0x86, U'\u2020'}, {0x87, U'\u2021'}, {0x88, U'\u02C6'}, {0x89, U'\u2030'}, {0x8A, U'\u0160'},
        {0x8B, U'\u2039'}, {0x8C, U'\u0152'}, {0x8E, U'\u017D'}, {0x91, U'\u2018'}, {0x92, U'\u2019'},
        {0x93, U'\u201C'}, {0x94, U'\u201D'}, {0x95, U'\u2022'}, {0x96, U'\u2013'}, {0x97, U'\u2014'},
        {0x98, U'\u02DC'}, {0x99, U'\u2122'}, {0x9A, U'\u0161'}, {0x9B, U'\u203A'}, {0x9C, U'\u0153'},
        {0x9E, U'\u017E'}, {0x9F, U'\u0178'},
        // The five the code page leaves undefined.
        {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x9D, U'\u009D'},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(byteToChar(t.byte), t.ch) << static_cast<int>(t.byte);
        EXPECT_EQ(charToByte(t.ch), t.byte) << static_cast<int>(t.byte);
    }
}

TEST(ByteText, UnmappableCharactersAreRefused) {
    for (char32_t ch : {U'\u0080', U'\u0085', U'\u0099', U'\u009F', U'\u0100', U'\u20AD', U'\u2028', U'\uFFFD',
                        U'\U0001F600', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)})
        EXPECT_FALSE(charToByte(ch).has_value()) << static_cast<unsigned long>(ch);
}

TEST(ByteText, Utf8) {
    EXPECT_EQ(bytesToUtf8(""), "");
    EXPECT_EQ(bytesToUtf8("abc"), "abc");
    EXPECT_EQ(bytesToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(bytesToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(bytesToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(bytesToUtf8(" \xc5\xc5r"), " \xC3\x85\xC3\x85r");
    EXPECT_EQ(bytesToUtf8("\xff"), "\xC3\xBF");
    EXPECT_EQ(bytesToUtf8("\x7f"), "\x7f");
}

// What a terminal or a page would act on is shown as \xHH; the rest of
// UTF-8, U+00A0 onwards included, is left as it is.
TEST(ByteText, ControlCharactersEscaped) {
    struct Case {
        std::string utf8;
        std::string shown;
    };
    const Case cases[] = {
        {"plain \xC3\xA9", "plain \xC3\xA9"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1B[31mred\x07\t\n\x7F", "\\x1B[31mred\\x07\\x09\\x0A\\x7F"},
        {"\xC2\x80\xC2\x9B\xC2\x9F", "\\x80\\x9B\\x9F"},  // C1: U+009B is CSI
        {"\xC2\xA0\xC2", "\xC2\xA0\xC2"},                     // no-break space; a byte cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(escapeControlCharacters(c.utf8), c.shown);
        EXPECT_EQ(hasControlCharacters(c.utf8), c.utf8 != c.shown);
    }
    std::string out = "kept ";
    appendEscapedControlCharacters(out, "\x1B");
    EXPECT_EQ(out, "kept \\x1B");
}

}  // namespace
}  // namespace zindle
