// zindle-cli template: files written as Save writes them, the limits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "templates/TemplateFamilies.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and runs the command line with its error output sent
// to a file in that folder. The folder has to exist before run() is called, and SetUp() sees to
// that.
class CliTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test programs running at the same time, and the test's name
        // keeps apart the tests within one program.
        dir = fs::temp_directory_path() / ("zindle-cli-template-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run under the same process id would let a stale k.cyp pass
        // for fresh output, so it is cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string read(const std::string& name) const {
        // Binary mode keeps the bytes as they are on disk; the checks on CRLF line ends and on
        // exact file contents depend on it.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    clitest::Result run(const std::string& args) const { return clitest::runcli(args, path("stderr.txt")); }
    fs::path dir;
};

// Goes there and back: template writes a file, then info reads that file and must report the
// expected name and signature. The second half shows that the file can be read, not just that it
// has the right first line.
TEST_F(CliTemplateTest, WritesEachFamilyAsSaveWritesIt) {
    struct Case {
        // A signature has one digit for each time the cord passes a crossing, so two per crossing:
        // the 3 x 4 Turk's head has 4 * (3 - 1) = 8 crossings and 16 digits, the torus knot of 3
        // crossings has 6.
        std::string args, name, signature;
    };
    const Case cases[] = {
        {"turks-head --leads 3 --bights 4", "Turk's head 3 \xC3\x97 4", "1010101010101010"},
        {"turks-head --leads 3 --bights 4 --pattern o2u2", "Turk's head 3 \xC3\x97 4 (O2U2)", "1100110011001100"},
        {"torus --crossings 3", "Torus T(2, 3)", "101010"},
        {"twist --half-twists 2", "Twist knot, 2 half-twists", "10101010"},
    };
    for (const Case& c : cases) {
        // The cases share one k.cyp, each overwriting the last, so the status is asserted before
        // the file is read; otherwise a failed run would be judged by its predecessor's file.
        const auto made = run("template " + c.args + " " + path("k.cyp"));
        ASSERT_EQ(made.status, 0) << c.args << made.err;
        EXPECT_TRUE(read("k.cyp").starts_with("Zindle Version 4.x\r\n")) << c.args;
        const auto info = run("info --json " + path("k.cyp"));
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find("\"name\":\"" + c.name + "\""), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("\"signature\":\"" + c.signature + "\""), std::string::npos) << info.out;
    }
    // A closed loop has no working end.
    ASSERT_EQ(run("template torus --crossings 3 --closed " + path("k.cyp")).status, 0);
    EXPECT_NE(run("info --json " + path("k.cyp")).out.find("Waiting for Working End"), std::string::npos);
}

TEST_F(CliTemplateTest, ValuesOutsideTheLimitsExitTwoWithTheLimit) {
    // Options after "template", then a part of the message expected on the error output.
    const std::pair<std::string, std::string> cases[] = {
        {"turks-head --leads 34 --bights 2", "leads must be 2 to 33"},
        {"turks-head --leads 5 --bights 22", "bights must be 2 to 22 for 5 leads"},
        {"turks-head --leads 5 --bights 23", "bights must be 2 to 22 for 5 leads"},
        {"turks-head --leads 4 --bights 8", "at most 3 (gcd of leads and bights)"},
        {"turks-head --leads 4 --bights 3 --pattern o2u2", "O2U2 needs an odd number of leads"},
        {"torus --crossings 1", "crossings must be 2 to 32"},
        {"twist --half-twists 40", "half-twists must be 1 to 31"},
        {"turks-head --leads x --bights 2", "--leads needs a whole number"},
        {"turks-head --leads 3 --bights 4 --pattern o4u4", "--pattern is o1u1, o2u2 or o3u3"},
        {"turks-head --leads 3 --bights 4 --pattern o3u3", "O3U3 fits only some knots of one more than a multiple"},
        {"torus --half-twists 3", "unexpected option"},
        {"knot", "unknown template"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = run("template " + args + " " + path("k.cyp"));
        // The one row that must succeed: 22 bights is the most for 5 leads, and the next row with
        // 23 is the first refused. Its message goes unused.
        if (args == "turks-head --leads 5 --bights 22") {
            EXPECT_EQ(r.status, 0) << r.err;  // the limit itself fits
            continue;
        }
        // Status 2 is a mistake in the command line itself, unlike the 1 given for files that
        // cannot be read or written.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        fs::remove(path("k.cyp"));
    }
}

TEST_F(CliTemplateTest, ListNamesTheFamiliesAndTheShippedKnots) {
    const auto r = run("template list");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line : {"turks-head  leads 2 to 33", "torus", "twist", "Overhand knot", "Figure-eight knot",
                             "Stevedore knot", "Double overhand knot", "Granny knot", "Reef knot",
                             "Turk's head 3 \xC3\x97 4\t"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

// Every row of the table is on the command line: in the usage, in `list`
// in its order, and drawn from its options at their defaults exactly as
// its generator draws them.
TEST_F(CliTemplateTest, EveryFamilyOfTheTable) {
    using namespace zindle;
    const std::string usage = run("--help").out;
    const std::string listed = run("template list").out;
    // Offset in the listing where the next family's row should begin. It moves on one line per
    // family, so a family out of order or missing fails the comparison.
    std::size_t line = 0;
    for (const TemplateFamily& family : templateFamilies()) {
        SCOPED_TRACE(family.id);
        EXPECT_NE(usage.find("       zindle-cli template " + family.id + " "), std::string::npos) << usage;
        // The space after the id is compared too, so an id that is only the beginning of a longer
        // one does not match.
        EXPECT_EQ(listed.compare(line, family.id.size() + 1, family.id + " "), 0) << listed;
        line = listed.find('\n', line) + 1;
        std::string args = family.id;
        // For a choice the default is an index into the choices, and the word typed for it goes on
        // the command line; for a number the default is written as it is.
        for (const TemplateParameter& p : family.parameters)
            args += " " + p.option + " " +
                    (p.isChoice() ? p.choices[p.defaultValue].typed : std::to_string(p.defaultValue));
        const auto made = run("template " + args + " " + path("k.cyp"));
        ASSERT_EQ(made.status, 0) << args << made.err;
        // Compares whole files byte for byte, so the command line's parsing and the generator
        // called directly must agree on each default.
        EXPECT_EQ(read("k.cyp"), writeCypher(templateRecord(family.draw(family.defaults(), false))));
    }
    // After the last family, line stands at the row that follows; 8 is the length of "shipped "
    // with its space.
    EXPECT_TRUE(listed.compare(line, 8, "shipped ") == 0) << "only the families come before the shipped knots";
}

}  // namespace
