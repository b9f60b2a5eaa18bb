#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "identify/naming/CensusIndex.h"

namespace zindle {
namespace {

// The trefoil, the figure-eight and 5_2 as the census gives them.
const char* const kIndex =
    "zindle-census 3\n"
    "3\t3a_1\t-4:0:-1,-2:0:2,-2:2:1\t-\tcR\t-2\n"
    "4\t4a_1\t-2:0:1,0:0:-1,0:2:-1,2:0:1\tcPcbbbiht\ta\t0\n"
    "5\t5a_1\t-6:0:-1,-4:0:1,-4:2:1,-2:0:1,-2:2:1\teLPkbcdddhggcv\t-L\t2\n"
    "#\t3a_1\t3_1\ttrefoil\n";

TEST(CensusIndex, LooksUpEitherImageAndSums) {
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.parse(kIndex, error)) << error;
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index.knot(0).commonName, "trefoil");
    EXPECT_EQ(index.knot(0).hand, 1);
    EXPECT_EQ(index.knot(0).symmetry, Symmetry::Chiral);
    EXPECT_EQ(index.knot(1).symmetry, Symmetry::Amphichiral);
    EXPECT_EQ(index.knot(0).signature, -2);
    EXPECT_EQ(index.knot(2).signature, 2);

    // By the complement: the orientation tells a chiral knot's image, and
    // an amphichiral knot is never the mirror.
    const auto fiveTwo = index.byComplement("eLPkbcdddhggcv", -1);
    ASSERT_TRUE(fiveTwo);
    EXPECT_EQ(fiveTwo->knot, 2u);
    EXPECT_FALSE(fiveTwo->mirror);
    EXPECT_TRUE(index.byComplement("eLPkbcdddhggcv", 1)->mirror);
    EXPECT_FALSE(index.byComplement("cPcbbbiht", -1)->mirror);
    EXPECT_FALSE(index.byComplement("cPcbbbih", 1));

    const Polynomial trefoil = index.knot(0).homfly();
    auto found = index.lookup(mirrored(trefoil), 3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].mirror);
    EXPECT_TRUE(index.lookup(trefoil, 2).empty());  // more crossings than the diagram
    // The figure-eight is its own mirror image: both images match.
    EXPECT_EQ(index.lookup(index.knot(1).homfly(), 4).size(), 2u);

    // Granny (same images) and reef (opposite): one pair each.
    auto granny = index.composites(product(trefoil, trefoil), 6);
    ASSERT_EQ(granny.size(), 1u);
    EXPECT_EQ(granny[0].first.mirror, granny[0].second.mirror);
    auto reef = index.composites(product(trefoil, mirrored(trefoil)), 6);
    ASSERT_EQ(reef.size(), 1u);
    EXPECT_NE(reef[0].first.mirror, reef[0].second.mirror);
    EXPECT_TRUE(index.composites(product(trefoil, trefoil), 5).empty());

    // Three parts and more; the figure-eight, its own mirror's polynomial,
    // is never marked mirrored.
    const Polynomial eight = index.knot(1).homfly();
    const auto three = index.sums(product(product(trefoil, trefoil), eight), 10);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0], (std::vector<CensusMatch>{{0, false}, {0, false}, {1, false}}));
    EXPECT_EQ(index.sums(product(product(trefoil, mirrored(trefoil)), product(eight, eight)), 14).size(), 1u);
    EXPECT_TRUE(index.sums(product(product(trefoil, trefoil), eight), 9).empty());
    EXPECT_TRUE(index.sums(product(product(trefoil, trefoil), eight), 10, 2).empty());
    EXPECT_EQ(determinantOf(product(trefoil, index.knot(1).homfly())), 15);
}

// The links a construction names: by their complement, or by the Jones
// polynomial of either image, of as many components and linking numbers.
TEST(CensusIndex, NamedLinks) {
    const std::string text = std::string(kIndex) +
                             "L\t2\t2\t-\tcR\t-5:0:-1,-1:0:-1,1:0:1,3:0:-1\tT(2, 4)\tSolomon's knot\n"
                             "L\t3\t0,0,0\tyvLvLA\ta\t-\tL6a4\tBorromean rings\n"
                             "L\t2\t0\teLPkbd\t+\t-\tL5a1\tWhitehead link\n";
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.parse(text, error)) << error;
    ASSERT_EQ(index.allLinks().size(), 3u);
    EXPECT_EQ(index.allLinks()[0].hand, 1);
    const Polynomial solomon = index.allLinks()[0].jones;
    auto found = index.links(2, {2}, "", 0, solomon);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first->commonName, "Solomon's knot");
    EXPECT_FALSE(found[0].second);
    found = index.links(2, {2}, "", 0, mirrored(solomon));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].second);
    EXPECT_TRUE(index.links(2, {1}, "", 0, solomon).empty());  // other linking numbers
    EXPECT_TRUE(index.links(3, {0, 0}, "", 0, solomon).empty());

    found = index.links(2, {0}, "eLPkbd", -1, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first->name, "L5a1");
    EXPECT_TRUE(found[0].second);  // the other orientation: the mirror image
    EXPECT_FALSE(index.links(3, {0, 0, 0}, "yvLvLA", -1, {}).at(0).second);  // amphichiral
    EXPECT_TRUE(index.links(3, {0, 0, 0}, "eLPkbd", 1, {}).empty());
}

TEST(CensusIndex, RefusesWhatIsNotAnIndex) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not a knot census index"},
        {"zindle-census 4\n3\t3a_1\t0:0:1\t-\tc\t-2\n", "not a knot census index"},
        {"zindle-census 1\n3\t3a_1\t0:0:1\n", "the knot census index is of an older kind: make it again"},
        {"zindle-census 2\n3\t3a_1\t0:0:1\t-\tc\n", "the knot census index is of an older kind: make it again"},
        {"zindle-census 3\n", "the knot census index holds no knots"},
        {"zindle-census 3\n3\t3a_1\t0:0\t-\tc\t-2\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\nx\t3a_1\t0:0:1\t-\tc\t-2\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t-\tx\t-2\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t\tc\t-2\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t-\tc\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t-\tc\t\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t-\tc\t-2x\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\n3\t3a_1\t0:0:1\t-\tc\t-2\t\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\nL\t2\t1\t-\ta\t-2:0:-1\tT(2, 2)\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\nL\t1\t\t-\ta\t-\tT(2, 2)\t\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\nL\t2\tx\t-\ta\t-\tT(2, 2)\t\n", "line 2 of the knot census index is damaged"},
        {"zindle-census 3\nL\t2\t1\t-\tq\t-\tT(2, 2)\t\n", "line 2 of the knot census index is damaged"},
    };
    for (const Case& c : cases) {
        CensusIndex index;
        std::string error;
        EXPECT_FALSE(index.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(index.empty());
    }
    CensusIndex index;
    std::string error;
    EXPECT_FALSE(index.load("/nonexistent/knot-census.idx", error));
}

// An index as large as the census's is read in runs of lines side by
// side: the knots keep their order, a name line finds its knot across
// runs, and a damaged line is told by its number in the whole file.
TEST(CensusIndex, ReadsALargeIndexAsOneFile) {
    const auto made = [](int damaged) {
        std::string text = "zindle-census 3\n";
        for (int i = 0; i < 40000; ++i) {
            text += i == damaged ? "3\t3a_1\t0:0\t-\tc\t-2\n"
                    : i == 2     ? "4\t4a_1\t-2:0:1,0:0:-1,0:2:-1,2:0:1\tcPcbbbiht\ta\t0\n"
                                 : "3\t3a_1\t-4:0:-1,-2:0:2,-2:2:1\t-\tcR\t-2\n";
            if (i == 30000) text += "\n";  // an empty line counts too
        }
        return text + "#\t4a_1\t4_1\tfigure-eight\n";
    };
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.parse(made(-1), error)) << error;
    ASSERT_EQ(index.size(), 40000u);
    EXPECT_EQ(index.knot(2).name, "4a_1");
    EXPECT_EQ(index.knot(2).commonName, "figure-eight");
    EXPECT_EQ(index.lookup(index.knot(2).homfly(), 4).size(), 2u);
    EXPECT_EQ(index.lookup(index.knot(39999).homfly(), 3).size(), 39999u);
    EXPECT_EQ(index.byComplement("cPcbbbiht", 1)->knot, 2u);

    // Knot 39990 is on line 39993: after the header and the empty line.
    CensusIndex damaged;
    EXPECT_FALSE(damaged.parse(made(39990), error));
    EXPECT_EQ(error, "line 39993 of the knot census index is damaged");
}

const std::string kLinks = "L\t2\t2\t-\tcR\t-5:0:-1,-1:0:-1,1:0:1,3:0:-1\tT(2, 4)\tSolomon's knot\n"
                          "L\t3\t0,0,0\tyvLvLA\ta\t-\tL6a4\tBorromean rings\n";

std::string packedFixture() {
    CensusIndex index;
    std::string error;
    EXPECT_TRUE(index.parse(std::string(kIndex) + kLinks, error)) << error;
    return std::string(index.bytes());
}

struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const std::string& bytes)
        : path(std::filesystem::temp_directory_path() /
               ("zindle-census-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".idx")) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

// Everything an index answers, asked of every knot, so that a damaged index
// that loads is read through (the sanitizers watch every read).
std::size_t askEverything(const CensusIndex& index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const CensusKnot k = index.knot(i);
        const Polynomial homfly = k.homfly();
        seen += k.name.size() + k.complement.size() + k.classical.size() + k.commonName.size() + homfly.size();
        seen += index.lookup(homfly, 20).size() + index.lookup(mirrored(homfly), 20).size();
        seen += index.byComplement(k.complement, 1).has_value();
        seen += index.sums(product(homfly, homfly), 40, 3).size();
    }
    for (const CensusLink& link : index.allLinks())
        seen += index.links(link.components, link.linking, link.complement, 1, link.jones).size();
    return seen;
}

// The packed bytes, written out and mapped, answer as the text parsed does,
// and a packed index parses as itself.
TEST(CensusIndex, MapsThePackedIndex) {
    const std::string bytes = packedFixture();
    const TempFile file(bytes);
    CensusIndex mapped, copied;
    std::string error;
    ASSERT_TRUE(mapped.load(file.path.string(), error)) << error;
    ASSERT_TRUE(copied.parse(bytes, error)) << error;
    EXPECT_EQ(copied.bytes(), bytes);
    for (const CensusIndex* index : {&mapped, &copied}) {
        ASSERT_EQ(index->size(), 3u);
        const CensusKnot trefoil = index->knot(0);
        EXPECT_EQ(trefoil.name, "3a_1");
        EXPECT_EQ(trefoil.crossings, 3);
        EXPECT_EQ(trefoil.classical, "3_1");
        EXPECT_EQ(trefoil.commonName, "trefoil");
        EXPECT_EQ(trefoil.hand, 1);
        EXPECT_EQ(trefoil.symmetry, Symmetry::Chiral);
        EXPECT_FALSE(trefoil.symmetric);
        EXPECT_TRUE(trefoil.complement.empty());
        Polynomial expected;
        ASSERT_TRUE(decode("-4:0:-1,-2:0:2,-2:2:1", expected));
        EXPECT_EQ(trefoil.homfly(), expected);
        EXPECT_TRUE(index->knot(1).symmetric);
        EXPECT_EQ(index->knot(2).orientation, -1);
        EXPECT_EQ(index->knot(2).hand, -1);
        EXPECT_EQ(index->byComplement("eLPkbcdddhggcv", 1)->knot, 2u);
        EXPECT_EQ(index->lookup(mirrored(expected), 3), (std::vector<CensusMatch>{{0, true}}));
        EXPECT_EQ(index->lookup(index->knot(1).homfly(), 4), (std::vector<CensusMatch>{{1, false}, {1, true}}));
        EXPECT_EQ(index->sums(product(product(expected, expected), index->knot(1).homfly()), 10).size(), 1u);
        ASSERT_EQ(index->allLinks().size(), 2u);
        EXPECT_EQ(index->allLinks()[1].commonName, "Borromean rings");
        EXPECT_EQ(index->links(3, {0, 0, 0}, "yvLvLA", 1, {}).size(), 1u);
    }
    // The mapping outlives the file's name: a build may replace it.
    std::filesystem::remove(file.path);
    EXPECT_EQ(mapped.knot(2).name, "5a_1");
}

// Cut short anywhere, or with its header changed, the file is refused in
// words; damage past the header is never read out of bounds.
TEST(CensusIndex, RefusesADamagedPackedIndex) {
    const std::string bytes = packedFixture();
    const std::set<std::string> refusals = {"the knot census index is damaged", "not a knot census index",
                                            "the knot census index holds no knots",
                                            "the knot census index is of an older kind: make it again",
                                            "the knot census index is of a newer kind than this program reads"};
    auto refused = [&](const std::string& damaged) {
        CensusIndex index;
        std::string error;
        if (index.parse(damaged, error)) return std::string();
        EXPECT_TRUE(index.empty());
        return error;
    };
    for (std::size_t cut = 0; cut < bytes.size(); cut += cut < 4096 ? 1 : 4093)
        EXPECT_TRUE(refusals.contains(refused(bytes.substr(0, cut)))) << "cut at " << cut;
    EXPECT_EQ(refused(bytes.substr(0, bytes.size() - 1)), "the knot census index is damaged");

    auto changed = [&](std::size_t at, std::string_view with) {
        std::string damaged = bytes;
        damaged.replace(at, with.size(), with);
        return refused(damaged);
    };
    const std::size_t version = std::string_view("zindle-census packed ").size();
    EXPECT_EQ(changed(version, "0"), "the knot census index is of an older kind: make it again");
    EXPECT_EQ(changed(version, "9"), "the knot census index is of a newer kind than this program reads");
    EXPECT_EQ(changed(version, "x"), "the knot census index is damaged");
    // The byte order marker follows the 32 bytes of the line.
    std::string swapped = bytes.substr(32, 4);
    std::reverse(swapped.begin(), swapped.end());
    EXPECT_EQ(changed(32, swapped), "the knot census index was made for another byte order: make it again");
    EXPECT_EQ(refused("zindle-census 3\n"), "the knot census index holds no knots");  // the text
    EXPECT_EQ(refused("zindle-census 1\n"), "the knot census index is of an older kind: make it again");

    // Every byte of the header and the section table, and random bytes
    // anywhere: refused, or read through safely.
    std::mt19937 random(29);
    for (std::size_t at = 32; at < 512; ++at)
        for (unsigned char value : {0x00, 0x01, 0x80, 0xff}) {
            std::string damaged = bytes;
            damaged[at] = char(value);
            CensusIndex index;
            std::string error;
            if (index.parse(damaged, error))
                askEverything(index);
            else
                EXPECT_TRUE(refusals.contains(error)) << error;
        }
    for (int round = 0; round < 200; ++round) {
        std::string damaged = bytes;
        for (int k = 0; k < 20; ++k) damaged[random() % damaged.size()] = char(random());
        CensusIndex index;
        std::string error;
        if (index.parse(damaged, error)) askEverything(index);
    }

    // From a file, as the program reads it.
    const TempFile cut(bytes.substr(0, bytes.size() / 2));
    CensusIndex index;
    std::string error;
    EXPECT_FALSE(index.load(cut.path.string(), error));
    EXPECT_EQ(error, "the knot census index is damaged");
    const TempFile text(kIndex);
    EXPECT_FALSE(index.load(text.path.string(), error));
    EXPECT_EQ(error, "the knot census index is of an older kind: make it again");
    const TempFile empty("");
    EXPECT_FALSE(index.load(empty.path.string(), error));
    EXPECT_EQ(error, "not a knot census index");
}

// The index the build installs holds every knot of the text it was packed
// from, field by field.
TEST(CensusIndex, PackedIndexHoldsItsText) {
#ifdef ZINDLE_CENSUS_TEXT
    std::ifstream in(ZINDLE_CENSUS_TEXT, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!text.starts_with("zindle-census 3\n")) GTEST_SKIP() << "no text index in this build";
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.load(CensusIndex::defaultPath(), error)) << error;
    std::size_t i = 0, named = 0;
    std::map<std::string, std::size_t> last;  // a name line names the last knot of its name
    for (std::string_view rest(text); !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        std::vector<std::string_view> f;
        for (std::string_view r = line;;) {
            f.push_back(r.substr(0, r.find('\t')));
            if (r.find('\t') == std::string_view::npos) break;
            r.remove_prefix(r.find('\t') + 1);
        }
        if (line.starts_with("zindle-census") || line.starts_with("L\t") || line.empty()) continue;
        if (f[0] == "#") {
            ASSERT_TRUE(last.contains(std::string(f[1]))) << line;
            const CensusKnot k = index.knot(last[std::string(f[1])]);
            EXPECT_EQ(k.classical, f[2]);
            EXPECT_EQ(k.commonName, f[3]);
            ++named;
            continue;
        }
        ASSERT_LT(i, index.size());
        const CensusKnot k = index.knot(i);
        int crossings = 0;
        std::from_chars(f[0].data(), f[0].data() + f[0].size(), crossings);
        Polynomial homfly;
        ASSERT_TRUE(decode(f[2], homfly));
        EXPECT_EQ(k.crossings, crossings) << line;
        EXPECT_EQ(k.name, f[1]);
        EXPECT_EQ(k.homfly(), homfly) << line;
        EXPECT_EQ(k.symmetric, homfly == mirrored(homfly)) << line;
        EXPECT_EQ(k.complement, f[3] == "-" ? "" : f[3]);
        const char flag = f[4][0];
        EXPECT_EQ(k.symmetry, flag == 'a' ? Symmetry::Amphichiral : flag == '?' ? Symmetry::NotDecided
                                                                                : Symmetry::Chiral);
        EXPECT_EQ(k.orientation, flag == '+' ? 1 : flag == '-' ? -1 : 0);
        EXPECT_EQ(k.hand, f[4].ends_with('R') ? 1 : f[4].ends_with('L') ? -1 : 0);
        last[std::string(f[1])] = i++;
    }
    EXPECT_EQ(i, index.size());
    EXPECT_GT(named, 10u);
#else
    GTEST_SKIP() << "no text index in this build";
#endif
}

// The index the build made, against the literature's count of amphichiral
// prime knots at each crossing number.
TEST(CensusIndex, AmphichiralKnotsOfTheCensusAsCounted) {
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.load(CensusIndex::defaultPath(), error)) << error;
    std::map<int, int> amphichiral, notDecided, hyperbolic, torus;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const CensusKnot k = index.knot(i);
        if (k.symmetry == Symmetry::Amphichiral) ++amphichiral[k.crossings];
        if (k.symmetry == Symmetry::NotDecided) ++notDecided[k.crossings];
        if (!k.complement.empty()) ++hyperbolic[k.crossings];
        if (k.hand != 0 && k.complement.empty()) ++torus[k.crossings];
    }
    EXPECT_EQ(amphichiral, (std::map<int, int>{{4, 1}, {6, 1}, {8, 5}, {10, 13}, {12, 58}, {14, 274}}));
    EXPECT_TRUE(notDecided.empty());
    // T(2, n) to 13 crossings, T(3, 4), T(3, 5) and T(3, 7); the rest but
    // for four satellites hyperbolic.
    EXPECT_EQ(torus, (std::map<int, int>{{3, 1}, {5, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {13, 1}, {14, 1}}));
    EXPECT_EQ(index.size() - std::accumulate(hyperbolic.begin(), hyperbolic.end(), std::size_t(0),
                                             [](std::size_t sum, const auto& c) { return sum + c.second; }),
              13u);
}

// The index's knot signatures, of the census images: 0 for every
// amphichiral knot; 0 mod 4 exactly when the determinant is 1 mod 4, else
// 2 mod 4; a right-handed torus knot's negative.
TEST(CensusIndex, KnotSignaturesOfTheCensus) {
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.load(CensusIndex::defaultPath(), error)) << error;
    std::map<std::string, int> named;
    int told = 0;  // chiral knots the polynomial cannot tell from their mirror images, and the signature can
    for (std::size_t i = 0; i < index.size(); ++i) {
        const CensusKnot k = index.knot(i);
        if (k.symmetry == Symmetry::Amphichiral) {
            EXPECT_EQ(k.signature, 0) << k.name;
        }
        const long long determinant = determinantOf(k.homfly());
        ASSERT_NE(determinant, 0) << k.name;
        EXPECT_EQ(std::abs(k.signature) % 4 == 0, determinant % 4 == 1) << k.name << ": " << k.signature;
        EXPECT_EQ(std::abs(k.signature) % 2, 0) << k.name;
        if (k.hand != 0 && k.complement.empty()) {
            EXPECT_EQ(k.hand > 0, k.signature < 0) << k.name;
        }
        if (k.symmetry == Symmetry::Chiral && k.symmetric && k.signature != 0) ++told;
        named[std::string(k.name)] = k.signature;
    }
    EXPECT_EQ(named["3a_1"], -2);  // right-handed
    EXPECT_EQ(named["4a_1"], 0);
    EXPECT_EQ(std::abs(named["9n_4"]), 2);   // 9_42
    EXPECT_EQ(std::abs(named["10n_15"]), 2);  // 10_125
    EXPECT_GT(told, 0);
}

}  // namespace
}  // namespace zindle
