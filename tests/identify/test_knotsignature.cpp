/*
 * Checks knotSignature against known values and against the laws a signature must obey. One table
 * supplies diagrams with expected signatures, which are then mirrored, reversed and recoloured.
 * Other tests compose knots and expect the values to add, change a diagram by local moves or
 * redraw it and expect no change, and walk Regina's census for parity and size. Diagrams that are
 * to be altered are copied first, so a table entry stays as built for the next check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <link/examplelink.h>
#include <link/link.h>
#include <packet/packet.h>

#include "identify/naming/Families.h"
#include "identify/naming/KnotSignature.h"
#include "identify/naming/ReginaLink.h"

namespace zindle {
namespace {

// Appends part to an empty word times over, so repeated({1, -2}, 4) gives the eight letters 1, -2,
// 1, -2, 1, -2, 1, -2. With times at zero the word is empty.
std::vector<int> repeated(std::vector<int> part, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The expected signature belongs to this very diagram, not to the knot up to mirror image, so
// swapping in a mirrored drawing means negating the number too.
struct Known {
    const char* name;
    regina::Link link;
    int signature;
};

// Values from the tables, with the positive trefoil at -2. Where the
// table gives a knot's signature only up to its image, the image here is
// the one these diagrams draw. braidClosure's sigma_i is a negative
// crossing.
std::vector<Known> knownKnots() {
    // The two-string braids show the sign rule: seven letters of -1 are seven positive crossings
    // and give -6, while thirteen letters of 1 give +12. In the last entry sigma_2 never occurs,
    // so strings 1 and 2 stay apart from 3 and 4, and the diagram is disconnected; its value is 2
    // + 2 = 4.
    return {
        {"unknot", regina::ExampleLink::unknot(), 0},
        {"right-handed trefoil", regina::ExampleLink::trefoilRight(), -2},
        {"left-handed trefoil", regina::ExampleLink::trefoilLeft(), 2},
        {"figure-eight", regina::ExampleLink::figureEight(), 0},
        {"5_1 = T(2, 5)", braidClosure(2, {-1, -1, -1, -1, -1}), -4},
        {"5_2", regina::Link::fromDT("4 8 10 2 6"), -2},
        {"7_1 = T(2, 7)", braidClosure(2, std::vector<int>(7, -1)), -6},
        {"T(2, 13)", braidClosure(2, std::vector<int>(13, 1)), 12},
        {"8_19 = T(3, 4)", regina::ExampleLink::torus(3, 4), -6},
        {"10_124 = T(3, 5)", regina::ExampleLink::torus(3, 5), -8},
        {"T(3, 7)", regina::ExampleLink::torus(3, 7), -8},
        {"T(4, 5)", regina::ExampleLink::torus(4, 5), -8},
        {"8_18", braidClosure(3, repeated({1, -2}, 4)), 0},
        {"9_42", braidClosure(4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}), 2},
        {"10_125", braidClosure(3, {1, 1, 1, 1, 1, -2, -1, -1, -1, -2}), 2},
        {"Conway knot", regina::ExampleLink::conway(), 0},
        {"Kinoshita-Terasaka knot", regina::ExampleLink::kinoshitaTerasaka(), 0},
        {"the Gordian unknot", regina::ExampleLink::gordian(), 0},
        {"a kink of each sign", braidClosure(3, {1, -2}), 0},
        // Links as oriented.
        {"positive Hopf link", regina::ExampleLink::torus(2, 2), -1},
        {"positive Solomon's knot", regina::ExampleLink::torus(2, 4), -3},
        {"Borromean rings", regina::ExampleLink::borromean(), 0},
        {"two trefoils lying apart", braidClosure(4, {1, 1, 1, 3, 3, 3}), 4},
    };
}

TEST(KnotSignature, KnownValuesBothShadingsAndTheMirror) {
    for (const Known& k : knownKnots()) {
        EXPECT_EQ(knotSignature(k.link), k.signature) << k.name;
        EXPECT_EQ(knotSignature(k.link, true), k.signature) << k.name << ", the other shading";
        // changeAll works in place, hence the copy. Swapping over and under at each crossing gives
        // the mirror image, and so does reflecting the diagram below; both must negate the
        // signature.
        regina::Link mirror(k.link);
        mirror.changeAll();
        EXPECT_EQ(knotSignature(mirror), -k.signature) << k.name << ", crossings changed";
        regina::Link reflected(k.link);
        reflected.reflect();
        EXPECT_EQ(knotSignature(reflected), -k.signature) << k.name << ", reflected";
        // Reversing a knot turns both strands at each crossing, so the crossing signs stay and the
        // value must too.
        if (k.link.countComponents() == 1) {
            regina::Link reversed(k.link);
            reversed.reverse();
            EXPECT_EQ(knotSignature(reversed), k.signature) << k.name << ", reversed";
        }
    }
}

TEST(KnotSignature, AddsOverASum) {
    const regina::Link trefoil = regina::ExampleLink::trefoilRight();
    const regina::Link nineFortyTwo = braidClosure(4, {-2, -3, -3, 1, -2, 3, 3, 1, 3});
    struct Case {
        const char* name;
        // Needs at least one entry, because the loop below starts its sum from parts[0].
        std::vector<regina::Link> parts;
        int signature;
    };
    regina::Link left = regina::ExampleLink::trefoilLeft();
    regina::Link mirror42(nineFortyTwo);
    mirror42.changeAll();
    // Each expected value is the sum of the parts' own: the last is -2 - 2 + 0 - 6 = -10. The 9_42
    // drawing counts 2 and its mirror -2, so the trefoil's handedness decides between cancelling
    // and adding up.
    const Case cases[] = {
        {"granny", {trefoil, trefoil}, -4},
        {"reef", {trefoil, left}, 0},
        {"9_42 # 3_1", {nineFortyTwo, trefoil}, 0},
        {"9_42 # 3_1*", {nineFortyTwo, left}, 4},
        {"9_42* # 3_1", {mirror42, trefoil}, -4},
        {"3_1 # 3_1 # 4_1 # T(3, 4)",
         {trefoil, trefoil, regina::ExampleLink::figureEight(), regina::ExampleLink::torus(3, 4)},
         -10},
    };
    for (const Case& c : cases) {
        regina::Link sum(c.parts[0]);
        for (std::size_t i = 1; i < c.parts.size(); ++i) sum.composeWith(c.parts[i]);
        EXPECT_EQ(knotSignature(sum), c.signature) << c.name;
        EXPECT_EQ(knotSignature(sum, true), c.signature) << c.name;
    }
    // A sum drawn as one braid: 9_42's strings and a (left-handed) trefoil's
    // twists beside them.
    EXPECT_EQ(knotSignature(braidClosure(5, {-2, -3, -3, 1, -2, 3, 3, 1, 3, 4, 4, 4})), 4);
    // The first nine letters are negated, which mirrors 9_42 to -2, while the three letters of 4
    // still give +2, so the total is 0.
    EXPECT_EQ(knotSignature(braidClosure(5, {2, 3, 3, -1, 2, -3, -3, -1, -3, 4, 4, 4})), 0);
}

// Every first, second and third Reidemeister move Regina can make on a
// few diagrams, one at a time, and a braid redrawn.
TEST(KnotSignature, SameUnderReidemeisterMovesAndRedrawing) {
    const Known knots[] = {
        {"right-handed trefoil", regina::ExampleLink::trefoilRight(), -2},
        {"9_42", braidClosure(4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}), 2},
        {"8_19", braidClosure(3, {-1, -2, -1, -2, -1, -2, -1, -2}), -6},
        {"Whitehead link", regina::ExampleLink::whitehead(), 1},
    };
    for (const Known& k : knots) {
        int moves = 0;
        for (std::size_t c = 0; c < k.link.size(); ++c)
            for (int strand : {0, 1}) {
                // This refers to a crossing of k.link. Each move is made on a fresh copy with
                // crossings of its own, so translate must find the matching strand there first.
                const regina::StrandRef arc(k.link.crossing(c), strand);
                for (int side : {0, 1})
                    for (int sign : {-1, 1}) {
                        regina::Link moved(k.link);
                        // A kink can be added on either side of an arc with either sign, so a
                        // refusal here is a failure, unlike the second and third moves, which only
                        // some places allow.
                        ASSERT_TRUE(moved.r1(moved.translate(arc), side, sign));
                        EXPECT_EQ(knotSignature(moved), k.signature) << k.name << ": a kink at " << c;
                        ++moves;
                    }
                for (std::size_t d = 0; d < k.link.size(); ++d)
                    for (int other : {0, 1})
                        for (int upperSide : {0, 1})
                            for (int lowerSide : {0, 1}) {
                                const regina::StrandRef lower(k.link.crossing(d), other);
                                regina::Link moved(k.link);
                                if (!moved.r2(moved.translate(arc), upperSide, moved.translate(lower), lowerSide))
                                    continue;
                                EXPECT_EQ(knotSignature(moved), k.signature) << k.name << ": a second move";
                                ++moves;
                            }
            }
        // Kinks alone account for 2 strands x 2 sides x 2 signs = 8 moves per crossing, so a
        // larger count proves that at least one second move was made as well.
        EXPECT_GT(moves, int(8 * k.link.size())) << k.name;
        int thirds = 0;
        for (std::size_t c = 0; c < k.link.size(); ++c)
            for (int side : {0, 1}) {
                regina::Link moved(k.link);
                if (!moved.r3(moved.crossing(c), side)) continue;
                EXPECT_EQ(knotSignature(moved), k.signature) << k.name << ": a third move";
                ++thirds;
            }
        // Without this, a diagram offering no third move would pass the loop unchecked. Among the
        // four diagrams, the crossing count of 8 picks out the 8_19 braid.
        if (k.link.size() == 8) EXPECT_GT(thirds, 0) << k.name;  // sigma_1 sigma_2 sigma_1 in 8_19's braid
    }
    struct Drawing {
        const char* change;
        int strands;
        std::vector<int> word;
    };
    // Conjugating carries the leading -2 to the end. Stabilising adds a fifth string joined by a
    // single sigma_4 of either sign. The last word raises each index by one, and its final -1 ties
    // in the string freed at the front.
    const Drawing drawings[] = {
        {"as first drawn", 4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}},
        {"conjugated", 4, {-3, -3, 1, -2, 3, 3, 1, 3, -2}},
        {"stabilised", 5, {-2, -3, -3, 1, -2, 3, 3, 1, 3, 4}},
        {"stabilised the other way", 5, {-2, -3, -3, 1, -2, 3, 3, 1, 3, -4}},
        {"a crossing and its inverse", 4, {-2, -3, -3, 1, 2, -2, -2, 3, 3, 1, 3}},
        {"on strings shifted over", 5, {-3, -4, -4, 2, -3, 4, 4, 2, 4, -1}},
    };
    for (const Drawing& d : drawings) {
        regina::Link link = braidClosure(d.strands, d.word);
        EXPECT_EQ(knotSignature(link), 2) << d.change;
        simplifyLink(link);
        EXPECT_EQ(knotSignature(link), 2) << d.change << ", simplified";
    }
}

// Over Regina's whole census the two shadings agree, and the values are
// even and no larger than the crossings allow. The index's test holds them
// against each knot's chirality and determinant.
TEST(KnotSignature, BothShadingsAgreeOverTheCensus) {
    const char* path = "/usr/share/regina-normal/examples/knot-census.rga";
    auto root = regina::open(path);
    ASSERT_TRUE(root) << path;
    std::size_t knots = 0;
    std::map<int, int> largest;  // the largest |signature| at each crossing number
    for (auto& p : *root) {
        // The walk also meets packets that hold no link, such as containers; the cast yields null
        // for those and they are skipped.
        auto link = std::dynamic_pointer_cast<regina::PacketOf<regina::Link>>(p.shared_from_this());
        if (!link) continue;
        ++knots;
        const int signature = knotSignature(*link);
        ASSERT_EQ(knotSignature(*link, true), signature) << p.label();
        // A knot's signature comes from a symmetric form of even rank with non-zero determinant,
        // so it is even. A negative odd value leaves -1 here and still fails.
        ASSERT_EQ(signature % 2, 0) << p.label();
        // A crossing number met for the first time starts at 0, and the reference lets the next
        // line raise the stored maximum.
        int& most = largest[int(link->size())];
        most = std::max(most, std::abs(signature));
    }
    // Guards the loop above, which would pass with nothing checked if the file opened but gave no
    // links.
    EXPECT_EQ(knots, 59937u);
    // T(2, n) reaches n - 1, and nothing more.
    for (const auto& [crossings, most] : largest) EXPECT_LE(most, crossings - 1) << crossings;
    // The trefoil and T(2, 13) attain the bound, so these two show that it is reached and not
    // merely respected.
    EXPECT_EQ(largest[3], 2);
    EXPECT_EQ(largest[13], 12);
}

}  // namespace
}  // namespace zindle
