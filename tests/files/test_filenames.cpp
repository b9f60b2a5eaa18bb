/*
 * Checks how fileNameForKnot turns a knot's name into a file name: a table of names and expected
 * results, run as one test each, and a separate test for the length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/FileNames.h"

namespace {

struct NameCase {
    const char* name;
    const char* file;
};

class FileNameForKnot : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameForKnot, IsSafeOnEveryFileSystem) {
    EXPECT_EQ(zindle::fileNameForKnot(GetParam().name), GetParam().file) << GetParam().name;
}

// A device name is matched whatever its case and by the part before the dot, so the underscore
// goes ahead of the extension; Console and LPT0 do not count as device names and stay.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameForKnot,
    testing::Values(NameCase{"Turk's Head 3L x 4B", "Turk's Head 3L x 4B"},
                    NameCase{"3_1 / trefoil", "3_1 - trefoil"},
                    NameCase{"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
                    NameCase{"  Ocean   plait\t mat  ", "Ocean plait mat"},
                    NameCase{"...hidden.", "hidden"},
                    NameCase{"line\nbreak", "line-break"},
                    NameCase{"", ""},
                    NameCase{" . . ", ""},
                    NameCase{"nul", "nul_"},
                    NameCase{"COM1.knot", "COM1_.knot"},
                    NameCase{"Console", "Console"},
                    NameCase{"LPT0", "LPT0"},
                    NameCase{"Bo\xe9 knot", "Bo\xe9 knot"}));

TEST(FileNameForKnot, LongNamesAreCutWithoutATrailingSpace) {
    // The name is 104 bytes; a cut at 100 leaves 99 letters and the space, which has to go too.
    const std::string name = std::string(99, 'k') + " knot";
    EXPECT_EQ(zindle::fileNameForKnot(name), std::string(99, 'k'));
    EXPECT_EQ(zindle::fileNameForKnot(std::string(300, 'x')).size(), 100u);
}

}  // namespace
