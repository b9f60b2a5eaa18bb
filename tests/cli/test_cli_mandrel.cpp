// zindle-cli mandrel and apply make-alternating run as a user runs them;
// the mandrel's PDF read back by poppler, as a printer would take it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "diagram/Transform.h"
#include "files/CypherDocument.h"
#include "templates/Templates.h"
#include "cli/CliFolder.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

// A cord of five cells and no crossing: no closed braid.
const std::string kSingleCord =
    "Zindle Version 4.x\r\n\r\n\r\n\r\n cbc dbe ebj ecf edb\r\n\r\n\r\n12\r\n0\r\n";

// The resolution pdftoppm is asked for. Both it and the pixel scale below come from this value, so
// they change together.
constexpr double kDpi = 400;
// About 15.75 pixels to the millimetre, so a pixel is some 0.06 mm, finer than the tightest
// tolerance used on the page, 0.1 mm.
constexpr double kPxPerMm = kDpi / 25.4;
// The PDF's own unit, 72 to the inch, in which pdftotext gives its boxes.
constexpr double kPtPerMm = 72 / 25.4;

// A row of the page's longest dark run: where it is and how long.
struct Rule {
    // Measured from the top of the page, so a larger value is further down.
    double yMm = 0;
    double leftMm = 0;
    double lengthMm = 0;
};

// The long black lines across page 1, each as wide as several rows of
// pixels seen once: the rims and the ruler. Grey (the glue strip, the
// seams) and the cord's blue at a slant are no long run in any row.
std::vector<Rule> longRules(const QImage& page, double atLeastMm) {
    std::vector<Rule> rules;
    // Far enough back that even row 0 starts a new rule: 0 - (-10) is more than 1. With -1 a long
    // run in row 0 would count as a continuation, and back() would be called on an empty vector.
    int lastRow = -10;
    for (int y = 0; y < page.height(); ++y) {
        // Reads one byte a pixel, so the image has to be Grayscale8, as firstPage returns it.
        const uchar* row = page.constScanLine(y);
        int best = 0, bestStart = 0;
        for (int x = 0; x < page.width();) {
            if (row[x] >= 100) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < page.width() && row[x] < 100) ++x;
            // Of two runs of the same length the one further left stays.
            if (x - start > best) best = x - start, bestStart = start;
        }
        // Short rows are skipped before lastRow is set, so they end a rule. For 30 mm a run needs
        // 473 pixels, as 472 are only 29.97 mm.
        if (best / kPxPerMm < atLeastMm) continue;
        // Rows that follow one another differ by 1 and belong to the same line; any row missing
        // between them starts another.
        if (y - lastRow > 1) rules.push_back({y / kPxPerMm, bestStart / kPxPerMm, best / kPxPerMm});
        Rule& rule = rules.back();
        // The rule takes the place and length of its longest row, so a first row thinned by
        // smoothing does not shorten it.
        if (best / kPxPerMm > rule.lengthMm) rule = {y / kPxPerMm, bestStart / kPxPerMm, best / kPxPerMm};
        lastRow = y;
    }
    return rules;
}

// In millimetres from the page's top left corner, as in Rule, so words and lines can be compared
// directly.
struct Word {
    std::string text;
    double xMm, yMm;  // its centre
};

class MandrelTest : public clitest::FolderTest {
protected:
    MandrelTest() : FolderTest("zindle-mandrel-") {}
    Result run(const std::string& args) const {
        // The display variables are taken out of the environment, so the command has to draw its
        // pages without a screen and without a platform chosen from outside.
        return clitest::runcli(args, path("stderr.txt"), "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    }
    // The arguments may name an output file too, which is then written beside the JSON. On failure
    // the object is empty and the checks that follow fail on missing values.
    QJsonObject figures(const std::string& args) const {
        const Result r = run("mandrel --json " + args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    }
    QImage firstPage(const std::string& pdf) const {
        // -singlefile keeps the page number out of the name, so the result is page.pgm whatever
        // the page count.
        const std::string command = "pdftoppm -r " + std::to_string(int(kDpi)) + " -f 1 -l 1 -gray -singlefile '" +
                                    path(pdf) + "' '" + path("page") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // Gives a null image when the file cannot be read, so the caller has to check before using
        // it.
        return QImage(QString::fromStdString(path("page.pgm"))).convertToFormat(QImage::Format_Grayscale8);
    }
    std::vector<Word> wordsOfFirstPage(const std::string& pdf) const {
        // -bbox writes each word with its box in points. The centre is the mean of the two edges
        // turned into millimetres: edges at 72 and 144 give 108 points, or 38.1 mm.
        const std::string command = "pdftotext -bbox -f 1 -l 1 '" + path(pdf) + "' '" + path("words.html") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const QString html = QString::fromStdString(read("words.html"));
        static const QRegularExpression word(QStringLiteral(
            "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        std::vector<Word> words;
        for (auto m = word.globalMatch(html); m.hasNext();) {
            const auto match = m.next();
            words.push_back({match.captured(5).toStdString(),
                             (match.captured(1).toDouble() + match.captured(3).toDouble()) / 2 / kPtPerMm,
                             (match.captured(2).toDouble() + match.captured(4).toDouble()) / 2 / kPtPerMm});
        }
        return words;
    }
    // Takes all pages, unlike the two above, as the instructions may run over several. -layout
    // keeps what stands side by side on one line, which the search line by line relies on.
    std::string text(const std::string& pdf) const {
        const std::string command = "pdftotext -layout '" + path(pdf) + "' '" + path("text.txt") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return read("text.txt");
    }

};

// The rims are the spar's circumference on paper, the ruler beside them
// 100 mm; the pins are numbered 1..B on each rim, just outside it; the
// instructions give every crossing's over or under to both its passes.
TEST_F(MandrelTest, RimsArePiTimesTheSparOnPaper) {
    struct Case {
        int leads, bights;
        double spar;
    };
    // The circumferences are 94.2 mm and 157.1 mm, one shorter and one longer than the 100 mm
    // ruler.
    for (const Case& c : {Case{3, 4, 30}, Case{5, 4, 50}}) {
        SCOPED_TRACE(std::to_string(c.leads) + "x" + std::to_string(c.bights));
        const std::string args = "--leads " + std::to_string(c.leads) + " --bights " + std::to_string(c.bights) +
                                 " --spar-mm " + std::to_string(int(c.spar)) + " " + path("m.pdf");
        const Result r = run("mandrel " + args);
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage page = firstPage("m.pdf");
        ASSERT_FALSE(page.isNull());
        // The rows are scanned from the top, so the rules come in the order they stand on the
        // page.
        const std::vector<Rule> rules = longRules(page, 30);
        // Has to stop the test if it fails, as the three are used by index below.
        ASSERT_EQ(rules.size(), 3u);  // two rims, then the ruler at the foot
        const double circumference = M_PI * c.spar;
        EXPECT_NEAR(rules[0].lengthMm, circumference, 0.3);
        EXPECT_NEAR(rules[1].lengthMm, circumference, 0.3);
        // The rims must start at the same place across the sheet, or the pins of one would be
        // turned against those of the other.
        EXPECT_NEAR(rules[0].leftMm, rules[1].leftMm, 0.1);
        EXPECT_NEAR(rules[2].lengthMm, 100, 0.3);

        // Counts each number, so a pin printed twice fails as surely as one left out.
        std::map<std::string, int> top, bottom;
        for (const Word& word : wordsOfFirstPage("m.pdf")) {
            if (word.text.find_first_not_of("0123456789") != std::string::npos) continue;
            // Only numbers between the rim's ends are pins; others on the page are passed over.
            if (word.xMm < rules[0].leftMm || word.xMm > rules[0].leftMm + circumference) continue;
            // Above the upper rim by less than 8 mm. The lower rim is the other way round, as y
            // grows downwards.
            if (word.yMm < rules[0].yMm && word.yMm > rules[0].yMm - 8) ++top[word.text];
            if (word.yMm > rules[1].yMm && word.yMm < rules[1].yMm + 8) ++bottom[word.text];
        }
        std::map<std::string, int> pins;
        for (int n = 1; n <= c.bights; ++n) pins[std::to_string(n)] = 1;
        EXPECT_EQ(top, pins);
        EXPECT_EQ(bottom, pins);

        int overs = 0, unders = 0;
        std::istringstream lines(text("m.pdf"));
        for (std::string line; std::getline(lines, line);) {
            // Counts only from "Pass " on, so an over or under in the text before it on the line
            // is left out.
            const auto at = line.find("Pass ");
            if (at == std::string::npos) continue;
            static const QRegularExpression said(QStringLiteral("\\b(over|under)\\b"));
            for (auto m = said.globalMatch(QString::fromStdString(line.substr(at))); m.hasNext();)
                ++(m.next().captured(1) == QLatin1String("over") ? overs : unders);
        }
        // There are B (L - 1) crossings, and each is gone through twice, once over and once under.
        // For 3 leads and 4 bights that is 8 of each, for 5 and 4 it is 16.
        EXPECT_EQ(overs, c.bights * (c.leads - 1));
        EXPECT_EQ(unders, c.bights * (c.leads - 1));
    }
}

// path_mm is plies x 2B x sqrt((L pi (D + d) / 2B)^2 + H^2), worked by hand.
TEST_F(MandrelTest, FiguresFollowTheFormula) {
    struct Row {
        const char* args;
        int leads, bights, cords, crossings;
        double height, path;
    };
    // The cords are the greatest common divisor of leads and bights, so 4 and 6 give two; the
    // crossings are B (L - 1), there 6 x 3 = 18. The first row gives no cord size and no height:
    // the cord then counts as 0 thick, and the height is the way round of one traverse, 11.25 pi =
    // 35.34 mm.
    const Row rows[] = {
        // 3 pi 30 / 8 = 11.25 pi round each traverse, square: 8 sqrt(2) x 11.25 pi.
        {"--leads 3 --bights 4 --spar-mm 30", 3, 4, 1, 8, 35.342917, 399.859464},
        // 5 pi 24 / 6 = 20 pi; 2 x 6 x sqrt((20 pi)^2 + 50^2).
        {"--leads 5 --bights 3 --pattern o2u2 --spar-mm 20 --cord-mm 4 --height-mm 50 --plies 2", 5, 3, 1, 12, 50,
         963.581451},
        // 4 pi 43 / 12; 3 x 12 x sqrt((43 pi / 3)^2 + 25^2).
        {"--leads 4 --bights 6 --spar-mm 40 --cord-mm 3 --height-mm 25 --plies 3 --allowance 20", 4, 6, 2, 18, 25,
         1854.141685},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        const QJsonObject f = figures(row.args);
        EXPECT_EQ(f[QStringLiteral("leads")].toInt(), row.leads);
        EXPECT_EQ(f[QStringLiteral("bights")].toInt(), row.bights);
        EXPECT_EQ(f[QStringLiteral("cords")].toInt(), row.cords);
        EXPECT_EQ(f[QStringLiteral("crossings")].toInt(), row.crossings);
        EXPECT_NEAR(f[QStringLiteral("height_mm")].toDouble(), row.height, 1e-5);
        EXPECT_NEAR(f[QStringLiteral("path_mm")].toDouble(), row.path, 1e-5);
        // Without --allowance 10 % is added. The path itself is compared without it.
        const double allowance = std::string(row.args).find("--allowance 20") != std::string::npos ? 1.2 : 1.1;
        EXPECT_NEAR(f[QStringLiteral("cord_length_mm")].toDouble(), row.path * allowance, 1e-5);
        EXPECT_GE(f[QStringLiteral("pages")].toInt(), 1);
        const QJsonArray passes = f[QStringLiteral("passes")].toArray();
        // One pass for each traverse, 2B of them, whatever the plies: the second row has two plies
        // and still 6 passes.
        ASSERT_EQ(passes.size(), 2 * row.bights);
        for (const auto& value : passes) {
            const QJsonObject pass = value.toObject();
            // A pass crosses the whole width, so it never ends on the rim it began at.
            EXPECT_NE(pass[QStringLiteral("from")].toObject()[QStringLiteral("rim")],
                      pass[QStringLiteral("to")].toObject()[QStringLiteral("rim")]);
            EXPECT_FALSE(pass[QStringLiteral("runs")].toString().isEmpty());
        }
    }
    EXPECT_NEAR(figures("--leads 3 --bights 4 --spar-mm 30")[QStringLiteral("circumference_mm")].toDouble(), 94.24778,
                1e-5);
}

// A cypher laid out as the templates lay a closed braid gives the
// template's chart; a crossing flipped in it shows in the runs.
TEST_F(MandrelTest, ACypherLaidOutAsAClosedBraid) {
    zindle::GeneratedKnot knot = zindle::turksHead(3, 4);
    write("k.cyp", zindle::writeCypher(zindle::templateRecord(knot)));
    const QJsonObject fromTemplate = figures("--leads 3 --bights 4 --spar-mm 30");
    // No leads or bights are given here: they have to be found from the cells. The second path is
    // the chart to write.
    const QJsonObject fromFile = figures("--spar-mm 30 " + path("k.cyp") + " " + path("k.svg"));
    EXPECT_EQ(fromFile[QStringLiteral("passes")], fromTemplate[QStringLiteral("passes")]);
    // Compared exactly, with no tolerance, so both ways in must come to the same figures.
    EXPECT_EQ(fromFile[QStringLiteral("path_mm")], fromTemplate[QStringLiteral("path_mm")]);
    const std::string svg = read("k.svg");
    // Sizes in mm, so that the drawing prints at its true size.
    EXPECT_NE(svg.find("width=\""), std::string::npos);
    EXPECT_NE(svg.find("mm\""), std::string::npos);

    // flipCrossing returns false where there is nothing to flip, so this walks on to the first
    // crossing and flips that one alone. The goto leaves both loops at once; a break would leave
    // only the inner one and flip more.
    for (int column = 0; column < zindle::kColumns; ++column)
        for (int row = 0; row < zindle::kRows; ++row)
            if (zindle::flipCrossing(knot.cells, column, row)) goto flipped;
flipped:
    write("flipped.cyp", zindle::writeCypher(zindle::templateRecord(knot)));
    const QJsonArray passes = figures("--spar-mm 30 " + path("flipped.cyp"))[QStringLiteral("passes")].toArray();
    // A set, so passes with the same runs count once. The flipped crossing lies on two passes, and
    // their runs now differ from others.
    std::set<QString> runs;
    for (const auto& pass : passes) runs.insert(pass.toObject()[QStringLiteral("runs")].toString());
    EXPECT_GT(runs.size(), 1u);
}

// Bad input: a clear message, the limits in it, nothing written and an
// old OUT left as it was.
TEST_F(MandrelTest, BadInputWritesNothing) {
    write("not-braid.cyp", kSingleCord);
    // Stands where each bad call is told to write, so any write at all would show.
    write("old.pdf", "old bytes");
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    // Status 2 goes with arguments that are wrong in themselves, 1 with a file that reads well but
    // is no closed braid.
    const Case cases[] = {
        {"--leads 3 --bights 4 --spar-mm 0", 2, "above 0 and at most 1000 mm"},
        {"--leads 3 --bights 4 --spar-mm -5", 2, "above 0 and at most 1000 mm"},
        {"--leads 3 --bights 4 --spar-mm 1001", 2, "above 0 and at most 1000 mm"},
        {"--leads 3 --bights 4 --spar-mm 30 --cord-mm 31", 2, "not be thicker than the spar"},
        {"--leads 1 --bights 4 --spar-mm 30", 2, "leads must be 2 to 33"},
        {"--leads 5 --bights 40 --spar-mm 30", 2, "bights must be 2 to 22 for 5 leads"},
        {"--leads 4 --bights 3 --pattern o2u2 --spar-mm 30", 2, "O2U2 needs an odd number of leads"},
        {"--leads 3 --bights 4 --spar-mm 30 --plies 10", 2, "plies must be 1 to 9"},
        {"--leads 3 --bights 4 --spar-mm 30 --height-mm -1", 2, "height must not be below 0"},
        {"--leads 3 --bights 4 --spar-mm thick", 2, "--spar-mm needs a number"},
        {"--leads 3 --bights 4", 2, "needs --spar-mm"},
        {"--spar-mm 30 " + path("not-braid.cyp"), 1, "not laid out as a closed braid: there are no crossings"},
    };
    for (const Case& c : cases) {
        const Result r = run("mandrel " + c.args + " " + path("old.pdf"));
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(read("old.pdf"), "old bytes") << c.args;
    }
    // The arguments are right and only the folder is missing, so the status is 1. The command must
    // not make the folder.
    Result r = run("mandrel --leads 3 --bights 4 --spar-mm 30 " + path("missing/m.pdf"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("missing")));
    // The format is taken from the name's ending, so an unknown one is a wrong argument.
    r = run("mandrel --leads 3 --bights 4 --spar-mm 30 " + path("m.png"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("use .pdf or .svg"), std::string::npos) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // The directory is listed in no fixed order. stderr.txt comes from run itself; anything else
    // beyond the two files written above would be a leftover of the command.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"not-braid.cyp", "old.pdf", "stderr.txt"}));
}

// Every random flipping of a template's crossings comes back to the template.
TEST_F(MandrelTest, MakeAlternatingGivesBackTheTemplate) {
    // A fixed seed: the generator's numbers are laid down by the standard, so a failing round
    // comes back the same on the next run.
    std::mt19937 random(27);
    // The first has one cord, the second two, as 4 and 6 share the divisor 2.
    for (auto [leads, bights] : {std::pair{5, 4}, std::pair{4, 6}}) {
        const zindle::GeneratedKnot knot = zindle::turksHead(leads, bights);
        for (int round = 0; round < 3; ++round) {
            zindle::GeneratedKnot flipped = knot;
            int flips = 0;
            // A number is drawn for every cell, crossing or not, since it stands before the &&.
            // Only flips that took place are counted.
            for (int column = 0; column < zindle::kColumns; ++column)
                for (int row = 0; row < zindle::kRows; ++row)
                    if (random() % 2 && zindle::flipCrossing(flipped.cells, column, row)) ++flips;
            // With nothing flipped the round would compare the template with itself.
            ASSERT_GT(flips, 0);
            write("f.cyp", zindle::writeCypher(zindle::templateRecord(flipped)));
            const Result r = run("apply make-alternating " + path("f.cyp") + " -o " + path("a.cyp"));
            ASSERT_EQ(r.status, 0) << r.err;
            const auto opened = zindle::openCypher(read("a.cyp"), zindle::SparPositions{});
            // Compared cell by cell. Swapping every over and under also gives an alternating
            // braid, but that one is not accepted here.
            EXPECT_TRUE(opened.cells == knot.cells) << leads << "x" << bights << " round " << round;
        }
    }
}

}  // namespace
