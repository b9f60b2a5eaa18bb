/*
 * Checks how a traced diagram is split into the passes a tyer follows, on a knot that converts to
 * a cylinder and on one that does not. Both tests run the same chain: generated cells are traced,
 * the trace gives the tying list, and trace, list and cylinder knot go into tieAlongPasses. The
 * shared helper then compares the passes' cells with the traced paths.
 */
#include <gtest/gtest.h>

#include <set>

#include "cylinder/TieAlong.h"
#include "templates/Templates.h"

namespace zindle {
namespace {

// Every cell of every cord lit once over the passes, in the order of the
// cord's path.
void expectPathsCovered(const LinkTrace& trace, const std::vector<TieAlongPass>& passes) {
    for (const CordTrace& cord : trace.cords) {
        std::vector<CellPosition> lit;
        // Passes of different cords may interleave, but those of one cord must come in path order,
        // since their cells are joined as they stand.
        for (const TieAlongPass& pass : passes)
            if (pass.layer == cord.cord) lit.insert(lit.end(), pass.cells.begin(), pass.cells.end());
        EXPECT_EQ(lit, cord.path) << "cord " << cord.cord + 1;
    }
}

// A Turk's head ties pin to pin: one pass a traverse, its chart's, each
// naming its first crossing.
TEST(TieAlong, ACylinderKnotTiesTraverseByTraverse) {
    const GeneratedKnot head = turksHead(4, 6);
    const LinkTrace trace = traceLink(head.cells);
    const CylinderKnot knot = cylinderFromCells(head.cells);
    ASSERT_TRUE(knot.ok()) << knot.error;
    const std::vector<TieAlongPass> passes = tieAlongPasses(trace, tyingOf(trace), &knot);
    ASSERT_EQ(passes.size(), 12u);
    std::set<int> traverses;
    for (const TieAlongPass& pass : passes) traverses.insert(pass.traverse);
    // Twelve distinct values among twelve passes means no traverse is repeated.
    EXPECT_EQ(traverses.size(), 12u);
    EXPECT_EQ(passes[0].layer, 0);
    EXPECT_EQ(passes[0].pass, 1);
    EXPECT_EQ(passes[0].text.rfind("Cord 1, pass 1: from pin ", 0), 0u) << passes[0].text;
    EXPECT_EQ(passes[0].next.rfind("Next crossing: ", 0), 0u) << passes[0].next;
    EXPECT_NE(passes[0].next.find("meeting cord "), std::string::npos) << passes[0].next;
    // Pass numbers restart with each cord: indices 0 to 5 are cord 1's, so index 6 is cord 2's
    // pass 1.
    EXPECT_EQ(passes[6].layer, 1);
    EXPECT_EQ(passes[6].pass, 1);
    expectPathsCovered(trace, passes);
}

// Any other diagram ties by the tying list's passes.
TEST(TieAlong, OtherKnotsTieByTheirPasses) {
    const GeneratedKnot twist = twistKnot(2);
    const LinkTrace trace = traceLink(twist.cells);
    const CylinderKnot knot = cylinderFromCells(twist.cells);
    // The pointer passed below is not null, so the failed conversion alone must select the tying
    // list.
    ASSERT_FALSE(knot.ok());
    const std::vector<CordTying> tying = tyingOf(trace);
    const std::vector<TieAlongPass> passes = tieAlongPasses(trace, tying, &knot);
    ASSERT_EQ(passes.size(), tying[0].passes.size());
    for (std::size_t n = 0; n < passes.size(); ++n) {
        EXPECT_EQ(passes[n].traverse, -1);
        EXPECT_EQ(passes[n].text, "Cord 1, pass " + std::to_string(n + 1) + ": " + tying[0].passes[n].runs);
        const TyingCrossing& first = tying[0].passes[n].crossings.front();
        // otherPass counts from 0 here and the text from 1, so a stored 2 reads "pass 3".
        EXPECT_EQ(passes[n].next, std::string("Next crossing: ") + (first.over ? "over" : "under") +
                                      ", meeting cord 1 pass " + std::to_string(first.otherPass + 1));
    }
    expectPathsCovered(trace, passes);
    EXPECT_TRUE(tieAlongPasses(LinkTrace{}, {}, nullptr).empty());
}

}  // namespace
}  // namespace zindle
