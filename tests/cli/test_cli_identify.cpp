// zindle-cli identify on cypher files laid out by the tests.

#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "cypher/Notation.h"
#include "identify/BraidLayout.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

// Lays braids as cypher files, runs zindle-cli on them and checks exit status, standard output and
// error text. A test fills a cell array, the fixture's write turns it into cypher text in a folder
// of the test's own, and run hands that path to the command. JSON answers are parsed and compared
// by key, plain ones searched for phrases. The derived fixture lets the template command lay the
// knot instead, for sizes where the length rule or the refusal of large knots matters. SetUp has
// to come first, since it makes the folder and points the settings there.
std::string cypherOf(const zindle::CellArray& cells) {
    // The second line is the name field, the same "Knot" in every file, so a test that lays
    // several files has to tell them apart by path.
    std::string out = "Zindle Version 4.x\r\nKnot\r\n\r\n\r\n";
    // Every cord gets its line, with cells or without, so the two numbers after them stay at a
    // fixed line. Each line ends in CR LF like the header.
    for (int k = 0; k < zindle::kCords; ++k) out += zindle::writtenNotation(cells, k) + "\r\n";
    return out + "12\r\n0\r\n";
}

class CliIdentify : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart, whether they run in one process or
        // several at once.
        dir = fs::temp_directory_path() / ("zindle-identify-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken-off run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The spar's sizes Preferences keeps, never the user's.
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    // Runs after a failed ASSERT in the test body too, so the folder does not outlive the test.
    void TearDown() override { fs::remove_all(dir); }
    // A name may hold a subfolder, but that folder must be there already, as the stream makes
    // none. Writing the same name again replaces the file. The stream is a temporary, closed at
    // the end of its statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, const zindle::CellArray& cells) {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << cypherOf(cells);
        return p;
    }
    // Every run is given the same err.txt, so the runs within a test go one after another.
    clitest::Result run(const std::string& args) { return clitest::runcli(args, (dir / "err.txt").string()); }
    fs::path dir;
};

TEST_F(CliIdentify, JsonHasTheDocumentedKeys) {
    auto cells = std::make_unique<zindle::CellArray>();
    // Three letters of the same generator on two strands: three crossings, and an odd number of
    // swaps, so the closed braid is one cord and not two.
    zindle::test::layBraid(*cells, 2, {1, 1, 1}, true);
    auto r = run("identify --json " + write("trefoil.cyp", *cells));
    ASSERT_EQ(r.status, 0) << r.err;
    // Output that is no JSON parses to an empty object, so the key check below fails rather than
    // the parse.
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    // keys() comes back sorted, so the lists here are alphabetical. They are compared whole: a key
    // added, dropped or renamed in the output fails the test and needs its line here.
    EXPECT_EQ(root.keys(), (QStringList{"cords", "link"}));
    const QJsonArray cords = root["cords"].toArray();
    ASSERT_EQ(cords.size(), 1);
    const QJsonObject cord = cords[0].toObject();
    EXPECT_EQ(cord.keys(), (QStringList{"alexander", "break", "candidates", "chirality", "classical", "common_name",
                                        "complement", "cord", "crossings", "determinant", "homfly", "jones", "knot",
                                        "length_from", "length_mm", "named_by", "parts", "passes", "path",
                                        "reduced_crossings"}));
    // Cords are numbered from 1, though the array starts at 0.
    EXPECT_EQ(cord["cord"].toInt(), 1);
    EXPECT_EQ(cord["path"].toString(), "ends joined over");
    // isNull() is false for a key that is not there, as a const object gives Undefined for it. The
    // key has to be written out with null.
    EXPECT_TRUE(cord["break"].isNull());
    EXPECT_EQ(cord["knot"].toString(), "3a_1");
    EXPECT_EQ(cord["classical"].toString(), "3_1");
    EXPECT_EQ(cord["common_name"].toString(), "trefoil");
    EXPECT_EQ(cord["crossings"].toInt(), 3);
    EXPECT_EQ(cord["reduced_crossings"].toInt(), 3);
    // The Alexander polynomial of the trefoil, t - 1 + 1/t, is -3 at t = -1, and the determinant
    // is its size, 3.
    EXPECT_EQ(cord["determinant"].toInt(), 3);
    EXPECT_EQ(cord["chirality"].toString(), "right-handed");
    // A torus knot has no hyperbolic complement: named by its polynomial.
    EXPECT_EQ(cord["named_by"].toString(), "polynomials");
    EXPECT_TRUE(cord["complement"].isNull());
    EXPECT_EQ(cord["parts"].toArray().size(), 1);
    EXPECT_GT(cord["length_mm"].toDouble(), 0);
    EXPECT_FALSE(cord["passes"].toArray().isEmpty());
    const QJsonObject link = root["link"].toObject();
    EXPECT_EQ(link.keys(), (QStringList{"chirality", "common_name", "complement", "components", "holds_together",
                                        "jones", "linking_numbers", "name", "named_by", "split"}));
    EXPECT_EQ(link["components"].toInt(), 1);
    // One cord: its knot is the cord's, the link has no name of its own.
    EXPECT_TRUE(link["name"].isNull());
}

// The Borromean rings: three unknots, no two linked, named as the link.
TEST_F(CliIdentify, JsonNamesTheLink) {
    auto cells = std::make_unique<zindle::CellArray>();
    // The word turns the three strands round by one place three times, so each ends where it began
    // and the closed braid has three components. Its six letters are the six crossings.
    zindle::test::layBraid(*cells, 3, {1, -2, 1, -2, 1, -2}, false);
    auto r = run("identify --json " + write("borromean.cyp", *cells));
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject link = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["link"].toObject();
    EXPECT_EQ(link["components"].toInt(), 3);
    EXPECT_EQ(link["name"].toString(), "L6a4");
    EXPECT_EQ(link["common_name"].toString(), "Borromean rings; 3-lead 3-bight Turk's head");
    EXPECT_EQ(link["named_by"].toString(), "complement");
    EXPECT_EQ(link["chirality"].toString(), "amphichiral");
    EXPECT_FALSE(link["complement"].toString().isEmpty());
    // Both are asked, as linking numbers of zero alone would not tell these rings from three loose
    // ones.
    EXPECT_TRUE(link["holds_together"].toBool());
    EXPECT_FALSE(link["split"].toBool());
    // The plain line parts the two common names by a comma where the JSON has a semicolon, and
    // puts the table name after them.
    r = run("identify " + write("borromean.cyp", *cells));
    EXPECT_NE(r.out.find("  link: Borromean rings, 3-lead 3-bight Turk's head, L6a4: the rings hold together though no "
                         "two are linked\n"),
              std::string::npos)
        << r.out;
}

// 9_42 looks like its mirror image to the polynomial: in a sum whose image
// is known, the library still tells its mirror image from another knot.
TEST_F(CliIdentify, LibraryTellsSumsWithAPartThePolynomialCannotMirror) {
    // Uses generators 1 to 3, so four strands. The fifth strand that braid lays is free for a
    // second knot.
    const std::vector<int> nineFortyTwo{-2, -3, -3, 1, -2, 3, 3, 1, 3};
    // Appending {4, 4, 4} ties a trefoil between the fourth and fifth strands alone, which makes
    // the closed braid a sum of both knots. The vectors are taken by value, so the caller's words
    // stay as they are.
    auto braid = [](std::vector<int> word, std::vector<int> more, bool mirror) {
        word.insert(word.end(), more.begin(), more.end());
        // Done after the join, so both parts are mirrored. To mirror only the first, negate it
        // before the call, as for c.cyp.
        if (mirror)
            for (int& g : word) g = -g;
        auto cells = std::make_unique<zindle::CellArray>();
        zindle::test::layBraid(*cells, 5, word, true);
        return cells;
    };
    // write makes no folders. A folder of their own also keeps the library scan to these three
    // files.
    fs::create_directories(dir / "sums");
    write("sums/a.cyp", *braid(nineFortyTwo, {4, 4, 4}, false));  // 9_42 # 3_1
    write("sums/b.cyp", *braid(nineFortyTwo, {4, 4, 4}, true));   // its mirror image
    // With the first part alone mirrored, c shares its trefoil with a and its 9_42* with b, yet is
    // neither of them nor their mirror image.
    std::vector<int> otherNine = nineFortyTwo;
    for (int& g : otherNine) g = -g;
    write("sums/c.cyp", *braid(otherNine, {4, 4, 4}, false));  // 9_42* # 3_1: another knot
    const auto r = run("library --json '" + (dir / "sums").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Keyed by file name, so the test does not lean on the order of the entries.
    std::map<std::string, QJsonObject> byFile;
    for (const auto& value : QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["entries"].toArray())
        byFile[fs::path(value.toObject()["path"].toString().toStdString()).filename().string()] = value.toObject();
    // Has to stop the test when a file is missing: [] on the map would add an empty object, and
    // the checks below that a key is absent would pass on it.
    ASSERT_EQ(byFile.size(), 3u);
    const QJsonArray mirrors = byFile["a.cyp"]["mirror_images"].toArray();
    ASSERT_EQ(mirrors.size(), 1);
    EXPECT_TRUE(mirrors[0].toString().endsWith("/b.cyp")) << mirrors[0].toString().toStdString();
    // A relation that does not hold leaves its key out, rather than giving an empty list.
    EXPECT_FALSE(byFile["a.cyp"].contains("same_knot"));
    EXPECT_FALSE(byFile["c.cyp"].contains("same_knot"));
    EXPECT_FALSE(byFile["c.cyp"].contains("mirror_images"));
}

// The reef knot: a sum with one part mirrored, and the figure-eight named
// by its complement.
TEST_F(CliIdentify, JsonGivesASumsPartsAndHowItWasNamed) {
    auto reef = std::make_unique<zindle::CellArray>();
    // Three crossings of one sign on the first pair of strands and three of the other sign on the
    // second: a trefoil and its mirror image in one cord. With all six of one sign it would be the
    // granny knot.
    zindle::test::layBraid(*reef, 3, {1, 1, 1, -2, -2, -2}, true);
    auto r = run("identify --json " + write("reef.cyp", *reef));
    ASSERT_EQ(r.status, 0) << r.err;
    QJsonObject cord = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["cords"][0].toObject();
    EXPECT_EQ(cord["knot"].toString(), "3a_1 # 3a_1*");
    EXPECT_EQ(cord["common_name"].toString(), "reef knot (square knot)");
    EXPECT_EQ(cord["chirality"].toString(), "amphichiral");
    const QJsonArray parts = cord["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["classical"].toString(), "3_1");
    // Just one part is mirrored; which of them comes first is left open.
    EXPECT_NE(parts[0]["mirror"].toBool(), parts[1]["mirror"].toBool());
    // The Jones polynomial of a knot has whole powers of t, so no square root sign may show up in
    // it.
    EXPECT_EQ(cord["jones"].toString().toStdString().find("\u221A"), std::string::npos);

    auto eight = std::make_unique<zindle::CellArray>();
    // Two rounds of the three strands leave each strand one place off, so the closed braid is a
    // single cord with four crossings.
    zindle::test::layBraid(*eight, 3, {1, -2, 1, -2}, false);
    r = run("identify --json " + write("eight.cyp", *eight));
    ASSERT_EQ(r.status, 0) << r.err;
    cord = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["cords"][0].toObject();
    EXPECT_EQ(cord["knot"].toString(), "4a_1");
    EXPECT_EQ(cord["named_by"].toString(), "complement");
    EXPECT_FALSE(cord["complement"].toString().isEmpty());
    EXPECT_EQ(cord["chirality"].toString(), "amphichiral");
}

TEST_F(CliIdentify, PlainOutputAndABrokenCord) {
    auto cells = std::make_unique<zindle::CellArray>();
    zindle::test::layBraid(*cells, 3, {1, -2, 1, -2}, true);
    auto r = run("identify " + write("eight.cyp", *cells));
    ASSERT_EQ(r.status, 0) << r.err;
    // How the cord was closed, said once.
    const std::size_t joined = r.out.find("ends joined over");
    ASSERT_NE(joined, std::string::npos) << r.out;
    // The search goes on one character past the first hit, so it finds a second mention but not
    // the first again.
    EXPECT_EQ(r.out.find("ends joined over", joined + 1), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ends joined over the knot"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("knot: 4a_1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("figure-eight"), std::string::npos);

    // The earlier file is written already, so the same array can be changed for the next one. The
    // message below names this cell by the same column and row.
    cells->clearCell(9, 5);
    r = run("identify " + write("broken.cyp", *cells));
    // A cord that breaks off is an answer about the file, not a failure, so the status stays 0.
    ASSERT_EQ(r.status, 0) << r.err;
    // Stops at the colon: the reason after it is not fixed by this test.
    EXPECT_NE(r.out.find("Cord 1, breaks off, so it has no name\n  at column 9, row 5: "), std::string::npos)
        << r.out;
    r = run("identify --json " + write("broken.cyp", *cells));
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject cord =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["cords"].toArray()[0].toObject();
    EXPECT_EQ(cord["path"].toString(), "breaks off");
    EXPECT_TRUE(cord["knot"].isNull());
    // The same key that is null for a whole cord holds an object here, with just these three keys.
    EXPECT_EQ(cord["break"].toObject().keys(), (QStringList{"column", "reason", "row"}));
}

// Turk's heads from the template command, at the edge of what is named.
class CliIdentifyTemplates : public CliIdentify {
protected:
    // Lays a Turk's head with the template command, identifies it and returns the parsed JSON. It
    // uses EXPECT and not ASSERT because ASSERT returns without a value, which a function with a
    // result does not allow. After a failure the caller gets whatever could be parsed, perhaps an
    // empty object.
    QJsonObject identified(const std::string& leadsBights, const std::string& pattern = "o1u1") {
        // This counts up the member; the local of the same name on the next line hides it only
        // from there on. The files are th-1.cyp, th-2.cyp and so on, in the order of the calls.
        const std::string file = (dir / ("th-" + std::to_string(++made) + ".cyp")).string();
        const auto made = run("template turks-head " + leadsBights + " --pattern " + pattern + " " + file);
        EXPECT_EQ(made.status, 0) << made.err;
        auto r = run("identify --json " + file);
        EXPECT_EQ(r.status, 0) << r.err;
        // Kept for the caller, who gets only the JSON back: notes such as the refusal are on
        // standard error.
        last = r;
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    }
    int made = 0;
    clitest::Result last;
};

// Refused before any work starts, on any machine, and what was not worked
// out is null rather than empty or zero.
TEST_F(CliIdentifyTemplates, TooLargeIsRefusedAndLeavesTheValuesNull) {
    // A Turk's head has bights x (leads - 1) crossings, here 15 x 18 = 270. The refusal still
    // exits with 0, which identified checks.
    const QJsonObject root = identified("--leads 19 --bights 15");
    const QJsonObject cord = root["cords"].toArray()[0].toObject();
    EXPECT_EQ(cord["reduced_crossings"].toInt(), 270);
    EXPECT_NE(last.err.find("cord 1: too large to name here; 270 crossings"), std::string::npos) << last.err;
    for (const char* key : {"knot", "chirality", "jones", "homfly", "alexander", "determinant"})
        EXPECT_TRUE(cord[key].isNull()) << key << ": " << last.out;
    EXPECT_TRUE(root["link"].toObject()["jones"].isNull());

    // The file of the first identified call, so a call put before that one would change which knot
    // this reads.
    const auto plain = run("identify " + (dir / "th-1.cyp").string());
    EXPECT_NE(plain.out.find("too large to name here; 270 crossings"), std::string::npos) << plain.out;
    // The plain output leaves these lines out altogether instead of printing an empty value.
    EXPECT_EQ(plain.out.find("determinant"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("polynomial"), std::string::npos) << plain.out;
}

// Within the bound, named in full and the same every run.
TEST_F(CliIdentifyTemplates, LargestNamedAreNamedTheSameEveryRun) {
    const QJsonObject first = identified("--leads 7 --bights 5", "o2u2");
    const QJsonObject cord = first["cords"].toArray()[0].toObject();
    // 5 bights x 6 = 30 crossings.
    EXPECT_EQ(cord["reduced_crossings"].toInt(), 30);
    EXPECT_EQ(cord["determinant"].toInteger(), 10201);
    EXPECT_FALSE(cord["homfly"].toString().isEmpty());
    EXPECT_FALSE(cord["jones"].toString().isEmpty());
    EXPECT_FALSE(cord["alexander"].toString().isEmpty());
    // The whole answer is compared, cord and link. Each call writes a new file, so the answer must
    // not depend on the file's name either.
    EXPECT_EQ(identified("--leads 7 --bights 5", "o2u2"), first);
    EXPECT_EQ(identified("--leads 7 --bights 5", "o2u2"), first);
    // Numbered as the cord meets them its crossings take Regina several
    // times as long, past what the old clock allowed.
    const QJsonObject five = identified("--leads 5 --bights 9")["cords"].toArray()[0].toObject();
    // 9 bights x 4 = 36 crossings, more than the knot above though it has fewer leads.
    EXPECT_EQ(five["reduced_crossings"].toInt(), 36);
    EXPECT_FALSE(five["homfly"].toString().isEmpty()) << last.err;
    EXPECT_EQ(five["determinant"].toInteger(), 143736121);
}

// A Turk's head laid as the templates lay it is a cylinder knot: its cord
// is measured round the spar; any other drawing by its cells.
TEST_F(CliIdentifyTemplates, ACylinderKnotsLengthComesFromTheSpar) {
    const std::string file = (dir / "th.cyp").string();
    ASSERT_EQ(run("template turks-head --leads 3 --bights 4 " + file).status, 0);
    // The cord's middle runs half a cord outside the spar, so the way round is taken at 40 + 5 =
    // 45 mm across.
    auto r = run("identify --json --spar-mm 40 --cord-mm 5 --plies 1 " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject cord =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["cords"].toArray()[0].toObject();
    EXPECT_EQ(cord["length_from"].toString(), "spar");
    // 8 traverses of sqrt(2) x 3 pi 45 / 8 mm each, and 10 %.
    EXPECT_NEAR(cord["length_mm"].toDouble(), 659.8, 0.1);
    // The plain line rounds 659.8 to whole millimetres. Without --plies the length is the same, so
    // one ply is the default.
    const auto plain = run("identify --spar-mm 40 --cord-mm 5 " + file);
    EXPECT_NE(plain.out.find("about 660 mm of cord round a 40 mm spar"), std::string::npos) << plain.out;

    // One millimetre over the spar is enough to be refused, and as a fault of the command line,
    // status 2, like the size that is no number below.
    const auto thick = run("identify --spar-mm 40 --cord-mm 41 " + file);
    EXPECT_EQ(thick.status, 2);
    EXPECT_NE(thick.err.find("the cord must not be thicker than the spar"), std::string::npos) << thick.err;
    EXPECT_EQ(run("identify --spar-mm wide " + file).status, 2);

    const std::string twist = (dir / "twist.cyp").string();
    ASSERT_EQ(run("template twist --half-twists 2 " + twist).status, 0);
    // The spar's size is accepted for a drawing that does not lie round one; it just does not set
    // the length.
    r = run("identify --json --spar-mm 40 " + twist);
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject other =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["cords"].toArray()[0].toObject();
    EXPECT_EQ(other["length_from"].toString(), "cells");
}

TEST_F(CliIdentify, ExitStatus) {
    // Status 1 is for a file that cannot be read, 2 for a command line that is wrong.
    EXPECT_EQ(run("identify " + (dir / "missing.cyp").string()).status, 1);
    EXPECT_EQ(run("identify").status, 2);
    // No x.cyp is laid for this, yet the status is 2 and not 1: the unknown option is what counts.
    EXPECT_EQ(run("identify --frobnicate x.cyp").status, 2);
}

}  // namespace
