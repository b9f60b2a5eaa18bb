#include <gtest/gtest.h>

#include "cylinder/CylinderTying.h"

namespace zindle {
namespace {

// The 3 x 4's first passes, checked on a chart drawn by hand.
TEST(CylinderTying, PinToPinInTheTyersWords) {
    const auto tying = cylinderTying(cylinderKnot(3, 4));
    ASSERT_EQ(tying.size(), 8u);
    EXPECT_EQ(tying[0].text, "Pass 1: from pin 1 at the bottom to pin 4 at the top: over, under (crossing passes 6 and 4)");
    EXPECT_EQ(tying[1].text, "Pass 2: from pin 4 at the top to pin 2 at the bottom: over, under (crossing passes 7 and 5)");
    EXPECT_EQ(tying[0].runs, "O1 U1");
    EXPECT_EQ(tying[0].crossings[1].otherPass, 4);
    for (std::size_t i = 0; i < tying.size(); ++i) EXPECT_EQ(tying[i].pass, int(i) + 1);
}

// O2 U2 and O3 U3 runs lie whole on each traverse; with two cords each
// crossing names the other strand's cord.
TEST(CylinderTying, RunsCountedOverTheWholeTraverse) {
    for (const auto& pass : cylinderTying(cylinderKnot(5, 3, TurksHeadPattern::Over2Under2)))
        EXPECT_EQ(pass.runs, "O2 U2") << pass.text;
    const auto three = cylinderTying(cylinderKnot(7, 5, TurksHeadPattern::Over3Under3));
    for (const auto& pass : three) EXPECT_EQ(pass.runs, "O3 U3") << pass.text;
    EXPECT_EQ(three[0].text.substr(0, 91),
              "Pass 1: from pin 1 at the bottom to pin 3 at the top: over, over, over, under, under, under");

    const auto two = cylinderTying(cylinderKnot(4, 6));
    ASSERT_EQ(two.size(), 12u);
    EXPECT_EQ(two[0].text,
              "Cord 1, pass 1: from pin 1 at the bottom to pin 5 at the top: over, under, over (crossing cord 2 pass 4, "
              "cord 1 pass 4 and cord 2 pass 2)");
    EXPECT_EQ(two[6].cord, 1);
    EXPECT_EQ(two[6].pass, 1);
}

}  // namespace
}  // namespace zindle
