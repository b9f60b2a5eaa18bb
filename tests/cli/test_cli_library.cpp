// zindle-cli library on a folder of the test's own.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "CypherGallery.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

// Runs zindle-cli library on small folders and checks the index it prints, as text and as JSON.
// SetUp lays a folder with a cypher at its top, one in a subfolder and a link that leads nowhere,
// so each scan of it meets both readable files and one it cannot read. Tests that need other files
// put them in folders beside it, leaving the expected lines for the common one alone. Most text
// output is compared whole, so a change in columns, order or messages has to be made here too.
class LibraryCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id tells the folders apart, which is enough because the tests of one
        // process run in turn and each starts from an emptied folder.
        dir = fs::temp_directory_path() / ("zindle-librarycli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "lib" / "sub");
        write("lib/sub/four.cyp", gallery::fourCrossings);
        // The name holds é as the single Latin-1 byte E9. The index has to give it in UTF-8, as C3
        // A9.
        write("lib/two.cyp", "Zindle Version 4.x\r\nTwo \xE9\r\nrefs\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n12\r\n0\r\n");
        // The target must stay missing, as the expected error text depends on it.
        fs::create_symlink(dir / "nowhere", dir / "lib" / "gone.cyp");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) const {
        // Bytes go out as given, with no change of encoding or line ends, and the name may be any
        // bytes too. The folder must exist.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    Result run(const std::string& args) const { return clitest::runcli(args, (dir / "stderr.txt").string()); }

    fs::path dir;
};

TEST_F(LibraryCliTest, PrintsTheIndex) {
    const std::string lib = (dir / "lib").string();
    // The path is quoted because the command line goes through a shell.
    const Result r = run("library '" + lib + "'");
    EXPECT_EQ(r.status, 0);
    // Tab-separated: canonical signature, overs index, name, path. The overs index of two.cyp is
    // empty, but its tab stays, so the columns keep their places. The order is not that of the
    // paths, where sub/four.cyp would come before two.cyp.
    EXPECT_EQ(r.out, "10\t\tTwo \xC3\xA9\t" + lib + "/two.cyp\n"
                     "1010\t2:4\tFour crossings\t" + lib + "/sub/four.cyp\n");
    // The dead link is told on standard error alone and leaves the status at 0.
    EXPECT_EQ(r.err, "zindle-cli: " + lib + "/gone.cyp: the link leads to no file\n");
}

TEST_F(LibraryCliTest, PrintsTheIndexAsJson) {
    const std::string lib = (dir / "lib").string();
    const Result r = run("library --json '" + lib + "'");
    EXPECT_EQ(r.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    const QJsonArray entries = object["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject four = entries[1].toObject();
    // The canonical signature is the one the plain output prints; the JSON gives the file's own
    // beside it.
    EXPECT_EQ(four["canonical_signature"].toString(), "1010");
    EXPECT_EQ(four["signature"].toString(), "0101");
    EXPECT_EQ(four["overs_index"].toString(), "2:4");
    EXPECT_EQ(four["name"].toString(), "Four crossings");
    EXPECT_EQ(four["path"].toString().toStdString(), lib + "/sub/four.cyp");
    EXPECT_EQ(entries[0].toObject()["name"].toString(), QString::fromUtf8("Two \xC3\xA9"));
    // Two cords crossing once, each an unknot; four's cord breaks off at its crossings.
    EXPECT_EQ(entries[0].toObject()["knots"].toArray(), (QJsonArray{"0_1", "0_1"}));
    // One null, not an empty array: a cord without a knot keeps its place, so the list still
    // matches the cords by position.
    EXPECT_EQ(four["knots"].toArray(), (QJsonArray{QJsonValue()}));
    const QJsonArray unreadable = object["unreadable"].toArray();
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_EQ(unreadable[0].toObject()["error"].toString(), "the link leads to no file");
}

// Each cord's knot by its census, classical and common names and its
// image; a mirror image is listed as such, not as the same knot.
TEST_F(LibraryCliTest, JsonNamesEachKnotAndItsMirrorImages) {
    fs::create_directories(dir / "named");
    // Copies, so that left.cyp can be put beside them without touching the templates' own folder.
    for (const char* name : {"figure-eight-knot.cyp", "reef-knot.cyp", "granny-knot.cyp", "overhand-knot.cyp"})
        fs::copy_file(fs::path(TEMPLATES_DIR) / name, dir / "named" / name);
    // The twist knot of one half-twist is the other trefoil.
    ASSERT_EQ(run("template twist --half-twists 1 '" + (dir / "named" / "left.cyp").string() + "'").status, 0);
    const Result r = run("library --json '" + (dir / "named").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, QJsonObject> byFile;
    for (const auto& value : QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["entries"].toArray())
        byFile[fs::path(value.toObject()["path"].toString().toStdString()).filename().string()] = value.toObject();
    // Four copies and left.cyp. A missing file must stop the test here, as [] on the map would
    // make an empty entry that passes the checks for absent keys.
    ASSERT_EQ(byFile.size(), 5u);
    const QJsonObject eight = byFile["figure-eight-knot.cyp"]["knot_names"].toArray()[0].toObject();
    EXPECT_EQ(eight["census"].toString(), "4a_1");
    EXPECT_EQ(eight["classical"].toString(), "4_1");
    EXPECT_TRUE(eight["common_name"].toString().startsWith("figure-eight")) << eight["common_name"].toString().toStdString();
    EXPECT_EQ(eight["chirality"].toString(), "amphichiral");
    const QJsonObject reef = byFile["reef-knot.cyp"]["knot_names"].toArray()[0].toObject();
    EXPECT_EQ(reef["name"].toString(), "reef knot (square knot), 3_1 # 3_1*");
    EXPECT_EQ(byFile["granny-knot.cyp"]["knot_names"].toArray()[0].toObject()["common_name"].toString(), "granny knot");

    const QJsonObject right = byFile["overhand-knot.cyp"], left = byFile["left.cyp"];
    EXPECT_EQ(right["knot_names"].toArray()[0].toObject()["chirality"].toString(), "right-handed");
    EXPECT_EQ(left["knot_names"].toArray()[0].toObject()["chirality"].toString(), "left-handed");
    // The overhand knot is the right-handed trefoil and left.cyp the left-handed one, so each is
    // the other's only mirror image in the folder.
    ASSERT_EQ(right["mirror_images"].toArray().size(), 1);
    EXPECT_TRUE(right["mirror_images"].toArray()[0].toString().endsWith("/left.cyp"));
    EXPECT_FALSE(right.contains("same_knot"));
    // The reef knot is its own mirror image, and that of the granny knot is not in this folder, so
    // neither has anything to list.
    EXPECT_FALSE(byFile["reef-knot.cyp"].contains("mirror_images"));
    EXPECT_FALSE(byFile["granny-knot.cyp"].contains("mirror_images"));
}

// Names and paths holding a tab, a line break, a backslash or another
// control byte keep to one line a file, their fields apart.
TEST_F(LibraryCliTest, PlainOutputEscapesControlBytes) {
    fs::create_directories(dir / "odd");
    // The name field holds a tab, a backslash and two control bytes with no short escape.
    write("odd/tab\there.cyp", "Zindle Version 4.x\r\nTab\there \\ and \x01\x7F\r\n\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n12\r\n0\r\n");
    write("odd/line\nbreak.cyp", "Zindle Version 4.x\r\nBroken\r\n\r\n\r\n aba bbg cbh dbg ebh fba\r\n\r\n\r\n12\r\n0\r\n");
    // The carriage return is in the link's name, so the error line is put to the same test as the
    // index.
    fs::create_symlink(dir / "nowhere", dir / "odd" / "gone\rlink.cyp");
    const std::string odd = (dir / "odd").string();
    const Result r = run("library '" + odd + "'");
    EXPECT_EQ(r.status, 0);
    // The backslash is doubled, so that a backslash followed by t in a name reads differently from
    // an escaped tab. Bytes with no letter of their own become \x and two hex digits.
    EXPECT_EQ(r.out, "10\t\tTab\\there \\\\ and \\x01\\x7F\t" + odd + "/tab\\there.cyp\n"
                     "1010\t2:4\tBroken\t" + odd + "/line\\nbreak.cyp\n");
    EXPECT_EQ(r.err, "zindle-cli: " + odd + "/gone\\rlink.cyp: the link leads to no file\n");
}

TEST_F(LibraryCliTest, MissingFolderAndBadArguments) {
    Result r = run("library '" + (dir / "none").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zindle-cli: no library folder at " + (dir / "none").string() + "\n");
    r = run("library a b");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unexpected argument 'b'"), std::string::npos);
}

// The folder scan reads a file whose name is not UTF-8 (Latin-1 "\xe9")
// exactly; the name is shown with U+FFFD.
TEST_F(LibraryCliTest, ReadsNamesThatAreNotUtf8) {
    // A lone E9 byte before a full stop is not valid UTF-8.
    write("lib/caf\xe9.cyp", "Zindle Version 4.x\r\nLatin\r\n\r\n\r\n aba bbg cbh dbg ebh fba\r\n\r\n\r\n12\r\n0\r\n");
    const std::string lib = (dir / "lib").string();
    const Result r = run("library '" + lib + "'");
    EXPECT_EQ(r.status, 0);
    // Searched for rather than compared whole, since the two files from SetUp are listed as well.
    // That the entry is there at all shows the file was opened by its real bytes: no file bears
    // the name shown.
    EXPECT_NE(r.out.find("1010\t2:4\tLatin\t" + lib + "/caf\xef\xbf\xbd.cyp\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "zindle-cli: " + lib + "/gone.cyp: the link leads to no file\n");
}

// The folder itself may have such a name: DIR is used as the command line's
// bytes.
TEST_F(LibraryCliTest, ReadsAFolderWhoseNameIsNotUtf8) {
    fs::create_directories(dir / "caf\xe9");
    write("caf\xe9/four.cyp", "Zindle Version 4.x\r\nLatin\r\n\r\n\r\n aba bbg cbh dbg ebh fba\r\n\r\n\r\n12\r\n0\r\n");
    const std::string lib = (dir / "caf\xe9").string();
    // What the output should show for the folder, while lib holds the bytes that really name it.
    const std::string shown = (dir / "caf\xef\xbf\xbd").string();
    const Result plain = run("library '" + lib + "'");
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "1010\t2:4\tLatin\t" + shown + "/four.cyp\n");
    const Result json = run("library --json '" + lib + "'");
    EXPECT_EQ(json.status, 0) << json.err;
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    // The folder's own field is shown the same way as the paths in the plain output.
    EXPECT_EQ(object.value("folder").toString().toStdString(), shown);
    EXPECT_EQ(object.value("entries").toArray().size(), 1);
}

}  // namespace
