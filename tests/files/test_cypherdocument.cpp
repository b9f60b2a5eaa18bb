#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CypherGallery.h"
#include "cypher/Signature.h"
#include "diagram/Tiles.h"
#include "files/CypherDocument.h"

namespace zindle {
namespace {

const std::string kExample = gallery::singleCord;

// Cord 1 across row 0 with four crossings: signature 0101, overs 2:4.
std::string file(const std::string& oversIndexLine, const std::string& cord1, const std::string& spar1,
                 const std::string& spar2, const std::string& eol = "\r\n") {
    return "Zindle Version 4.x" + eol + "Four" + eol + "none" + eol + oversIndexLine + eol + cord1 + eol + eol + eol +
           spar1 + eol + spar2 + eol;
}
const std::string kFour = " bac cag dah eag fah gaa";

TEST(OpenCypher, TheExampleFile) {
    const OpenedCypher opened = openCypher(kExample, SparPositions{});
    EXPECT_TRUE(opened.headerOk);
    EXPECT_EQ(opened.notations[0], " cbc dbe ebj ecf edb");
    EXPECT_EQ(opened.notations[1], "");
    EXPECT_EQ(opened.notations[2], "");
    EXPECT_EQ(opened.cells.at(2, 1, 0), kRightEnd);
    EXPECT_EQ(opened.cells.at(4, 1, 0), kLeftBottomBend);
    EXPECT_EQ(opened.cells.at(4, 3, 0), kTopEnd);
    EXPECT_EQ(opened.signature, "");
    EXPECT_EQ(opened.oversIndex, "");
    EXPECT_EQ(opened.spar, (SparPositions{12, 0}));
    EXPECT_EQ(opened.sparError, "");
}

TEST(OpenCypher, OversLineIsReplacedByTheComputedIndex) {
    const OpenedCypher opened = openCypher(file("9:9", kFour, "12", "0"), SparPositions{});
    EXPECT_EQ(opened.lines.oversIndexLine(), "9:9");
    EXPECT_EQ(opened.signature, "0101");
    EXPECT_EQ(opened.oversIndex, "2:4");
    EXPECT_EQ(opened.lines.name(), "Four");
    EXPECT_EQ(opened.lines.references(), "none");
}

TEST(OpenCypher, LfOnlyOpensLikeCrLf) {
    const OpenedCypher crlf = openCypher(file("", kFour, "3", "7"), SparPositions{});
    const OpenedCypher lf = openCypher(file("", kFour, "3", "7", "\n"), SparPositions{});
    EXPECT_EQ(lf.cells, crlf.cells);
    EXPECT_EQ(lf.notations, crlf.notations);
    EXPECT_EQ(lf.spar, crlf.spar);
    EXPECT_EQ(lf.spar, (SparPositions{3, 7}));
    EXPECT_TRUE(lf.headerOk);
}

TEST(OpenCypher, NotationsComeBackInWrittenForm) {
    const OpenedCypher opened = openCypher(
        "Zindle Version 4.x\r\n\r\n\r\n\r\n edb ecf ebj dbe cbc Zzz\r\naab\r\n \xc5\xc5r\r\n", SparPositions{});
    EXPECT_EQ(opened.notations[0], " cbc dbe ebj ecf edb");
    EXPECT_EQ(opened.notations[1], " aab");
    EXPECT_EQ(opened.notations[2], " \xc5\xc5r");
    EXPECT_EQ(opened.cells.at(100, 100, 2), kVerticalDashes);
}

TEST(OpenCypher, TwoCordsInOneCell) {
    const OpenedCypher opened = openCypher("Zindle Version 4.x\n\n\n\n aae\n aaf\n aag\n", SparPositions{});
    EXPECT_EQ(opened.cells.at(0, 0, 0), kHorizontal);
    EXPECT_EQ(opened.cells.at(0, 0, 1), kVertical);
    EXPECT_EQ(opened.cells.at(0, 0, 2), kHorizontalOver);
}

TEST(OpenCypher, HeaderMismatchIsReadOn) {
    const OpenedCypher opened = openCypher("Zindle Version 4.X\r\nname\r\n\r\n\r\n aae\r\n", SparPositions{});
    EXPECT_FALSE(opened.headerOk);
    EXPECT_EQ(versionWarning(opened.lines.header()), "Version Error - file is Zindle Version 4.X");
    EXPECT_EQ(opened.lines.name(), "name");
    EXPECT_EQ(opened.cells.at(0, 0, 0), kHorizontal);
    EXPECT_FALSE(openCypher("Zindle Version 4.x \r\n", SparPositions{}).headerOk);
}

TEST(OpenCypher, EmptyFile) {
    const OpenedCypher opened = openCypher("", SparPositions{});
    EXPECT_FALSE(opened.headerOk);
    EXPECT_EQ(versionWarning(opened.lines.header()), "Version Error - file is ");
    EXPECT_EQ(opened.cells, CellArray{});
    EXPECT_EQ(opened.spar, (SparPositions{12, 0}));
    EXPECT_EQ(opened.signature, kWaitingMessage);
    EXPECT_EQ(opened.oversIndex, "0:0");
}

// Spar lines: an empty or missing one keeps the position held before the
// reading, a bad one is reported and stops the reading there, after the
// cords were read.
TEST(OpenCypher, SparLines) {
    struct Case {
        const char* name;
        std::string bytes;
        SparPositions expected;
        std::string error;
    };
    const SparPositions before{4, 9};
    const std::vector<Case> cases = {
        {"both", file("", kFour, "3", "7"), {3, 7}, ""},
        {"leading blank", file("", kFour, " 5", "0"), {5, 0}, ""},
        {"too high", file("", kFour, "99", "21"), {12, 20}, ""},
        {"below 0", file("", kFour, "-4", "-1"), {0, 0}, ""},
        {"empty keeps", file("", kFour, "", "7"), {4, 7}, ""},
        {"trailing blank", file("", kFour, "5 ", "7"), {4, 9}, "'5 ' is not a valid integer value."},
        {"letter", file("", kFour, "5a", "7"), {4, 9}, "'5a' is not a valid integer value."},
        {"second bad", file("", kFour, "3", "x"), {3, 9}, "'x' is not a valid integer value."},
        {"beyond 32 bits", file("", kFour, "3", "4294967296"), {3, 9}, "'4294967296' is not a valid integer value."},
        {"seven lines", "Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n", {4, 9}, ""},
        {"eight lines", "Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n2", {2, 9}, ""},
    };
    for (const Case& t : cases) {
        const OpenedCypher opened = openCypher(t.bytes, before);
        EXPECT_EQ(opened.spar, t.expected) << t.name;
        EXPECT_EQ(opened.sparError, t.error) << t.name;
        EXPECT_NE(opened.cells, CellArray{}) << t.name;  // the cords are drawn all the same
    }
}

TEST(OpenCypher, SaveThenOpenRestoresTheDiagram) {
    const OpenedCypher first = openCypher(file("", " edb ecf ebj dbe cbc", "8", "6"), SparPositions{});
    CypherRecord record;
    record.name = first.lines.name();
    record.references = first.lines.references();
    record.oversIndex = first.oversIndex;
    record.cords = first.notations;
    record.rowPosition = first.spar.rowPosition;
    record.columnPosition = first.spar.columnPosition;
    const std::string saved = writeCypher(record);
    const OpenedCypher second = openCypher(saved, SparPositions{});
    EXPECT_EQ(second.cells, first.cells);
    EXPECT_EQ(second.notations, first.notations);
    EXPECT_EQ(second.spar, (SparPositions{8, 6}));
    EXPECT_EQ(second.lines.name(), "Four");
    EXPECT_EQ(writeCypher(record), saved);
}

// A tile byte below "a" in cord 2's entry for a crossing of cord 1 once
// stayed in the cell as a negative code and stopped the signature walk
// there, so the signature on open differed from the one after a save.
TEST(OpenCypher, TileBytesBelowAAreGoneOnOpenAsAfterASave) {
    for (const char* entry : {" da!", " da?", " da\x01"}) {
        const OpenedCypher first = openCypher(
            "Zindle Version 4.x\r\nFour\r\n\r\n\r\n" + kFour + "\r\n" + entry + "\r\n\r\n12\r\n0\r\n",
            SparPositions{});
        EXPECT_EQ(first.cells.at(3, 0, 1), 0) << entry;
        EXPECT_EQ(first.signature, "0101") << entry;
        CypherRecord record;
        record.cords = first.notations;
        const OpenedCypher second = openCypher(writeCypher(record), SparPositions{});
        EXPECT_EQ(second.cells, first.cells) << entry;
        EXPECT_EQ(second.signature, first.signature) << entry;
    }
}

}  // namespace
}  // namespace zindle
