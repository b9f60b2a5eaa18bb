// Every template comes out of the identification with the name its family
// says, and keeps it through Save, Open and `zindle-cli identify`.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "EveryTemplate.h"
#include "document/KnotDocument.h"
#include "files/CypherDocument.h"
#include "identify/naming/KnotNamer.h"
#include "cli/RunCli.h"

namespace {

using namespace zindle;
using templatetest::Drawn;
using templatetest::everyTemplate;

const CensusIndex& census() {
    std::string error;
    const CensusIndex& index = sharedCensus(&error);
    EXPECT_FALSE(index.empty()) << error;
    return index;
}

// A knot: its classical name (or the census's, for a sum) and handedness.
// A link: each cord an unknot, the number of cords, the linking numbers'
// sizes, pair by pair, and the link's name.
struct Named {
    std::string name;
    std::string chirality;
    int components = 1;
    std::vector<int> linking = {};
    std::string link = {};
};

const std::map<std::string, Named>& expectedNames() {
    static const std::map<std::string, Named> names{
        {"T(2,2)", {"0_1", "amphichiral", 2, {1}, "T(2, 2)"}},  // the Hopf link
        {"T(2,3)", {"3_1", "right-handed"}},
        {"T(2,4)", {"0_1", "amphichiral", 2, {2}, "T(2, 4)"}},  // Solomon's knot
        {"T(2,5)", {"5_1", "right-handed"}},
        {"T(2,7)", {"7_1", "right-handed"}},
        {"T(2,9)", {"9_1", "right-handed"}},
        {"twist 1", {"3_1", "left-handed"}},
        {"twist 2", {"4_1", "amphichiral"}},
        {"twist 3", {"5_2", "left-handed"}},
        {"twist 4", {"6_1", "left-handed"}},
        {"twist 5", {"7_2", "left-handed"}},
        {"twist 6", {"8_1", "left-handed"}},
        {"turks 3x2", {"4_1", "amphichiral"}},
        {"turks 3x3", {"0_1", "amphichiral", 3, {0, 0, 0}, "L6a4"}},  // the Borromean rings
        {"turks 3x4", {"8_18", "amphichiral"}},
        {"turks 3x5", {"10_123", "amphichiral"}},
        {"turks 3x6", {"0_1", "amphichiral", 3, {0, 0, 0}, "3-lead 6-bight Turk's head (12 crossings)"}},
        {"turks 2x3", {"3_1", "right-handed"}},  // T(2, 3)
        {"turks 2x5", {"5_1", "right-handed"}},  // T(2, 5)
        {"overhand-knot.cyp", {"3_1", "right-handed"}},
        {"figure-eight-knot.cyp", {"4_1", "amphichiral"}},
        {"stevedore-knot.cyp", {"6_1", "left-handed"}},
        {"double-overhand-knot.cyp", {"5_2", "left-handed"}},
        // The two sums of trefoils: the reef's parts are mirror images, and
        // it is its own; the granny's are both right-handed.
        {"granny-knot.cyp", {"3a_1 # 3a_1", "right-handed"}},
        {"reef-knot.cyp", {"3a_1 # 3a_1*", "amphichiral"}},
        {"turks-head-3x4.cyp", {"8_18", "amphichiral"}},
    };
    return names;
}

std::string key(const Drawn& d) {
    const std::string closed = " closed";
    return d.label.ends_with(closed) ? d.label.substr(0, d.label.size() - closed.size()) : d.label;
}

std::string nameOf(const CordIdentity& c) { return !c.classical.empty() ? c.classical : c.knot.value_or("not named"); }

TEST(TemplateNames, EveryTemplateIsTheKnotItsFamilySays) {
    for (const Drawn& d : everyTemplate()) {
        ASSERT_TRUE(expectedNames().count(key(d))) << d.label;
        const Named& want = expectedNames().at(key(d));
        const Identification id = identify(d.knot.cells, census());
        ASSERT_EQ(int(id.cords.size()), want.components) << d.label;
        for (const CordIdentity& c : id.cords) {
            EXPECT_EQ(nameOf(c), want.name) << d.label << ", cord " << c.cord + 1;
            EXPECT_EQ(c.chirality, want.chirality) << d.label << ", cord " << c.cord + 1;
            EXPECT_TRUE(c.candidates.empty()) << d.label;
        }
        EXPECT_EQ(id.link.components, want.components) << d.label;
        ASSERT_EQ(id.link.linkingNumbers.size(), want.linking.size()) << d.label;
        for (std::size_t i = 0; i < want.linking.size(); ++i)
            EXPECT_EQ(std::abs(id.link.linkingNumbers[i].value), want.linking[i]) << d.label;
        EXPECT_FALSE(id.link.split) << d.label;
        EXPECT_EQ(id.link.name, want.link) << d.label;
        if (want.components > 1) EXPECT_EQ(id.link.holdsTogether, true) << d.label;
    }
}

// Knots beyond the census and links beyond the index are the templates'
// own: compared with the templates of as many crossings, the same name
// every time.
TEST(TemplateNames, TurksHeadsAndTheOtherFamiliesBeyondTheCensus) {
    struct Case {
        GeneratedKnot knot;
        std::string name;
        std::string chirality;
    };
    const Case cases[] = {
        {turksHead(5, 4), "5-lead 4-bight Turk's head (16 crossings)", "amphichiral"},
        {turksHead(4, 5), "4-lead 5-bight Turk's head (15 crossings)", "right-handed"},
        {turksHead(7, 6), "7-lead 6-bight Turk's head (36 crossings)", "amphichiral"},
        {turksHead(5, 4, TurksHeadPattern::Over2Under2), "", ""},
        {torusKnot(17), "T(2, 17)", "right-handed"},
        {twistKnot(15), "twist knot of 15 half-twists (17 crossings)", "left-handed"},
        {turksHead(6, 9, TurksHeadPattern::Over1Under1, true), "6-lead 9-bight Turk's head (45 crossings)", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.knot.ok()) << c.name;
        const Identification first = identify(c.knot.cells, census());
        const Identification again = identify(c.knot.cells, census());
        const bool link = first.link.components > 1;
        const std::string name = link ? first.link.name : first.cords.at(0).knot.value_or("not named");
        if (c.name.empty()) {
            // A pattern's knot is named as its pattern, whichever came first.
            EXPECT_NE(name.find("Turk's head, over two under two"), std::string::npos) << name;
        } else {
            EXPECT_EQ(name, c.name);
        }
        if (!c.chirality.empty()) EXPECT_EQ(first.cords.at(0).chirality, c.chirality) << c.name;
        EXPECT_EQ(link ? again.link.name : again.cords.at(0).knot.value_or(""), name);
        EXPECT_EQ(first.cords.at(0).namedBy, again.cords.at(0).namedBy);
    }
}

TEST(TemplateNames, GrannyAndReefHaveDifferentJonesPolynomials) {
    std::map<std::string, std::string> jones;
    for (const Drawn& d : everyTemplate())
        if (d.label == "granny-knot.cyp" || d.label == "reef-knot.cyp")
            jones[d.label] = identify(d.knot.cells, census()).cords.at(0).jones;
    ASSERT_EQ(jones.size(), 2u);
    EXPECT_NE(jones["granny-knot.cyp"], jones["reef-knot.cyp"]);
}

// What the dialog names, Save writes; Open and the command line read the
// same names back from the file.
TEST(TemplateNames, SaveOpenAndTheCommandLineKeepTheNames) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zindle-template-names-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Drawn& d : everyTemplate()) {
        KnotDocument document;
        document.newWork(d.knot.cells, d.knot.name, "");
        const std::string bytes = document.cypherBytes();
        const Identification made = identify(d.knot.cells, census());

        const RebuiltCypher opened = rebuildCypher(bytes, SparPositions{});
        const Identification read = identify(opened.cells, census());
        ASSERT_EQ(read.cords.size(), made.cords.size()) << d.label;
        for (std::size_t i = 0; i < made.cords.size(); ++i) {
            EXPECT_EQ(read.cords[i].knot, made.cords[i].knot) << d.label;
            EXPECT_EQ(read.cords[i].classical, made.cords[i].classical) << d.label;
            EXPECT_EQ(read.cords[i].chirality, made.cords[i].chirality) << d.label;
        }

        // The command line for the open forms only, as each run loads
        // the census afresh.
        if (d.label.ends_with(" closed")) continue;
        const fs::path file = dir / "knot.cyp";
        std::ofstream(file, std::ios::binary) << bytes;
        const clitest::Result cli = clitest::runcli("identify --json '" + file.string() + "'", (dir / "err").string());
        ASSERT_EQ(cli.status, 0) << d.label << ": " << cli.err;
        // Each cord's names, in cord order.
        std::size_t at = 0;
        for (const CordIdentity& c : made.cords) {
            for (const std::string& field : {"\"chirality\": \"" + c.chirality + "\"",
                                             "\"classical\": \"" + c.classical + "\"",
                                             "\"knot\": \"" + c.knot.value_or("") + "\""}) {
                const std::size_t found = cli.out.find(field, at);
                ASSERT_NE(found, std::string::npos) << d.label << ": " << field << "\n" << cli.out;
            }
            at = cli.out.find("\"cord\": " + std::to_string(c.cord + 1), at) + 1;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
