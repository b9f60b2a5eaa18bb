#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BraidLayout.h"
#include "diagram/Grid.h"
#include "diagram/Selection.h"
#include "diagram/Tiles.h"
#include "diagram/Transform.h"
#include "identify/naming/KnotNamer.h"
#include "identify/naming/Complement.h"
#include "identify/naming/Families.h"
#include "identify/naming/ReginaLink.h"

#include <link/examplelink.h>
#include <utilities/randutils.h>
#include <snappea/snappeatriangulation.h>
#include <triangulation/detail/isosig-impl.h>
#include <triangulation/example3.h>
#include <triangulation/isosigtype.h>

namespace zindle {
namespace {

using test::emptygrid;

const CensusIndex& census() {
    std::string error;
    const CensusIndex& index = sharedCensus(&error);
    EXPECT_FALSE(index.empty()) << error;
    return index;
}

Identification identifyBraid(int strands, const std::vector<int>& word, bool open, int shift = 0) {
    auto cells = emptygrid();
    test::layBraid(*cells, strands, word, open, shift);
    return identify(*cells, census());
}

std::vector<int> repeated(std::vector<int> part, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(KnotNamer, ConstructionsComeOutWithTheirNames) {
    struct Case {
        int strands;
        std::vector<int> word;
        const char* knot;
        const char* classical;
        const char* common;
    };
    const Case cases[] = {
        {2, {1, 1, 1}, "3a_1", "3_1", "trefoil"},
        {2, {1, 1, 1, 1, 1}, "5a_2", "5_1", "cinquefoil"},
        {3, repeated({1, -2}, 2), "4a_1", "4_1", "figure-eight; 3-lead 2-bight Turk's head"},
        {3, repeated({1, -2}, 4), "8a_12", "8_18", "3-lead 4-bight Turk's head"},
        {3, repeated({1, -2}, 5), "10a_121", "10_123", "3-lead 5-bight Turk's head"},
        {3, {1, 1, 1, 2}, "3a_1", "3_1", "trefoil"},  // a trefoil laid out another way
        {2, {1}, "0_1", "", ""},
    };
    for (const Case& t : cases)
        for (bool open : {false, true}) {
            Identification id = identifyBraid(t.strands, t.word, open);
            ASSERT_EQ(id.cords.size(), 1u) << t.knot;
            const CordIdentity& cord = id.cords[0];
            EXPECT_EQ(cord.kind, open ? PathKind::EndsJoined : PathKind::ClosedLoop);
            EXPECT_EQ(cord.knot.value_or("(none)"), t.knot) << t.classical << (open ? " open" : " closed");
            EXPECT_EQ(cord.classical, t.classical);
            EXPECT_EQ(cord.commonName, t.common);
            EXPECT_EQ(cord.crossings, int(t.word.size()));
        }
}

TEST(KnotNamer, HandednessAndAmphichirality) {
    const CordIdentity right = identifyBraid(2, {1, 1, 1}, true).cords[0];
    const CordIdentity left = identifyBraid(2, {-1, -1, -1}, true).cords[0];
    EXPECT_EQ(right.knot, left.knot);
    EXPECT_NE(right.chirality, left.chirality);
    // Every crossing of sigma_1 as laid is right-handed: the vertical strand, over, runs down as the
    // horizontal one runs right.
    EXPECT_EQ(right.chirality, "right-handed");
    EXPECT_EQ(left.chirality, "left-handed");
    EXPECT_NE(right.jones, left.jones);
    EXPECT_EQ(right.determinant, 3);
    EXPECT_EQ(right.alexander, left.alexander);
    EXPECT_EQ(identifyBraid(3, {1, -2, 1, -2}, false).cords[0].chirality, "amphichiral");
}

std::vector<int> mirrorWord(std::vector<int> word) {
    for (int& g : word) g = -g;
    return word;
}

// 9_42 and 10_125 have the HOMFLY-PT polynomial of their mirror images, yet
// differ from them; the complement tells them apart, and tells the
// amphichiral knots beside them.
TEST(KnotNamer, ComplementTellsMirrorImagesThePolynomialCannot) {
    struct Case {
        const char* knot;
        int strands;
        std::vector<int> word;
        bool amphichiral;
    };
    const Case cases[] = {
        {"9n_4", 4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}, false},  // 9_42
        {"10n_15", 3, {1, 1, 1, 1, 1, -2, -1, -1, -1, -2}, false},  // 10_125
        {"4a_1", 3, {1, -2, 1, -2}, true},
        {"6a_1", 3, {1, 1, -2, 1, -2, -2}, true},  // 6_3
    };
    for (const Case& c : cases) {
        const CordIdentity drawn = identifyBraid(c.strands, c.word, true).cords[0];
        const CordIdentity mirror = identifyBraid(c.strands, mirrorWord(c.word), true).cords[0];
        for (const CordIdentity* id : {&drawn, &mirror}) {
            EXPECT_EQ(id->knot.value_or("(none)"), c.knot);
            EXPECT_EQ(id->namedBy, NamedBy::Complement) << c.knot;
            EXPECT_TRUE(id->candidates.empty()) << c.knot;
            EXPECT_FALSE(id->complement.empty()) << c.knot;
            ASSERT_EQ(id->parts.size(), 1u);
        }
        EXPECT_EQ(drawn.homfly, mirror.homfly) << c.knot;
        if (c.amphichiral) {
            EXPECT_EQ(drawn.chirality, "amphichiral") << c.knot;
            EXPECT_EQ(mirror.chirality, "amphichiral") << c.knot;
        } else {
            EXPECT_EQ(std::set<std::string>({drawn.chirality, mirror.chirality}),
                      std::set<std::string>({"as drawn", "mirror image"}))
                << c.knot;
        }
    }
}

// A knot whose polynomial could not tell it from its mirror image keeps one
// name and one image however its braid is redrawn.
TEST(KnotNamer, OneNameWhateverTheDrawing) {
    struct Case {
        const char* change;
        int strands;
        std::vector<int> word;
        bool open;
    };
    const Case cases[] = {
        {"as first drawn", 4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}, true},
        {"closed", 4, {-2, -3, -3, 1, -2, 3, 3, 1, 3}, false},
        {"conjugated", 4, {-3, -3, 1, -2, 3, 3, 1, 3, -2}, true},
        {"conjugated again", 4, {3, -2, -3, -3, 1, -2, 3, 3, 1}, true},
        {"stabilised", 5, {-2, -3, -3, 1, -2, 3, 3, 1, 3, 4}, true},
        {"stabilised the other way", 5, {-2, -3, -3, 1, -2, 3, 3, 1, 3, -4}, false},
        {"a second move, a crossing and its inverse", 4, {-2, -3, -3, 1, 2, -2, -2, 3, 3, 1, 3}, true},
        {"on strings shifted over", 5, {-3, -4, -4, 2, -3, 4, 4, 2, 4, -1}, true},
    };
    const CordIdentity first = identifyBraid(cases[0].strands, cases[0].word, cases[0].open).cords[0];
    ASSERT_EQ(first.knot.value_or("(none)"), "9n_4");
    for (const Case& c : cases) {
        const CordIdentity id = identifyBraid(c.strands, c.word, c.open).cords[0];
        EXPECT_EQ(id.knot, first.knot) << c.change;
        EXPECT_EQ(id.chirality, first.chirality) << c.change;
        EXPECT_EQ(id.complement, first.complement) << c.change;
        EXPECT_TRUE(id.candidates.empty()) << c.change;
    }
}

TEST(KnotNamer, SumsNamedByTheirPartsWithMirrorsMarked) {
    struct Case {
        int strands;
        std::vector<int> word;
        const char* knot;
        const char* common;
        const char* chirality;  // empty: chiral, either image
    };
    // The census's trefoil and 5_1 are right-handed, as sigma_1 is.
    const Case cases[] = {
        {3, {1, 1, 1, 2, 2, 2}, "3a_1 # 3a_1", "granny knot", "right-handed"},
        {3, {-1, -1, -1, -2, -2, -2}, "3a_1* # 3a_1*", "granny knot", "left-handed"},
        {3, {1, 1, 1, -2, -2, -2}, "3a_1 # 3a_1*", "reef knot (square knot)", "amphichiral"},
        {3, {1, 1, 1, 2, 2, 2, 2, 2}, "3a_1 # 5a_2", "", "right-handed"},
        {3, {-1, -1, -1, 2, 2, 2, 2, 2}, "3a_1* # 5a_2", "", ""},
        {5, {1, 1, 1, 2, 2, 2, 3, -4, 3, -4}, "3a_1 # 3a_1 # 4a_1", "", ""},
        {5, {1, 1, 1, -2, -2, -2, 3, -4, 3, -4}, "3a_1 # 3a_1* # 4a_1", "", "amphichiral"},
        {4, {1, -2, 1, -2, 3, 3, 3}, "3a_1 # 4a_1", "", ""},
    };
    for (const Case& c : cases) {
        const CordIdentity id = identifyBraid(c.strands, c.word, true).cords[0];
        EXPECT_EQ(id.knot.value_or("(none)"), c.knot);
        EXPECT_EQ(id.commonName, c.common) << c.knot;
        EXPECT_TRUE(id.candidates.empty()) << c.knot;
        if (*c.chirality) {
            EXPECT_EQ(id.chirality, c.chirality) << c.knot;
        } else {
            EXPECT_TRUE(id.chirality == "as drawn" || id.chirality == "mirror image") << c.knot << ": " << id.chirality;
            const CordIdentity image = identifyBraid(c.strands, mirrorWord(c.word), true).cords[0];
            EXPECT_NE(image.knot, id.knot) << c.knot;
            EXPECT_NE(image.chirality, id.chirality) << c.knot;
        }
    }
}

std::vector<int> shifted(std::vector<int> word, int by) {
    for (int& g : word) g += g > 0 ? by : -by;
    return word;
}

std::vector<int> joined(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A part whose polynomial is its mirror image's has its image told by the
// diagram's parts' complements, or else by the signature, which adds over a
// sum, where only one choice of images fits.
TEST(KnotNamer, ImageOfAPartInASum) {
    const std::vector<int> nineFortyTwo{-2, -3, -3, 1, -2, 3, 3, 1, 3};
    const std::vector<int> tenFortyEight{1, -2, -2, -2, 1, 1, 1, 1, -2, -2};  // 10a_79: signature 0
    // The marks agree with what the complement says of each drawn alone.
    EXPECT_EQ(identifyBraid(4, nineFortyTwo, true).cords[0].chirality, "as drawn");
    EXPECT_EQ(identifyBraid(4, mirrorWord(nineFortyTwo), true).cords[0].chirality, "mirror image");
    const CordIdentity tenAlone = identifyBraid(3, tenFortyEight, true).cords[0];
    ASSERT_EQ(tenAlone.knot.value_or("(none)"), "10a_79");
    ASSERT_NE(tenAlone.chirality, "amphichiral");
    const bool tenMirrored = tenAlone.chirality == "mirror image";
    const std::string ten = tenMirrored ? "10a_79*" : "10a_79", tenImage = tenMirrored ? "10a_79" : "10a_79*";
    struct Case {
        const char* drawn;
        int strands;
        std::vector<int> word;
        std::string knot;
        const char* chirality;
    };
    const Case cases[] = {
        {"9_42 # 3_1", 5, joined(nineFortyTwo, {4, 4, 4}), "3a_1 # 9n_4", "as drawn"},
        {"9_42* # 3_1", 5, joined(mirrorWord(nineFortyTwo), {4, 4, 4}), "3a_1 # 9n_4*", "as drawn"},
        {"9_42 # 3_1*", 5, joined(nineFortyTwo, {-4, -4, -4}), "3a_1* # 9n_4", "mirror image"},
        {"9_42* # 3_1*", 5, joined(mirrorWord(nineFortyTwo), {-4, -4, -4}), "3a_1* # 9n_4*", "mirror image"},
        {"9_42 # 9_42", 7, joined(nineFortyTwo, shifted(nineFortyTwo, 3)), "9n_4 # 9n_4", "as drawn"},
        {"9_42 # 9_42*", 7, joined(nineFortyTwo, shifted(mirrorWord(nineFortyTwo), 3)), "9n_4 # 9n_4*", "amphichiral"},
    };
    for (const Case& c : cases) {
        const CordIdentity id = identifyBraid(c.strands, c.word, true).cords[0];
        EXPECT_EQ(id.knot.value_or("(none)"), c.knot) << c.drawn;
        EXPECT_EQ(id.chirality, c.chirality) << c.drawn;
        EXPECT_TRUE(id.candidates.empty()) << c.drawn;
        EXPECT_EQ(id.namedBy, NamedBy::Polynomials) << c.drawn;
    }
    // Signature 0, so only the parts' complements tell; each image of
    // 10a_79 in the sum is marked as it is drawn alone.
    const CordIdentity sum = identifyBraid(4, joined(tenFortyEight, {3, 3, 3}), true).cords[0];
    const CordIdentity mirrorSum = identifyBraid(4, joined(mirrorWord(tenFortyEight), {3, 3, 3}), true).cords[0];
    EXPECT_EQ(sum.knot.value_or("(none)"), "3a_1 # " + ten);
    EXPECT_EQ(mirrorSum.knot.value_or("(none)"), "3a_1 # " + tenImage);
    for (const CordIdentity* id : {&sum, &mirrorSum})
        EXPECT_TRUE(id->chirality == "as drawn" || id->chirality == "mirror image") << id->chirality;
}

// Sums of more parts than the polynomial's factors are searched for are
// named where the diagram shows the parts.
TEST(KnotNamer, SumsOfManyPartsFromTheDiagram) {
    const std::vector<int> nineFortyTwo{-2, -3, -3, 1, -2, 3, 3, 1, 3};
    const std::vector<int> figureEights{6, -7, 6, -7, 8, -9, 8, -9};
    struct Case {
        const char* drawn;
        int strands;
        std::vector<int> word;
        const char* knot;
        const char* chirality;
    };
    const Case cases[] = {
        {"9_42 # 3_1 # 3_1* # 4_1 # 4_1", 10, joined(joined(nineFortyTwo, {4, 4, 4, -5, -5, -5}), figureEights),
         "3a_1 # 3a_1* # 4a_1 # 4a_1 # 9n_4", "as drawn"},
        {"4_1 # 3_1 # 3_1* # 4_1 # 4_1", 9, joined({1, -2, 1, -2, 3, 3, 3, -4, -4, -4}, shifted(figureEights, -1)),
         "3a_1 # 3a_1* # 4a_1 # 4a_1 # 4a_1", "amphichiral"},
    };
    for (const Case& c : cases) {
        const CordIdentity id = identifyBraid(c.strands, c.word, true).cords[0];
        EXPECT_EQ(id.knot.value_or("(none)"), c.knot) << c.drawn;
        EXPECT_EQ(id.chirality, c.chirality) << c.drawn;
        EXPECT_EQ(id.parts.size(), 5u) << c.drawn;
    }
}

// A knot the index does not name, its polynomial its mirror's: the
// signature, where not 0, shows it chiral. The 3-lead 8-bight Turk's head
// is beyond the census, so a sum with it has no name.
TEST(KnotNamer, SignatureShowsAnUnnamedKnotChiral) {
    const std::vector<int> nineFortyTwo{-2, -3, -3, 1, -2, 3, 3, 1, 3};
    const std::vector<int> turksHead = repeated({1, -2}, 8);
    struct Case {
        const char* drawn;
        int strands;
        std::vector<int> word;
        const char* chirality;
    };
    const Case cases[] = {
        {"9_42 # 3-lead 8-bight Turk's head", 6, joined(nineFortyTwo, shifted(turksHead, 3)), "chiral"},
        {"4_1 # 3-lead 8-bight Turk's head", 5, joined({1, -2, 1, -2}, shifted(turksHead, 2)), "not decided"},
    };
    for (const Case& c : cases) {
        const CordIdentity id = identifyBraid(c.strands, c.word, true).cords[0];
        EXPECT_FALSE(id.knot) << c.drawn << ": " << id.knot.value_or("");
        EXPECT_EQ(id.note, "not in the census of prime knots") << c.drawn;
        EXPECT_EQ(id.chirality, c.chirality) << c.drawn;
    }
}

// Jones polynomials of knots in whole powers of t; a link of two cords
// needs the half powers.
TEST(KnotNamer, JonesInPowersOfT) {
    const CordIdentity right = identifyBraid(2, {1, 1, 1}, true).cords[0];
    EXPECT_EQ(right.jones.find("\u221A"), std::string::npos) << right.jones;
    EXPECT_TRUE(right.jones == "-t^-4 + t^-3 + t^-1" || right.jones == "-t^4 + t^3 + t") << right.jones;
    const Identification hopf = identifyBraid(2, {1, 1}, false);
    EXPECT_NE(hopf.link.jones.find("\u221A"), std::string::npos) << hopf.link.jones;
}

TEST(KnotNamer, SameKnotDrawnDifferentlyAndSwapHand) {
    auto cells = emptygrid();
    test::layBraid(*cells, 3, {1, 1, 1, 2}, true);
    const CordIdentity first = identify(*cells, census()).cords[0];
    nudgeRight(*cells);
    nudgeDown(*cells);
    const CordIdentity nudged = identify(*cells, census()).cords[0];
    EXPECT_EQ(nudged.knot, first.knot);
    EXPECT_EQ(nudged.chirality, first.chirality);
    swapHand(*cells);
    const CordIdentity swapped = identify(*cells, census()).cords[0];
    EXPECT_EQ(swapped.knot, first.knot);
    EXPECT_NE(swapped.chirality, first.chirality);
}

// A selection mirrored is the mirror image; turned, the same knot.
TEST(KnotNamer, MirroredSelectionIsTheMirrorImage) {
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1}, true);
    const CordIdentity first = identify(*cells, census()).cords[0];
    ASSERT_EQ(first.knot, "3a_1");
    const CellRect all{0, 0, kColumns, kRows};
    for (BlockTransform transform : {BlockTransform::MirrorLeftRight, BlockTransform::MirrorTopBottom}) {
        auto mirrored = std::make_unique<CellArray>(*cells);
        transformCells(*mirrored, all, transform);
        const CordIdentity image = identify(*mirrored, census()).cords[0];
        EXPECT_EQ(image.knot, first.knot);
        EXPECT_NE(image.chirality, first.chirality);
    }
    auto turned = std::make_unique<CellArray>(*cells);
    transformCells(*turned, all, BlockTransform::RotateClockwise);
    EXPECT_EQ(identify(*turned, census()).cords[0].chirality, first.chirality);
}

// Cut on the outer loop's left side instead of its top, the working end
// (the rightmost, then lowest end) starts the cord the other way round.
TEST(KnotNamer, WorkingEndAtTheOtherEndGivesTheSameName) {
    const CordIdentity top = identifyBraid(2, {1, 1, 1, 1, 1}, true).cords[0];
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1, 1, 1}, false);
    // Two strings: the outer loop's left column is 2, its verticals rows 3 and 4.
    ASSERT_EQ(cells->at(2, 3, 0), kVertical);
    ASSERT_EQ(cells->at(2, 4, 0), kVertical);
    cells->at(2, 3, 0) = kTopEnd;
    cells->at(2, 4, 0) = kBottomEnd;
    const Identification side = identify(*cells, census());
    ASSERT_EQ(side.cords.size(), 1u);
    EXPECT_EQ(side.cords[0].kind, PathKind::EndsJoined);
    EXPECT_EQ(side.cords[0].knot, top.knot);
    EXPECT_EQ(side.cords[0].chirality, top.chirality);
    EXPECT_EQ(side.cords[0].jones, top.jones);
    EXPECT_EQ(side.tying[0].pathCells, identifyBraid(2, {1, 1, 1, 1, 1}, true).tying[0].pathCells);
}

TEST(KnotNamer, TwoCordsGiveTheirLinkingNumber) {
    for (int twists : {2, 4}) {
        Identification id = identifyBraid(2, std::vector<int>(twists, 1), false);
        ASSERT_EQ(id.cords.size(), 2u);
        EXPECT_EQ(id.cords[0].knot.value_or(""), "0_1");
        EXPECT_EQ(id.link.components, 2);
        ASSERT_EQ(id.link.linkingNumbers.size(), 1u);
        EXPECT_EQ(std::abs(id.link.linkingNumbers[0].value), twists / 2);
        EXPECT_FALSE(id.link.split);
        EXPECT_FALSE(id.link.jones.empty());
    }
}

// A link is named as a link, by its complement where it is hyperbolic,
// by the polynomials where not; a link's name never comes from its cords.
TEST(KnotNamer, LinksAreNamedAsLinks) {
    struct Case {
        int strands;
        std::vector<int> word;
        const char* name;
        const char* common;  // the first of its common names
        const char* chirality;
        NamedBy by;
        const char* line;  // what linkLine() says
    };
    const Case cases[] = {
        {2, {1, 1}, "T(2, 2)", "Hopf link", "amphichiral", NamedBy::Polynomials,
         "Hopf link, 2-lead 2-bight Turk's head, T(2, 2)"},
        {2, {1, 1, 1, 1}, "T(2, 4)", "Solomon's knot", "right-handed", NamedBy::Polynomials,
         "Solomon's knot, 2-lead 4-bight Turk's head, T(2, 4), right-handed"},
        {2, {-1, -1, -1, -1}, "T(2, 4)", "Solomon's knot", "left-handed", NamedBy::Polynomials,
         "Solomon's knot, 2-lead 4-bight Turk's head, T(2, 4), left-handed"},
        {2, std::vector<int>(8, 1), "T(2, 8)", "2-lead 8-bight Turk's head", "right-handed", NamedBy::Polynomials,
         "2-lead 8-bight Turk's head, T(2, 8), right-handed"},
        {3, {1, 1, -2, 1, -2}, "L5a1", "Whitehead link", nullptr, NamedBy::Complement,
         "the rings hold together though their linking number is 0"},
        {3, repeated({1, -2}, 3), "L6a4", "Borromean rings", "amphichiral", NamedBy::Complement,
         "Borromean rings, 3-lead 3-bight Turk's head, L6a4: the rings hold together though no two are linked"},
    };
    for (const Case& c : cases)
        for (bool open : {false, true}) {
            const Identification id = identifyBraid(c.strands, c.word, open);
            const LinkIdentity& link = id.link;
            EXPECT_EQ(link.name, c.name) << c.name;
            EXPECT_EQ(link.commonName.substr(0, link.commonName.find(';')), c.common) << c.name;
            EXPECT_EQ(link.namedBy, c.by) << c.name;
            if (c.chirality) EXPECT_EQ(link.chirality, c.chirality) << c.name;
            EXPECT_EQ(link.holdsTogether, true) << c.name;
            EXPECT_NE(linkLine(id).find(c.line), std::string::npos) << linkLine(id);
            EXPECT_EQ(linkLine(id).find("0_1"), std::string::npos) << linkLine(id);
        }
    // The index's Whitehead link is Regina's.
    const auto whitehead = complementOf(regina::ExampleLink::whitehead());
    ASSERT_TRUE(whitehead);
    const auto found = census().links(2, {0}, whitehead->signature, whitehead->orientation, {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first->commonName, "Whitehead link");
}

// Links no construction names: by their cords, their linking numbers and
// whether they hold together.
// The pruned search for the least signature gives Regina's own signature
// and isomorphism: on canonical triangulations of complements (symmetric
// ones with many equal starts among them), on others with boundary, and
// past 63 tetrahedra, where the signature's numbers take two characters.
TEST(Complement, LeastIsoSigIsReginas) {
    std::vector<regina::Triangulation<3>> cases;
    // Regina's move reads the skeleton's flags, which are unset until the
    // skeleton is worked out.
    auto add = [&cases](regina::Triangulation<3> t) {
        t.countVertices();
        cases.push_back(std::move(t));
    };
    for (const regina::Link& link :
         {regina::ExampleLink::figureEight(), regina::ExampleLink::whitehead(), regina::ExampleLink::borromean(),
          braidClosure(3, {1, -2, 1, -2, 1, -2, 1, -2}),
          braidClosure(3, {1, 1, 1, -2, -2, 1, -2, 1, 1, -2, 1, -2, -2, -2}),
          braidClosure(4, {1, -2, 3, 1, -2, 3, -2, 1, 3, -2, 1, -2, 3, -2})}) {
        const regina::SnapPeaTriangulation snap(link);
        add(regina::Triangulation<3>(snap));
        add(snap.canonise());
    }
    add(regina::Example<3>::lst(3, 4));
    add(regina::Example<3>::ball());
    regina::Triangulation<3> subdivided = regina::Example<3>::whitehead();
    subdivided.subdivide();
    subdivided.countVertices();
    add(std::move(subdivided));
    ASSERT_GE(cases.back().size(), 63u);
    for (const regina::Triangulation<3>& t : cases) {
        ASSERT_TRUE(t.isConnected());
        const auto [signature, iso] = t.isoSigDetail<regina::IsoSigEdgeDegrees<3>>();
        const auto [least, found] = leastIsoSig(t);
        EXPECT_EQ(least, signature);
        ASSERT_EQ(found.size(), iso.size());
        for (std::size_t i = 0; i < iso.size(); ++i) {
            EXPECT_EQ(found.simpImage(i), iso.simpImage(i)) << signature << ", tetrahedron " << i;
            EXPECT_EQ(found.facetPerm(i), iso.facetPerm(i)) << signature << ", tetrahedron " << i;
        }
    }
}

// Which image was drawn, told without rebuilding the triangulation from its
// signature, is what comparing with the rebuilt one tells.
TEST(Complement, OrientationAsTheRebuiltTriangulationGivesIt) {
    for (regina::Link link : {regina::ExampleLink::figureEight(), regina::ExampleLink::whitehead(),
                              braidClosure(3, {1, 1, 1, -2, 1, 1, -2, -2, 1, -2}),
                              braidClosure(4, {1, -2, 3, 1, -2, 3, -2, 1, 3, -2, 1, -2, 3, -2})})
        for (int image = 0; image < 2; ++image) {
            if (image) link.changeAll();
            // Made in place: Regina's move reads flags a fresh
            // triangulation leaves unset.
            const regina::Triangulation<3> canonical = [&link] {
                std::lock_guard lock(snapPeaRandomLock());
                reseedSnapPea();
                return regina::SnapPeaTriangulation(link).canonise();
            }();
            const auto [signature, iso] = canonical.isoSigDetail<regina::IsoSigEdgeDegrees<3>>();
            const auto rebuilt = regina::Triangulation<3>::fromIsoSig(signature);
            const int expected = iso.facetPerm(0).sign() * canonical.tetrahedron(0)->orientation() *
                                 rebuilt.tetrahedron(iso.simpImage(0))->orientation();
            const auto complement = complementOf(link);
            ASSERT_TRUE(complement);
            EXPECT_EQ(complement->signature, signature);
            EXPECT_EQ(complement->orientation, expected) << signature;
        }
}

// SnapPea retriangulates this knot's complement at random, drawing from
// the C library's generator as well as Regina's: the same every time.
TEST(Complement, SameSignatureEveryTime) {
    const regina::Link knot = regina::Link::fromKnotSig("oabcdefghijbgfekldcmnhajmlknivvvvf-ZZma");  // 14ah_16464
    const auto first = complementOf(knot);
    ASSERT_TRUE(first);
    for (int i = 0; i < 6; ++i) {
        std::rand();
        EXPECT_EQ(complementOf(knot)->signature, first->signature) << i;
    }
}

// The Jones polynomial taken from the HOMFLY-PT polynomial is Regina's own,
// over closed braids of every kind of knot up to 16 crossings.
TEST(KnotNamer, JonesFromTheHomflyPolynomialIsReginas) {
    std::mt19937 random(26);
    int knots = 0;
    for (int i = 0; i < 200; ++i) {
        const int strands = 2 + int(random() % 3);
        std::vector<int> word(1 + random() % 16);
        for (int& g : word) g = (1 + int(random() % unsigned(strands - 1))) * (random() % 2 ? 1 : -1);
        const regina::Link link = braidClosure(strands, word);
        if (link.countComponents() != 1) continue;
        ++knots;
        EXPECT_EQ(jonesOf(homflyTerms(link.homflyAZ())), link.jones()) << link.brief();
    }
    EXPECT_GT(knots, 40);
}

// The bound below which no tree decomposition goes holds for Regina's, and
// is reached by the small knots it lets the namer stop at.
TEST(KnotNamer, TreeWidthBoundHoldsForRegina) {
    std::mt19937 random(29);
    for (int i = 0; i < 200; ++i) {
        const int strands = 2 + int(random() % 4);
        std::vector<int> word(1 + random() % 30);
        for (int& g : word) g = (1 + int(random() % unsigned(strands - 1))) * (random() % 2 ? 1 : -1);
        const regina::Link link = braidClosure(strands, word);
        EXPECT_LE(treeWidthAtLeast(link), treeWidth(link)) << link.brief();
    }
    EXPECT_EQ(treeWidthAtLeast(regina::ExampleLink::trefoil()), 2);
    EXPECT_EQ(treeWidthAtLeast(regina::ExampleLink::figureEight()), 3);
}

TEST(KnotNamer, OtherLinksByTheirCords) {
    const Identification apart = identifyBraid(3, {1, 1, 1}, false);
    EXPECT_EQ(apart.link.name, "a link of 2 cords");
    EXPECT_EQ(apart.link.namedBy, NamedBy::Nothing);
    EXPECT_EQ(apart.link.holdsTogether, false);
    EXPECT_EQ(linkLine(apart), "a link of 2 cords (3_1 and 0_1); linking number 0; the cords come apart");

    const Identification linked = identifyBraid(3, {1, 1, 1, 2, 2}, false);
    EXPECT_EQ(linked.link.name, "a link of 2 cords");
    EXPECT_EQ(linked.link.holdsTogether, true);  // by its linking number
    const std::string line = linkLine(linked);
    EXPECT_TRUE(line == "a link of 2 cords (3_1 and 0_1); linking number 1; the cords hold together" ||
                line == "a link of 2 cords (3_1 and 0_1); linking number -1; the cords hold together")
        << line;

    // One cord is a knot, not a link.
    const Identification knot = identifyBraid(2, {1, 1, 1}, false);
    EXPECT_TRUE(knot.link.name.empty());
    EXPECT_TRUE(linkLine(knot).empty());
}

// Reversing one component leaves the polynomial the links are compared by
// alone, where the Jones polynomial itself changes.
TEST(KnotNamer, UnorientedJonesIgnoresTheCordsDirections) {
    // T(2, 4) as two strands: a over at crossings 1 and 3, b at 2 and 4.
    const std::vector<int> signs{1, 1, 1, 1};
    const std::vector<std::vector<int>> parallel{{1, -2, 3, -4}, {-1, 2, -3, 4}};
    const std::vector<std::vector<int>> reversed{{1, -2, 3, -4}, {4, -3, 2, -1}};
    const std::vector<int> flipped{-1, -1, -1, -1};
    const auto a = regina::Link::fromData(signs.begin(), signs.end(), parallel.begin(), parallel.end());
    const auto b = regina::Link::fromData(flipped.begin(), flipped.end(), reversed.begin(), reversed.end());
    EXPECT_NE(a.jones(), b.jones());
    EXPECT_EQ(unorientedJones(a), unorientedJones(b));
}

TEST(KnotNamer, SpentBudgetSaysTooLarge) {
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1}, true);
    IdentifyOptions options;
    options.budgetMs = 0;
    const CordIdentity cord = identify(*cells, census(), options).cords[0];
    EXPECT_EQ(cord.note, "too large to name here; 3 crossings");
    EXPECT_FALSE(cord.knot);
    std::atomic<bool> cancel{true};
    options.budgetMs = 2000;
    options.cancel = &cancel;
    EXPECT_EQ(identify(*cells, census(), options).cords[0].note, "too large to name here; 3 crossings");
}

TEST(KnotNamer, BrokenCordIsNotNamed) {
    auto cells = emptygrid();
    test::layBraid(*cells, 2, {1, 1, 1}, true);
    cells->clearCell(30, 4);
    cells->at(12, 4, 0) = 0;
    Identification id = identify(*cells, census());
    ASSERT_EQ(id.cords.size(), 1u);
    EXPECT_EQ(id.cords[0].kind, PathKind::BreaksOff);
    EXPECT_FALSE(id.cords[0].knot);
}

}  // namespace
}  // namespace zindle
