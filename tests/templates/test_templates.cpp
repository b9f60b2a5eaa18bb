// The generators: crossing and cord counts, the signature walked from the
// working end, the limits and their messages.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>

#include "EveryTemplate.h"
#include "KnotChecks.h"
#include "cypher/Signature.h"
#include "templates/Templates.h"

namespace {

using namespace zindle;
using templatetest::cordProblems;
using templatetest::determinant;
using templatetest::crossingCells;
using templatetest::Drawn;
using templatetest::everyTemplate;

// Each cord's bits from its working end, walked alone.
std::vector<std::string> cordBits(const CellArray& cells, int cords) {
    std::vector<std::string> bits;
    for (int k = 0; k < cords; ++k) {
        for (int c = kLastIndex; c >= 0 && bits.size() == static_cast<std::size_t>(k); --c)
            for (int r = kLastIndex; r >= 0; --r)
                if (isEnd(cells.at(c, r, k))) {
                    const int e = cells.at(c, r, k);
                    bits.push_back(walkCord(cells, c + kStepColumn[e], r + kStepRow[e], entrySide(e), k));
                    break;
                }
    }
    return bits;
}

bool repeats(const std::string& bits, const std::string& unit) {
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] != unit[i % unit.size()]) return false;
    return !bits.empty();
}

// Cord 1 begins with the unit itself; the others' phases follow from it.
void expectPattern(const std::vector<std::string>& bits, const std::string& unit) {
    for (std::size_t k = 0; k < bits.size(); ++k) {
        bool any = false;
        for (std::size_t shift = 0; shift < (k == 0 ? 1 : unit.size()); ++shift)
            any |= repeats(bits[k], unit.substr(shift) + unit.substr(0, shift));
        EXPECT_TRUE(any) << "cord " << k + 1 << ": " << bits[k];
    }
}

struct Size {
    int leads, bights;
};

class TurksHeadTest : public ::testing::TestWithParam<Size> {};

TEST_P(TurksHeadTest, CrossingsCordsAndAlternatingWalk) {
    const auto [leads, bights] = GetParam();
    const GeneratedKnot knot = turksHead(leads, bights);
    ASSERT_TRUE(knot.ok()) << knot.error;
    EXPECT_EQ(knot.crossings, bights * (leads - 1));
    EXPECT_EQ(crossingCells(knot.cells), bights * (leads - 1));
    EXPECT_EQ(knot.cords, std::gcd(leads, bights));
    EXPECT_EQ(cordProblems(knot.cells), "");
    const auto bits = cordBits(knot.cells, knot.cords);
    ASSERT_EQ(bits.size(), static_cast<std::size_t>(knot.cords));
    expectPattern(bits, "10");
    std::size_t total = 0;
    for (const std::string& b : bits) total += b.size();
    EXPECT_EQ(total, 2u * knot.crossings);  // every crossing met twice
    EXPECT_EQ(computeSignature(knot.cells).size(), total);
    // Placed one cell in from the corner.
    bool row1 = false, column1 = false;
    for (int i = 0; i < kColumns; ++i)
        for (int k = 0; k < kCords; ++k) {
            EXPECT_EQ(knot.cells.at(0, i, k), 0);
            EXPECT_EQ(knot.cells.at(i, 0, k), 0);
            row1 |= knot.cells.at(i, 1, k) != 0;
            column1 |= knot.cells.at(1, i, k) != 0;
        }
    EXPECT_TRUE(row1 && column1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurksHeadTest,
                         ::testing::Values(Size{2, 3}, Size{2, 2}, Size{3, 2}, Size{3, 4}, Size{3, 5}, Size{5, 4},
                                           Size{4, 6}, Size{6, 9}, Size{7, 3}, Size{33, 8}, Size{2, 23}));

TEST(TurksHead, LargestFitsTheGridAndOneMoreIsRefusedWithTheLimit) {
    const GeneratedKnot largest = turksHead(25, 12);
    ASSERT_TRUE(largest.ok()) << largest.error;
    EXPECT_LE(1 + largest.columns, kColumns);
    EXPECT_EQ(maxBights(25), 12);
    EXPECT_EQ(maxLeads(), 33);
    EXPECT_EQ(turksHead(25, 13).error, "bights must be 2 to 12 for 25 leads");
    EXPECT_EQ(turksHead(34, 2).error, "leads must be 2 to 33");
    EXPECT_EQ(turksHead(1, 2).error, "leads must be 2 to 33");
    EXPECT_EQ(turksHead(3, 1).error, "bights must be 2 to 23 for 3 leads");
    EXPECT_EQ(turksHead(4, 8).error,
              "4 leads and 8 bights make 4 cords; at most 3 (gcd of leads and bights) can be drawn");
}

TEST(TurksHead, Over2Under2WhereLeadsAndBightsAllowIt) {
    for (Size s : {Size{3, 4}, Size{5, 3}, Size{7, 6}, Size{2, 8}}) {
        ASSERT_TRUE(over2Under2Possible(s.leads, s.bights));
        const GeneratedKnot knot = turksHead(s.leads, s.bights, TurksHeadPattern::Over2Under2);
        ASSERT_TRUE(knot.ok()) << knot.error;
        EXPECT_EQ(cordProblems(knot.cells), "");
        expectPattern(cordBits(knot.cells, knot.cords), "1100");
    }
    for (Size s : {Size{4, 3}, Size{6, 5}, Size{2, 6}}) {
        EXPECT_FALSE(over2Under2Possible(s.leads, s.bights));
        EXPECT_EQ(turksHead(s.leads, s.bights, TurksHeadPattern::Over2Under2).error,
                  "O2U2 needs an odd number of leads, or 2 leads and a multiple of 4 bights");
    }
}

TEST(TurksHead, Over3Under3WhereItFits) {
    for (Size s : {Size{4, 3}, Size{7, 5}, Size{2, 6}, Size{10, 3}}) {
        ASSERT_TRUE(over3Under3Possible(s.leads, s.bights)) << s.leads << "x" << s.bights;
        const GeneratedKnot knot = turksHead(s.leads, s.bights, TurksHeadPattern::Over3Under3);
        ASSERT_TRUE(knot.ok()) << knot.error;
        EXPECT_EQ(cordProblems(knot.cells), "");
        expectPattern(cordBits(knot.cells, knot.cords), "111000");
    }
    // 3 x 4 has 8 crossings a cord's 16 passes cannot share in sixes; 10 x 4
    // has a multiple of 6 and still no phase that agrees.
    for (Size s : {Size{3, 4}, Size{5, 6}, Size{2, 4}, Size{10, 4}}) {
        EXPECT_FALSE(over3Under3Possible(s.leads, s.bights)) << s.leads << "x" << s.bights;
        EXPECT_EQ(turksHead(s.leads, s.bights, TurksHeadPattern::Over3Under3).error,
                  "O3U3 fits only some knots of one more than a multiple of 3 leads, or of 2 leads and a multiple "
                  "of 3 bights; not " + std::to_string(s.leads) + " leads and " + std::to_string(s.bights) + " bights");
    }
}

TEST(TurksHead, ClosedLoopHasNoEndsAndTheSameCrossings) {
    const GeneratedKnot open = turksHead(3, 4);
    const GeneratedKnot closed = turksHead(3, 4, TurksHeadPattern::Over1Under1, true);
    ASSERT_TRUE(closed.ok());
    EXPECT_EQ(cordProblems(closed.cells, true), "");
    EXPECT_EQ(computeSignature(closed.cells), kWaitingMessage);
    int differing = 0;
    for (std::size_t i = 0; i < open.cells.cells.size(); ++i) {
        if (open.cells.cells[i] == closed.cells.cells[i]) continue;
        ++differing;
        EXPECT_TRUE(isEnd(open.cells.cells[i]));
        EXPECT_EQ(closed.cells.cells[i], kHorizontal);
    }
    EXPECT_EQ(differing, 2);
    EXPECT_EQ(open.name, "Turk's head 3 \xD7 4");
}

TEST(TorusAndTwist, CountsWalksAndLimits) {
    struct Case {
        GeneratedKnot knot;
        int crossings, cords;
    };
    const Case cases[] = {{torusKnot(2), 2, 2}, {torusKnot(3), 3, 1}, {torusKnot(6), 6, 2},
                          {torusKnot(maxTorusCrossings()), maxTorusCrossings(), 2},
                          {twistKnot(1), 3, 1}, {twistKnot(2), 4, 1}, {twistKnot(5), 7, 1},
                          {twistKnot(maxHalfTwists()), maxHalfTwists() + 2, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.knot.ok()) << c.knot.error;
        EXPECT_EQ(c.knot.crossings, c.crossings) << c.knot.name;
        EXPECT_EQ(c.knot.cords, c.cords) << c.knot.name;
        EXPECT_EQ(cordProblems(c.knot.cells), "") << c.knot.name;
        expectPattern(cordBits(c.knot.cells, c.knot.cords), "10");
    }
    EXPECT_EQ(torusKnot(1).error, "crossings must be 2 to 32");
    EXPECT_EQ(torusKnot(33).error, "crossings must be 2 to 32");
    EXPECT_EQ(twistKnot(0).error, "half-twists must be 1 to 31");
    EXPECT_EQ(twistKnot(32).error, "half-twists must be 1 to 31");
    EXPECT_EQ(twistKnot(4).name, "Twist knot, 4 half-twists");
    EXPECT_EQ(torusKnot(5).name, "Torus T(2, 5)");
}

TEST(BraidClosure, SignsFollowTheWord) {
    // The granny and the reef: s1^3 s2^3 and s1^3 s2^-3, one cord each.
    const GeneratedKnot granny = braidClosure(3, {{0, true}, {0, true}, {0, true}, {1, true}, {1, true}, {1, true}}, "Granny knot");
    const GeneratedKnot reef = braidClosure(3, {{0, true}, {0, true}, {0, true}, {1, false}, {1, false}, {1, false}}, "Reef knot");
    for (const GeneratedKnot* k : {&granny, &reef}) {
        ASSERT_TRUE(k->ok()) << k->error;
        EXPECT_EQ(k->crossings, 6);
        EXPECT_EQ(k->cords, 1);
        EXPECT_EQ(cordProblems(k->cells), "");
    }
    // Same cells but for the three crossings of the second twist.
    int differing = 0;
    for (std::size_t i = 0; i < granny.cells.cells.size(); ++i) differing += granny.cells.cells[i] != reef.cells.cells[i];
    EXPECT_GE(differing, 3);
    EXPECT_EQ(braidClosure(3, {{2, true}}, "x").error, "a letter names no strand pair");
}

// The determinant of each: T(2, n) gives n, the twist knot of n half-twists
// 2n + 1 (3_1, 4_1, 5_2, 6_1, 7_2, 8_1), the 3-lead Turk's heads
// L(2B) - 2 with L the Lucas numbers (4_1, the Borromean rings, 8_18,
// 10_123), the granny and the reef 3 x 3.
TEST(EveryTemplate, DrawsTheKnotItsFamilySays) {
    const std::map<std::string, long long> determinants{
        {"T(2,2)", 2}, {"T(2,3)", 3}, {"T(2,4)", 4}, {"T(2,5)", 5}, {"T(2,7)", 7}, {"T(2,9)", 9},
        {"twist 1", 3}, {"twist 2", 5}, {"twist 3", 7}, {"twist 4", 9}, {"twist 5", 11}, {"twist 6", 13},
        {"turks 3x2", 5}, {"turks 3x3", 16}, {"turks 3x4", 45}, {"turks 3x5", 121}, {"turks 3x6", 320},
        {"turks 2x3", 3}, {"turks 2x5", 5},
        {"overhand-knot.cyp", 3}, {"figure-eight-knot.cyp", 5}, {"stevedore-knot.cyp", 9},
        {"double-overhand-knot.cyp", 7}, {"granny-knot.cyp", 9}, {"reef-knot.cyp", 9}, {"turks-head-3x4.cyp", 45},
    };
    for (const Drawn& d : everyTemplate()) {
        ASSERT_TRUE(d.knot.ok()) << d.label << ": " << d.knot.error;
        const bool closed = d.label.ends_with(" closed");
        EXPECT_EQ(cordProblems(d.knot.cells, closed), "") << d.label;
        const std::string key = closed ? d.label.substr(0, d.label.size() - 7) : d.label;
        ASSERT_TRUE(determinants.count(key)) << key;
        EXPECT_EQ(determinant(d.knot.cells), determinants.at(key)) << d.label;
    }
}

}  // namespace
