#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <numeric>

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

    const Polynomial trefoil = index.knot(0).homfly;
    auto found = index.lookup(mirrored(trefoil), 3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].mirror);
    EXPECT_TRUE(index.lookup(trefoil, 2).empty());  // more crossings than the diagram
    // The figure-eight is its own mirror image: both images match.
    EXPECT_EQ(index.lookup(index.knot(1).homfly, 4).size(), 2u);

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
    const Polynomial eight = index.knot(1).homfly;
    const auto three = index.sums(product(product(trefoil, trefoil), eight), 10);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0], (std::vector<CensusMatch>{{0, false}, {0, false}, {1, false}}));
    EXPECT_EQ(index.sums(product(product(trefoil, mirrored(trefoil)), product(eight, eight)), 14).size(), 1u);
    EXPECT_TRUE(index.sums(product(product(trefoil, trefoil), eight), 9).empty());
    EXPECT_TRUE(index.sums(product(product(trefoil, trefoil), eight), 10, 2).empty());
    EXPECT_EQ(determinantOf(product(trefoil, index.knot(1).homfly)), 15);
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
    EXPECT_EQ(index.lookup(index.knot(2).homfly, 4).size(), 2u);
    EXPECT_EQ(index.lookup(index.knot(39999).homfly, 3).size(), 39999u);
    EXPECT_EQ(index.byComplement("cPcbbbiht", 1)->knot, 2u);

    // Knot 39990 is on line 39993: after the header and the empty line.
    CensusIndex damaged;
    EXPECT_FALSE(damaged.parse(made(39990), error));
    EXPECT_EQ(error, "line 39993 of the knot census index is damaged");
}

// The index the build made, against the literature's count of amphichiral
// prime knots at each crossing number.
TEST(CensusIndex, AmphichiralKnotsOfTheCensusAsCounted) {
    CensusIndex index;
    std::string error;
    ASSERT_TRUE(index.load(CensusIndex::defaultPath(), error)) << error;
    std::map<int, int> amphichiral, notDecided, hyperbolic, torus;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const CensusKnot& k = index.knot(i);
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
        const CensusKnot& k = index.knot(i);
        if (k.symmetry == Symmetry::Amphichiral) {
            EXPECT_EQ(k.signature, 0) << k.name;
        }
        const long long determinant = determinantOf(k.homfly);
        ASSERT_NE(determinant, 0) << k.name;
        EXPECT_EQ(std::abs(k.signature) % 4 == 0, determinant % 4 == 1) << k.name << ": " << k.signature;
        EXPECT_EQ(std::abs(k.signature) % 2, 0) << k.name;
        if (k.hand != 0 && k.complement.empty()) {
            EXPECT_EQ(k.hand > 0, k.signature < 0) << k.name;
        }
        if (k.symmetry == Symmetry::Chiral && k.homfly == mirrored(k.homfly) && k.signature != 0) ++told;
        named[k.name] = k.signature;
    }
    EXPECT_EQ(named["3a_1"], -2);  // right-handed
    EXPECT_EQ(named["4a_1"], 0);
    EXPECT_EQ(std::abs(named["9n_4"]), 2);   // 9_42
    EXPECT_EQ(std::abs(named["10n_15"]), 2);  // 10_125
    EXPECT_GT(told, 0);
}

}  // namespace
}  // namespace zindle
