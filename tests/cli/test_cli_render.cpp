// zindle-cli render run as a user runs it, with no display.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CypherGallery.h"
#include "cli/CliFolder.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

// A cord of five cells in rows 1 to 3, columns 1 to 3.
const std::string kSingleCord = gallery::singleCord;

// A horizontal straight in columns 0 and 100 of row 0: 101 columns wide.
const std::string kFullWidth =
    "Zindle Version 4.x\r\n\r\n\r\n\r\n aae \xC5" "ae\r\n\r\n\r\n12\r\n0\r\n";

// The page objects of a PDF: "/Type /Page" and no word character after it,
// so not the page tree's "/Type /Pages". (std::regex took half the file's
// compile time.)
long pageObjects(const std::string& pdf) {
    const std::string type = "/Type /Page";
    long count = 0;
    for (std::size_t at = pdf.find(type); at != std::string::npos; at = pdf.find(type, at + 1)) {
        const std::size_t next = at + type.size();
        const unsigned char after = next < pdf.size() ? pdf[next] : ' ';
        if (!std::isalnum(after) && after != '_') ++count;
    }
    return count;
}

class RenderTest : public clitest::FolderTest {
protected:
    RenderTest() : FolderTest("zindle-render-") {}
    void SetUp() override {
        FolderTest::SetUp();
        write("k.cyp", kSingleCord);
    }
    // Without any display or platform setting, as from a plain terminal.
    Result run(const std::string& args) const {
        return clitest::runcli("render " + args, path(kErrFile), "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    }
    // The folder's files but the error output.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename() != kErrFile) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr const char* kErrFile = "stderr.txt";
};

TEST_F(RenderTest, PngIsTheCropAtTheScaleOnOpaqueWhite) {
    Result r = run(path("k.cyp") + " " + path("k.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    QImage image(QString::fromStdString(path("k.png")));
    // Cells 1..3 in use, 0..4 with the border.
    EXPECT_EQ(image.size(), QSize(240, 240));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 48), qRgb(0xC0, 0xC0, 0xC0));  // the grid

    r = run("--scale 2 --no-grid " + path("k.cyp") + " " + path("k2.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    QImage twice(QString::fromStdString(path("k2.png")));
    EXPECT_EQ(twice.size(), QSize(480, 480));
    EXPECT_EQ(twice.pixel(0, 96), qRgb(255, 255, 255));

    r = run("--whole-area " + path("k.cyp") + " " + path("whole.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(QImage(QString::fromStdString(path("whole.png"))).size(), QSize(927, 603));
}

TEST_F(RenderTest, SvgAndPdfAreVectorDrawings) {
    Result r = run(path("k.cyp") + " " + path("k.svg"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = read("k.svg");
    EXPECT_NE(svg.find("viewBox=\"0 0 240 240\""), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);

    r = run("--cell-mm 5 " + path("wide.cyp") + " " + path("wide.pdf"));
    EXPECT_EQ(r.status, 1);  // not written yet
    write("wide.cyp", kFullWidth);
    r = run("--cell-mm 5 " + path("wide.cyp") + " " + path("wide.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = read("wide.pdf");
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // 505 mm by 10 mm: three A4 pages across, or two in landscape.
    EXPECT_EQ(pageObjects(pdf), 3);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    r = run("--cell-mm 5 --landscape " + path("wide.cyp") + " " + path("wide.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string turned = read("wide.pdf");
    EXPECT_EQ(pageObjects(turned), 2);
    EXPECT_NE(turned.find("/MediaBox [0 0 842"), std::string::npos);
}

// Names that are not UTF-8 (Latin-1 "\xe9") are read and written exactly.
// The text of a PDF as pdftotext reads it.
std::string pdfText(const std::string& pdf) {
    const std::string text = pdf + ".txt";
    if (std::system(("pdftotext -q '" + pdf + "' '" + text + "'").c_str()) != 0) return {};
    std::ifstream in(text, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each page's footer names the knot: as identified where it is named,
// else by the file's own name.
TEST_F(RenderTest, PrintedPagesNameTheKnotInTheirFooter) {
    fs::copy_file(fs::path(TEMPLATES_DIR) / "figure-eight-knot.cyp", path("eight.cyp"));
    Result r = run(path("eight.cyp") + " " + path("eight.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string eight = pdfText(path("eight.pdf"));
    EXPECT_NE(eight.find("row 1, column 1 of 1"), std::string::npos) << eight;
    EXPECT_NE(eight.find("figure-eight"), std::string::npos) << eight;
    EXPECT_NE(eight.find("(4_1)"), std::string::npos) << eight;

    // A cord that breaks off at its crossings is named by nothing.
    write("four.cyp", gallery::fourCrossings);
    r = run("--cell-mm 5 " + path("four.cyp") + " " + path("four.pdf"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(pdfText(path("four.pdf")).find("Four crossings"), std::string::npos);
}

TEST_F(RenderTest, NamesThatAreNotUtf8) {
    write("caf\xe9.cyp", kSingleCord);
    const Result r = run("'" + path("caf\xe9.cyp") + "' '" + path("caf\xe9.png") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"caf\xe9.cyp", "caf\xe9.png", "k.cyp"}));
}

// OUT named through links: the file at the end of the chain is written
// and the links stay; a loop or a link into a missing folder is refused
// and changes nothing. PNG goes through Export Image's writer, PDF through
// the print's.
TEST_F(RenderTest, WritesWhereTheOutputsLinksLead) {
    fs::create_directory(dir / "sub");
    for (const std::string ext : {".png", ".pdf"}) {
        const std::string magic = ext == ".png" ? "\x89PNG" : "%PDF-";
        for (const clitest::LinkCase& c : clitest::linkCases(dir.string(), ext)) {
            SCOPED_TRACE(c.row + ext);
            for (const auto& [name, leadsTo] : c.links) fs::create_symlink(leadsTo, dir / name);
            const Result r = run(path("k.cyp") + " " + path(c.out));
            if (c.refusal.empty()) {
                EXPECT_EQ(r.status, 0) << r.err;
                EXPECT_EQ(read(c.written).substr(0, magic.size()), magic);
                for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.first)) << link.first;
            } else {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err, "zindle-cli: Cannot write " + path(c.out) + c.refusal);
            }
        }
    }
    // The links, the files they lead to, k.cyp and sub: nothing beside.
    EXPECT_EQ(files().size(), 2 * 10 + 2);
    EXPECT_EQ(fs::exists(dir / "missing"), false);
}

struct Failure {
    const char* name;
    std::string args;  // FILE and OUT relative to the test's folder
    int status;
    std::string message;
};

class RenderFailure : public RenderTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(RenderFailure, SaysWhyAndLeavesNothingBehind) {
    const Failure& f = GetParam();
    fs::create_directories(dir / "sub");
    write("old.png", "old bytes");
    std::string args;  // each "@" stands for the test's folder
    for (const char c : f.args) args += c == '@' ? dir.string() + "/" : std::string(1, c);
    Result r = run(args);
    EXPECT_EQ(r.status, f.status) << r.err;
    EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"k.cyp", "old.png", "sub"}));
    EXPECT_EQ(read("old.png"), "old bytes");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFailure,
    ::testing::Values(
        Failure{"UnreadableFile", "@missing.cyp @out.png", 1, "Cannot open"},
        Failure{"FolderAsFile", "@sub @out.png", 1, "it is a folder"},
        Failure{"OutInMissingFolder", "@k.cyp @nowhere/out.png", 1, "Cannot write"},
        Failure{"OldOutKeptWhenTheFileIsUnreadable", "@missing.cyp @old.png", 1, "Cannot open"},
        Failure{"UnknownExtension", "@k.cyp @out.jpg", 2, "unknown extension of"},
        Failure{"NoExtension", "@k.cyp @out", 2, "unknown extension of"},
        Failure{"ScaleForSvg", "--scale 2 @k.cyp @out.svg", 2, "--scale is for PNG only"},
        Failure{"BadScale", "--scale 0 @k.cyp @out.png", 2, "--scale needs a whole number"},
        Failure{"BadCell", "--cell-mm abc @k.cyp @out.pdf", 2, "--cell-mm needs a size"},
        Failure{"BadPage", "--page a3 @k.cyp @out.pdf", 2, "--page needs a4 or letter"},
        Failure{"UnknownOption", "--colour @k.cyp @out.png", 2, "unknown option '--colour'"},
        Failure{"NoOut", "@k.cyp", 2, "render needs a file and an output file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
