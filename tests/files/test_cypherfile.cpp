#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/CypherFile.h"

namespace zindle {
namespace {

using Lines = std::array<std::string, kCypherLines>;

TEST(ReadCypherLines, LineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"CR LF", "H\r\nname\r\nrefs\r\n2:4\r\n aae\r\n\r\n\r\n12\r\n0\r\n",
         {"H", "name", "refs", "2:4", " aae", "", "", "12", "0"}},
        {"LF only", "H\nname\nrefs\n2:4\n aae\n\n\n12\n0\n", {"H", "name", "refs", "2:4", " aae", "", "", "12", "0"}},
        {"mixed", "H\r\nname\nrefs\r\n", {"H", "name", "refs"}},
        {"lone CR dropped", "a\rb\r\nc\r\r\nd\r", {"ab", "c", "d"}},
        {"CR at the very start", "\r\r\nx", {"", "x"}},
        {"no end on the last line", "H\r\nlast", {"H", "last"}},
        {"empty lines", "\r\n\r\n\n", {"", "", ""}},
        {"byte 26 ends the file", "H\r\nab\x1a" "cd\r\nmore\r\n", {"H", "ab"}},
        {"byte 26 first", "\x1aH\r\n", {}},
        {"after the ninth line", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"seven lines", "1\n2\n3\n4\n5\n6\n7\n", {"1", "2", "3", "4", "5", "6", "7"}},
        {"high bytes kept", "\xc5\xc5\x80\xff\x81\r\n", {"\xc5\xc5\x80\xff\x81"}},
        {"zero byte kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& t : cases) {
        const CypherLines got = readCypherLines(t.bytes);
        for (int i = 0; i < kCypherLines; ++i) EXPECT_EQ(got.lines[i], t.lines[i]) << t.name << ", line " << i + 1;
    }
}

TEST(ReadCypherLines, LongLine) {
    std::string notation;
    for (int i = 0; i < 30000; ++i) notation += " \xc5\xc5r";
    const CypherLines got = readCypherLines("Zindle Version 4.x\r\n\r\n\r\n\r\n" + notation + "\r\nx\r\n");
    EXPECT_EQ(got.cord(0), notation);
    EXPECT_EQ(got.cord(1), "x");
}

TEST(ReadCypherLines, NamedLines) {
    const CypherLines got = readCypherLines("h\nn\nr\no\nc1\nc2\nc3\ns1\ns2\n");
    EXPECT_EQ(got.header(), "h");
    EXPECT_EQ(got.name(), "n");
    EXPECT_EQ(got.references(), "r");
    EXPECT_EQ(got.oversIndexLine(), "o");
    EXPECT_EQ(got.cord(0), "c1");
    EXPECT_EQ(got.cord(1), "c2");
    EXPECT_EQ(got.cord(2), "c3");
    EXPECT_EQ(got.sparLine(0), "s1");
    EXPECT_EQ(got.sparLine(1), "s2");
}

TEST(WriteCypher, TheFiftyNineByteExample) {
    CypherRecord record;
    record.cords[0] = " cbc dbe ebj ecf edb";
    const std::string bytes = writeCypher(record);
    EXPECT_EQ(bytes,
              "Zindle Version 4.x\r\n"
              "\r\n"
              "\r\n"
              "\r\n"
              " cbc dbe ebj ecf edb\r\n"
              "\r\n"
              "\r\n"
              "12\r\n"
              "0\r\n");
    EXPECT_EQ(bytes.size(), 59u);
}

TEST(WriteCypher, EveryFieldByteForByteAndBack) {
    CypherRecord record;
    record.name = "Turk's \xc5 head";
    record.references = "ABOK #1305, AKA \x80\x81";
    record.oversIndex = "2:4";
    record.cords = {" aae", std::string(" \x7f\xc5r"), " \xc5\xc5r"};
    record.rowPosition = 3;
    record.columnPosition = 20;
    const std::string bytes = writeCypher(record);
    EXPECT_EQ(bytes, "Zindle Version 4.x\r\nTurk's \xc5 head\r\nABOK #1305, AKA \x80\x81\r\n2:4\r\n aae\r\n \x7f\xc5r\r\n"
                     " \xc5\xc5r\r\n3\r\n20\r\n");
    const CypherLines lines = readCypherLines(bytes);
    EXPECT_EQ(lines.header(), kCypherHeader);
    EXPECT_EQ(lines.name(), record.name);
    EXPECT_EQ(lines.references(), record.references);
    EXPECT_EQ(lines.oversIndexLine(), record.oversIndex);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lines.cord(k), record.cords[k]);
    EXPECT_EQ(lines.sparLine(0), "3");
    EXPECT_EQ(lines.sparLine(1), "20");
}

TEST(StrToInt, WholeNumbers) {
    struct Case {
        const char* text;
        long long value;
    };
    const Case cases[] = {
        {"5", 5},   {" 5", 5},           {"   12", 12},          {"0", 0},
        {"-4", -4}, {"+7", 7},           {" -3", -3},           {"007", 7},
        {"99", 99}, {"2147483647", 2147483647LL}, {"-2147483648", -2147483648LL},
    };
    for (const Case& t : cases) {
        std::string error;
        const auto value = toInteger(t.text, error);
        ASSERT_TRUE(value.has_value()) << t.text;
        EXPECT_EQ(*value, t.value) << t.text;
        EXPECT_EQ(error, "") << t.text;
    }
}

TEST(StrToInt, AnythingElseIsReported) {
    const char* const cases[] = {"5 ",  "5a",         "",           " ",           "-",
                                 "+",   "a5",         "1.5",        "1e3",         "0x10",
                                 "$10", "- 5",        "--5",        "2147483648",  "-2147483649",
                                 "99999999999999999999999999999"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(toInteger(text, error).has_value()) << text;
        EXPECT_EQ(error, "'" + std::string(text) + "' is not a valid integer value.") << text;
    }
    std::string error;
    toInteger("5 ", error);
    EXPECT_EQ(error, "'5 ' is not a valid integer value.");
}

// A NUL once cut the message short; control characters show as \xNN.
TEST(StrToInt, ControlCharactersAreShownEscaped) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {std::string("5\0x", 3), "5\\x00x"},
        {"\t5", "\\x095"},
        {"\x1b[2J", "\\x1B[2J"},
        {"5\x7f", "5\\x7F"},
        {"5\x81\x9d", "5\\x81\\x9D"},        // undefined in Windows-1252: C1 controls
        {"5\x80\xe9\\", "5\x80\xe9\\"},  // the euro sign, é and a backslash show as they are
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(toInteger(c.text, error));
        EXPECT_EQ(error, "'" + c.shown + "' is not a valid integer value.") << c.shown;
    }
}

TEST(ExtractFileName, BothSeparators) {
    EXPECT_EQ(fileNameOf("/home/me/knots/turk.cyp"), "turk.cyp");
    EXPECT_EQ(fileNameOf("C:\\knots\\turk.cyp"), "turk.cyp");
    EXPECT_EQ(fileNameOf("a/b\\c.cyp"), "c.cyp");
    EXPECT_EQ(fileNameOf("turk.cyp"), "turk.cyp");
    EXPECT_EQ(fileNameOf("knots/"), "");
    EXPECT_EQ(fileNameOf(""), "");
}

}  // namespace
}  // namespace zindle
