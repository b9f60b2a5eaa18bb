// The table of families the command line and the dialog are made from:
// every row's limits are its generator's, its defaults lie within them,
// and the limit lines read as they always have.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "templates/TemplateFamilies.h"

namespace {

using namespace zindle;

// The row's values at their defaults but one.
TemplateValues with(const TemplateFamily& family, std::size_t index, int value) {
    // Values run parallel to family.parameters, and index is not checked. For the Turk's head,
    // index 1 and value 24 keep leads at 3 and put bights one past their limit of 23.
    TemplateValues values = family.defaults();
    values[index] = value;
    return values;
}

TEST(TemplateFamilies, EachRowIsWhole) {
    std::set<std::string> ids;
    for (const TemplateFamily& family : templateFamilies()) {
        SCOPED_TRACE(family.id);
        EXPECT_TRUE(ids.insert(family.id).second) << "the id is taken";
        EXPECT_FALSE(family.title.empty());
        ASSERT_NE(family.draw, nullptr);
        // Compares addresses, so the lookup has to return the table's own row and the table has to
        // stay in one place between calls.
        EXPECT_EQ(findTemplateFamily(family.id), &family);
        // Starts with --closed so that no parameter can take that name. The set is new for each
        // family, so two families may share an option.
        std::set<std::string> options{"--closed"};
        for (std::size_t i = 0; i < family.parameters.size(); ++i) {
            const TemplateParameter& p = family.parameters[i];
            SCOPED_TRACE(p.option);
            EXPECT_TRUE(p.option.starts_with("--") && p.option.size() > 2);
            EXPECT_TRUE(options.insert(p.option).second) << "the option is taken";
            EXPECT_TRUE(p.label.ends_with(":"));
            if (p.isChoice()) continue;
            EXPECT_FALSE(p.placeholder.empty());
            ASSERT_NE(p.maximum, nullptr);
            // boundBy is the index of the parameter that sets this one's limit. A negative index
            // passes too.
            EXPECT_LT(p.boundBy, static_cast<int>(i)) << "a bound comes before what it bounds";
        }
    }
    // The word "list" has to stay free, so no family may take it as its id.
    EXPECT_EQ(findTemplateFamily("list"), nullptr);
}

TEST(TemplateFamilies, DefaultsLieWithinTheLimitsAndDraw) {
    for (const TemplateFamily& family : templateFamilies()) {
        SCOPED_TRACE(family.id);
        const TemplateValues defaults = family.defaults();
        for (const TemplateParameter& p : family.parameters) {
            // Choices are not skipped here, so their minimum and maximum have to enclose the
            // default index as well.
            EXPECT_GE(p.defaultValue, p.minimum) << p.option;
            EXPECT_LE(p.defaultValue, p.maximumFor(defaults)) << p.option;
        }
        for (bool closed : {false, true}) EXPECT_TRUE(family.draw(defaults, closed).ok());
    }
}

// The generator refuses one past each end, and its message names the
// same limits as the row.
TEST(TemplateFamilies, TheGeneratorsLimitsAreTheRows) {
    for (const TemplateFamily& family : templateFamilies()) {
        for (std::size_t i = 0; i < family.parameters.size(); ++i) {
            const TemplateParameter& p = family.parameters[i];
            if (p.isChoice()) continue;
            SCOPED_TRACE(family.id + " " + p.option);
            // Only one value moves at a time, so the limit taken at the defaults still holds in
            // each draw below. The defaults also have to suit both ends: with 33 leads, the
            // default bights may not exceed 8.
            const int most = p.maximumFor(family.defaults());
            EXPECT_TRUE(family.draw(with(family, i, p.minimum), false).ok());
            EXPECT_TRUE(family.draw(with(family, i, most), false).ok());
            // Dropping the two dashes turns an option --bights with range 2 to 23 into "bights
            // must be 2 to 23". The generator's message may go on after that.
            const std::string limit =
                p.option.substr(2) + " must be " + std::to_string(p.minimum) + " to " + std::to_string(most);
            // For that range the values tried are 1 and 24. The generator has to report them in
            // error, since nothing checks them before the call.
            for (int past : {p.minimum - 1, most + 1}) {
                const GeneratedKnot knot = family.draw(with(family, i, past), false);
                EXPECT_TRUE(knot.error.starts_with(limit)) << past << ": " << knot.error;
            }
        }
    }
}

TEST(TemplateFamilies, LimitLinesReadAsBefore) {
    struct Lines {
        std::string listed, shown;  // the dialog's at the defaults
    };
    // Keyed by family id. The listed line gives limits for the extremes, the shown line for the
    // values now set, here the defaults.
    const std::map<std::string, Lines> expected{
        {"turks-head",
         {"leads 2 to 33, bights 2 to the largest that fits (23 for 2 leads, 8 for 33), at most 3 cords (gcd of "
          "leads and bights); o2u2 for odd leads, or 2 leads and a multiple of 4 bights; o3u3 for some of one more "
          "than a multiple of 3 leads, or 2 leads and a multiple of 3 bights",
          "Leads 2 to 33; bights 2 to 23 for 3 leads (the largest that fits the grid); at most 3 cords; O2U2 for "
          "odd leads, or 2 leads and a multiple of 4 bights; O3U3 for some of one more than a multiple of 3 leads, "
          "or 2 leads and a multiple of 3 bights"}},
        {"torus", {"T(2, n), crossings 2 to 32", "Crossings 2 to 32"}},
        {"twist", {"half-twists 1 to 31", "Half-twists 1 to 31"}},
    };
    for (const TemplateFamily& family : templateFamilies()) {
        const auto lines = expected.find(family.id);
        // Stops the test before the missing entry is dereferenced. A new family fails here until
        // its two lines are added above.
        ASSERT_NE(lines, expected.end()) << family.id << " needs its lines here";
        EXPECT_EQ(listedLimits(family), lines->second.listed);
        EXPECT_EQ(shownLimits(family, family.defaults()), lines->second.shown);
    }
    // A bound range follows the value that bounds it.
    const TemplateFamily& turksHead = *findTemplateFamily("turks-head");
    // The values are leads, bights and pattern, in the row's order. With 33 leads the limit reads
    // 8 instead of 23, and the open bracket pins where the phrase ends.
    EXPECT_TRUE(shownLimits(turksHead, {33, 2, 0}).starts_with("Leads 2 to 33; bights 2 to 8 for 33 leads ("));
}

}  // namespace
