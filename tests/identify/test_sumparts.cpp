/*
 * Cuts sample diagrams with diagramParts and checks the parts by their signatures and crossing
 * counts. Signatures add up under a connected sum, so a reef comes to 0 as a whole, like the
 * figure-eight; the list by parts, -2 and 2, tells them apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <link/examplelink.h>
#include <link/link.h>

#include "identify/naming/KnotSignature.h"
#include "identify/naming/SumParts.h"

namespace zindle {
namespace {

// composeWith changes the link it is called on, so a is taken by value and the caller's link stays
// as it was.
regina::Link summed(regina::Link a, const regina::Link& b) {
    a.composeWith(b);
    return a;
}

// Each part keeps its image: the parts' signatures are the drawn ones, and
// their crossings add up to the whole's.
TEST(SumParts, CutsADiagramIntoItsParts) {
    struct Case {
        const char* drawn;
        regina::Link knot;
        std::vector<int> signatures;  // of the parts, sorted
    };
    const Case cases[] = {
        {"right-handed trefoil", regina::ExampleLink::trefoilRight(), {-2}},
        {"figure-eight", regina::ExampleLink::figureEight(), {0}},
        {"granny", summed(regina::ExampleLink::trefoilRight(), regina::ExampleLink::trefoilRight()), {-2, -2}},
        {"reef", summed(regina::ExampleLink::trefoilRight(), regina::ExampleLink::trefoilLeft()), {-2, 2}},
        {"trefoil # figure-eight # trefoil",
         summed(summed(regina::ExampleLink::trefoilLeft(), regina::ExampleLink::figureEight()),
                regina::ExampleLink::trefoilLeft()),
         {0, 2, 2}},
    };
    for (const Case& c : cases) {
        const std::vector<regina::Link> parts = diagramParts(c.knot);
        std::vector<int> signatures;
        std::size_t crossings = 0;
        for (const regina::Link& part : parts) {
            EXPECT_EQ(part.countComponents(), 1u) << c.drawn;
            signatures.push_back(knotSignature(part));
            crossings += part.size();
        }
        // Sorted so that the order in which the parts come does not matter.
        std::sort(signatures.begin(), signatures.end());
        EXPECT_EQ(signatures, c.signatures) << c.drawn;
        EXPECT_EQ(crossings, c.knot.size()) << c.drawn;
    }
}

// A Hopf link has two components and the unknot no crossing to cut at. A prime knot differs: the
// trefoil above comes back as one part.
TEST(SumParts, NothingForLinksAndUnknots) {
    EXPECT_TRUE(diagramParts(regina::ExampleLink::hopf()).empty());
    EXPECT_TRUE(diagramParts(regina::ExampleLink::unknot()).empty());
}

}  // namespace
}  // namespace zindle
