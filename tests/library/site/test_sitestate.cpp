// What a publishing remembers of its site: read back as saved, and a state
// cut short or of another form not taken.

#include <gtest/gtest.h>

#include <string>

#include "library/site/SiteState.h"

using namespace zindle;

namespace {

SiteState sample() {
    SiteState state;
    state.folder = std::string_view("zindle-library-state 3\n\0:x", 27);  // any bytes
    state.title = "Club's <knots>";
    state.unwritten = {"1010/index.html", "cyp/sub/four.cyp"};
    state.leftovers = {"1100/0123456789abcdef.svg"};
    return state;
}

TEST(SiteState, ReadsBackWhatWasSaved) {
    const std::string bytes = saveSiteState(sample());
    SiteState read;
    ASSERT_TRUE(readSiteState(bytes, read));
    const SiteState want = sample();
    EXPECT_EQ(read.folder, want.folder);
    EXPECT_EQ(read.title, want.title);
    EXPECT_EQ(read.unwritten, want.unwritten);
    EXPECT_EQ(read.leftovers, want.leftovers);
    EXPECT_EQ(saveSiteState(read), bytes);
}

TEST(SiteState, TakesNothingButAWholeStateOfItsForm) {
    const std::string bytes = saveSiteState(sample());
    const std::string cases[] = {
        "",
        "zindle-site 3\n0:0:1:01:01:01:01:01:01:01:01:01:01:01:0",  // the form before
        bytes.substr(0, bytes.size() - 1),        // cut short
        bytes + "1:x",                            // more after the end
        std::string(bytes).replace(bytes.find("14:"), 3, "99:"),  // a length past the end
        "zindle-site 4\n0:0:2:-11:0",       // a count below none
        "zindle-site 4\n0:0:7:99999991:0",  // a count beyond the bytes
    };
    for (const std::string& c : cases) {
        SiteState read;
        EXPECT_FALSE(readSiteState(c, read)) << c;
    }
}

}  // namespace
