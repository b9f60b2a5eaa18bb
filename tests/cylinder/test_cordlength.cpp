/*
 * Checks the cord length worked out for a Turk's head on a spar: the figures for sizes within the
 * limits, and the message for sizes outside them. Inputs are in millimetres, with the allowance as
 * a fraction. A refused size comes back as an error text with the path left at 0, so callers must
 * look at ok() first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cylinder/CordLength.h"

namespace zindle {
namespace {

// Worked out by hand (a calculator's square roots), not by the code's formula.
TEST(CordLength, PathAndLengthFromTheSizes) {
    // The path follows the cord's centre, half a cord outside the spar. For 2 x 5 on a 10 mm spar
    // with a 1 mm cord, the way round is pi * 11 = 34.56; each of the 10 traverses covers 2/10 of
    // it, 6.91, and climbs 12.5, so it is 14.28 long and the path 142.84. The allowance of 0.25
    // makes that 178.54. Plies multiply the path.
    struct Case {
        int leads, bights;
        SparSizes sizes;
        double height, path, length, circumference;
    };
    const Case cases[] = {
        {3, 4, {30, 3, 1, 0.10, 20}, 20.0, 349.759907, 384.735898, 94.247780},
        // Height 0: the square crossings' height.
        {5, 4, {25, 4, 2, 0.10, 0}, 56.941367, 1288.436052, 1417.279657, 78.539816},
        {4, 6, {40, 2.5, 3, 0.0, 35}, 35.0, 2038.304223, 2038.304223, 125.663706},
        {2, 5, {10, 1, 1, 0.25, 12.5}, 12.5, 142.835180, 178.543974, 31.415927},
        {33, 8, {1000, 6, 1, 0.10, 300}, 300.0, 104404.990834, 114845.489918, 3141.592654},
    };
    for (const Case& c : cases) {
        const CordLength length = cordLength(c.leads, c.bights, c.sizes);
        ASSERT_TRUE(length.ok()) << length.error;
        SCOPED_TRACE(std::to_string(c.leads) + " x " + std::to_string(c.bights));
        EXPECT_NEAR(length.heightMm, c.height, 1e-5);
        EXPECT_NEAR(length.pathMm, c.path, 1e-5);
        EXPECT_NEAR(length.lengthMm, c.length, 1e-5);
        EXPECT_NEAR(length.circumferenceMm, c.circumference, 1e-5);
    }
    // A 30 mm spar's rims are 94.2 mm long; 3 x 4 on a 5 mm cord crosses square 41.2 mm high.
    EXPECT_NEAR(squareHeightMm(3, 4, 30, 5), 41.233404, 1e-5);
}

TEST(CordLength, SizesOutsideTheLimitsAreRefusedWithThem) {
    // Comparisons with NaN are false, so a test for "too small or too large" alone would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int leads, bights;
        SparSizes sizes;
        const char* message;
    };
    const Case cases[] = {
        {1, 4, {}, "leads must be 2 to 33"},
        {34, 4, {}, "leads must be 2 to 33"},
        {3, 1, {}, "bights must be 2 to 23 for 3 leads"},
        {5, 23, {}, "bights must be 2 to 22 for 5 leads"},
        {3, 4, {0, 0}, "the spar's diameter must be above 0 and at most 1000 mm"},
        {3, 4, {-5, 0}, "the spar's diameter must be above 0 and at most 1000 mm"},
        {3, 4, {1000.5, 0}, "the spar's diameter must be above 0 and at most 1000 mm"},
        {3, 4, {nan, 0}, "the spar's diameter must be above 0 and at most 1000 mm"},
        {3, 4, {10, 12}, "the cord must not be thicker than the spar"},
        {3, 4, {10, -1}, "the cord's diameter must not be below 0"},
        {3, 4, {10, 2, 0}, "plies must be 1 to 9"},
        {3, 4, {10, 2, 10}, "plies must be 1 to 9"},
        {3, 4, {10, 2, 1, -0.1}, "the allowance must be 0 to 1000 %"},
        {3, 4, {10, 2, 1, 0.1, -3}, "the height must not be below 0 (0 for square crossings)"},
    };
    // Where several sizes are wrong the spar is named first: a cord of 0 is also thicker than a
    // spar of -5, yet the spar's message is expected.
    for (const Case& c : cases) {
        const CordLength length = cordLength(c.leads, c.bights, c.sizes);
        EXPECT_EQ(length.error, c.message);
        EXPECT_EQ(length.pathMm, 0);
        // The check called by itself must give the same text as the full calculation.
        EXPECT_EQ(sizesProblem(c.leads, c.bights, c.sizes), c.message);
    }
    // The limits themselves are allowed: a 1 m spar, a cord as thick as the spar.
    EXPECT_TRUE(cordLength(3, 4, {1000, 1000}).ok());
    EXPECT_TRUE(cordLength(33, 8, {0.5, 0}).ok());
}

}  // namespace
}  // namespace zindle
