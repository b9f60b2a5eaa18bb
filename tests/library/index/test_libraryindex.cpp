// The library's index and its pages, from cypher bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "CypherGallery.h"
#include "cypher/Signature.h"
#include "library/index/LibraryIndex.h"
#include "library/index/LibraryPages.h"

namespace zindle {
namespace {

std::string cypher(const std::string& name, const std::string& cord1, const std::string& references = "",
                   const std::string& header = "Zindle Version 4.x", const std::string& spar = "12") {
    return header + "\r\n" + name + "\r\n" + references + "\r\n\r\n" + cord1 + "\r\n\r\n\r\n" + spar + "\r\n0\r\n";
}

// 0101 and 1010: one page, 1010.
const std::string kUnderFirst = gallery::fourCrossingsNotation;
const std::string kOverFirst = gallery::fourCrossingsOverFirstNotation;
const std::string kMarkup = "<script>alert(\"x\")</script><b onclick='y'>&amp;</b>";

LibraryIndex sample() {
    return LibraryIndex({
        indexCypher("b/four.cyp", cypher("Four crossings", kUnderFirst, "Ashley #1")),
        indexCypher("a/four again.cyp", cypher(kMarkup, kOverFirst)),
        indexCypher("plain.cyp", cypher("Plain", gallery::singleCordNotation)),
        unreadableCypher("gone.cyp", "the link leads to no file"),
    });
}

PageLinks links() { return PageLinks{"zindle-library:/", "T0K"}; }

bool has(const std::string& page, const std::string& part) { return page.find(part) != std::string::npos; }

TEST(LibraryIndex, ReadsAsOpenDoesAndGroupsByCanonicalSignature) {
    const LibraryEntry e = indexCypher("x.cyp", cypher("Four crossings", kUnderFirst, "Ashley #1"));
    EXPECT_EQ(e.signature, "0101");
    EXPECT_EQ(e.canonical, "1010");
    EXPECT_EQ(e.oversIndex, "2:4");
    EXPECT_EQ(e.name, "Four crossings");
    EXPECT_EQ(e.references, "Ashley #1");
    EXPECT_TRUE(e.readable());
    EXPECT_TRUE(e.warning.empty());

    const LibraryIndex index = sample();
    ASSERT_EQ(index.entries().size(), 3u);
    ASSERT_EQ(index.unreadable().size(), 1u);
    EXPECT_EQ(index.unreadable()[0].error, "the link leads to no file");
    const auto found = index.lookup("1010");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "a/four again.cyp");  // by path within a signature
    EXPECT_EQ(found[1].path, "b/four.cyp");
    EXPECT_TRUE(index.lookup("0101").empty());
    EXPECT_EQ(index.lookup("").size(), 1u);
    ASSERT_NE(index.find("plain.cyp"), nullptr);
    EXPECT_EQ(index.find("plain.cyp")->name, "Plain");
    EXPECT_EQ(index.find("gone.cyp"), nullptr);  // unreadable files are never served
    EXPECT_EQ(index.find("../plain.cyp"), nullptr);
}

TEST(LibraryIndex, KeepsFilesWithWarnings) {
    const LibraryEntry header = indexCypher("h.cyp", cypher("Old", kUnderFirst, "", "Zindle Version 3"));
    EXPECT_EQ(header.warning, "Version Error - file is Zindle Version 3");
    EXPECT_EQ(header.canonical, "1010");
    const LibraryEntry spar = indexCypher("s.cyp", cypher("Bad spar", kUnderFirst, "", "Zindle Version 4.x", "5a"));
    EXPECT_EQ(spar.warning, "'5a' is not a valid integer value.");
    EXPECT_EQ(spar.canonical, "1010");
    const LibraryEntry empty = indexCypher("e.cyp", "");
    EXPECT_TRUE(empty.readable());
    EXPECT_EQ(empty.signature, kWaitingMessage);
    EXPECT_EQ(empty.warning, "Version Error - file is ");
}

TEST(LibraryPages, EscapingAndEncoding) {
    EXPECT_EQ(htmlEscape("<a href=\"x\" title='y'>&</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
    EXPECT_EQ(percentEncode("a b/c?d&e=f#g%~._-Z9"), "a%20b%2Fc%3Fd%26e%3Df%23g%25~._-Z9");
    EXPECT_EQ(percentEncode("\xE9"), "%E9");
    const PageLinks l = links();
    EXPECT_EQ(l.knot("1010"), "zindle-library:/knot/1010");
    EXPECT_EQ(l.root(), "zindle-library:/knot/");
    EXPECT_EQ(l.open("a/b c.cyp"), "zindle-library:/open?path=a%2Fb%20c.cyp&token=T0K");
    EXPECT_EQ(l.add("10"), "zindle-library:/add?from=10&token=T0K");
}

TEST(LibraryPages, KnotPageListsEveryFileOfTheSignature) {
    const std::string page = knotPage(sample(), links(), "1010");
    EXPECT_TRUE(has(page, "Four crossings"));
    EXPECT_TRUE(has(page, "Ashley #1"));
    EXPECT_TRUE(has(page, "2:4"));
    EXPECT_TRUE(has(page, "b/four.cyp"));
    EXPECT_TRUE(has(page, "a/four again.cyp"));
    EXPECT_TRUE(has(page, "href=\"zindle-library:/open?path=b%2Ffour.cyp&amp;token=T0K\""));
    EXPECT_TRUE(has(page, "src=\"zindle-library:/image?path=a%2Ffour%20again.cyp\""));
    EXPECT_TRUE(has(page, "not necessarily the same knot"));
    EXPECT_FALSE(has(page, "Plain"));
    EXPECT_FALSE(has(page, "Add this knot"));
    // The name full of markup is text, never markup.
    EXPECT_TRUE(has(page, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&lt;b onclick=&#39;y&#39;&gt;&amp;amp;&lt;/b&gt;"));
    EXPECT_FALSE(has(page, "<script"));
    EXPECT_FALSE(has(page, "<b "));
    // No script runs in a library page.
    EXPECT_TRUE(has(page, "default-src 'none'"));

    const std::string one = knotPage(sample(), links(), "");
    EXPECT_TRUE(has(one, "Plain"));
    EXPECT_FALSE(has(one, "not necessarily the same knot"));
}

TEST(LibraryPages, EmptyResultSaysSoAndOffersToAdd) {
    const std::string page = knotPage(sample(), links(), "1100");
    EXPECT_TRUE(has(page, "Your library has no knot with this signature."));
    EXPECT_TRUE(has(page, ">Add this knot to the library</a>"));
    EXPECT_TRUE(has(page, "href=\"zindle-library:/add?from=1100&amp;token=T0K\""));
    const std::string odd = knotPage(sample(), links(), "1<i>");
    EXPECT_TRUE(has(odd, "1&lt;i&gt;"));
    EXPECT_FALSE(has(odd, "<i>"));
}

TEST(LibraryPages, RootPageGroupsFiltersAndListsUnreadableFiles) {
    const LibraryIndex index = sample();
    const std::string all = rootPage(index, links(), "/home/me/Zindle Library", "");
    EXPECT_TRUE(has(all, "3 cyphers under 2 signatures."));
    EXPECT_TRUE(has(all, "href=\"zindle-library:/knot/1010\""));
    EXPECT_TRUE(has(all, "(no crossings)"));
    EXPECT_TRUE(has(all, "not necessarily the same knot"));
    EXPECT_TRUE(has(all, "Files that could not be read"));
    EXPECT_TRUE(has(all, "gone.cyp</span>: <span class=\"error\">the link leads to no file"));
    EXPECT_TRUE(has(all, "<form method=\"get\" action=\"zindle-library:/knot/\">"));
    EXPECT_FALSE(has(all, "<script"));

    const std::string filtered = rootPage(index, links(), "/lib", "PLAIN");
    EXPECT_TRUE(has(filtered, "1 of 3 cyphers match"));
    EXPECT_TRUE(has(filtered, "plain.cyp"));
    EXPECT_FALSE(has(filtered, "four.cyp"));
    EXPECT_FALSE(has(filtered, "gone.cyp"));

    const std::string hostile = rootPage(index, links(), "/lib", "\"><script>x</script>");
    EXPECT_TRUE(has(hostile, "value=\"&quot;&gt;&lt;script&gt;x&lt;/script&gt;\""));
    EXPECT_FALSE(has(hostile, "<script"));

    EXPECT_TRUE(has(rootPage(LibraryIndex{}, links(), "/lib", ""), "The library folder holds no cypher files yet."));
}

// No byte of a file reaches a page raw: control characters are written
// \xHH, as zindle-cli writes them and the published site shows them.
TEST(LibraryPages, WritesControlCharactersAsZindleCliDoes) {
    // ESC, BEL, a tab and DEL; 0x81, which the code page leaves as U+0081, a C1 control.
    const LibraryIndex index({
        indexCypher("a\x1b]0;x\x07.cyp", cypher("Bell\x07 \x1b[31mRed\tx\x7f\x81", kUnderFirst, "\x1b[2J")),
        unreadableCypher("b\x1b[1m.cyp", "cannot\x07 read"),
    });
    struct Page {
        const char* what;
        std::string html;
        std::vector<std::string> shown;
    };
    const Page pages[] = {
        {"root", rootPage(index, links(), "/lib\x1b[5m", ""),
         {"/lib\\x1B[5m", "Bell\\x07 \\x1B[31mRed\\x09x\\x7F\\x81", "a\\x1B]0;x\\x07.cyp",
          "b\\x1B[1m.cyp", "cannot\\x07 read"}},
        {"filtered", rootPage(index, links(), "/lib", "\x1b"), {"1 of 1 cypher matches &quot;\\x1B&quot;"}},
        {"knot", knotPage(index, links(), "1010"),
         {"Bell\\x07 \\x1B[31mRed\\x09x\\x7F\\x81", "\\x1B[2J", "a\\x1B]0;x\\x07.cyp"}},
        {"message", messagePage(links(), "Gone\x1b[H", "no\x07 such"), {"Gone\\x1B[H", "no\\x07 such"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.what);
        std::string text = page.html;
        // The filter box keeps the filter's own bytes, to filter by again.
        if (const auto value = text.find("value=\""); value != std::string::npos)
            text.erase(value, text.find('"', value + 7) - value);
        for (char c : text)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f') << int(c);
        EXPECT_FALSE(has(text, "\xc2\x81"));
        for (const std::string& shown : page.shown) EXPECT_TRUE(has(page.html, shown)) << shown;
    }
}

// A filter counts and notes the files it lists, not all of their signature's.
TEST(LibraryPages, FilteredListCountsWhatItLists) {
    struct Case {
        const char* filter;
        const char* summary;
        const char* heading;
        bool note;
    };
    const Case cases[] = {
        {"again", "1 of 3 cyphers matches", "<span class=\"count\">(1)</span>", false},
        {"four", "2 of 3 cyphers match ", "<span class=\"count\">(2)</span>", true},
        {"ashley", "1 of 3 cyphers matches", "<span class=\"count\">(1)</span>", false},
        {"nothing like it", "0 of 3 cyphers match ", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::string page = rootPage(sample(), links(), "/lib", c.filter);
        EXPECT_TRUE(has(page, c.summary));
        if (c.heading) {
            EXPECT_TRUE(has(page, c.heading));
        }
        EXPECT_EQ(has(page, "These 2 cyphers have the same over/under sequence"), c.note);
        EXPECT_FALSE(has(page, "These 1 "));
    }
    const LibraryIndex one({indexCypher("plain.cyp", cypher("Plain", gallery::singleCordNotation))});
    EXPECT_TRUE(has(rootPage(one, links(), "/lib", "plain"), "1 of 1 cypher matches"));
}

// The names come from the layer above; here every cord with tiles is "3a_1".
KnotNaming trefoils(const CellArray&) { return {{"3a_1"}, "3a_1"}; }

TEST(LibraryPages, KnotPageListsTheSameKnotUnderOtherSignatures) {
    const LibraryIndex index({
        indexCypher("one.cyp", cypher("One way", kUnderFirst), trefoils),
        indexCypher("other.cyp", cypher("Another way", gallery::singleCordNotation), trefoils),
        indexCypher("unnamed.cyp", cypher("Unnamed", " aba bbg")),
    });
    EXPECT_EQ(index.find("one.cyp")->knotNames, (std::vector<std::string>{"3a_1"}));
    EXPECT_TRUE(index.find("unnamed.cyp")->knotNames.empty());
    const std::string page = knotPage(index, links(), "1010");
    EXPECT_TRUE(has(page, "The same knot drawn differently"));
    EXPECT_TRUE(has(page, "Another way"));
    EXPECT_TRUE(has(page, "other.cyp"));
    EXPECT_FALSE(has(page, "Unnamed"));
    EXPECT_FALSE(has(knotPage(sample(), links(), "1010"), "The same knot drawn differently"));
}

// Files named as the naming layer names them, each cord's knot set by hand.
struct Named {
    const char* path;
    const char* notation;  // canonical signatures 1, 10, 100, 111 and 1010
    const char* knot;
    KnotTitle title;
    const char* image;
    const char* key;  // the same for both images
};

// Canonical signatures: " aba bbg cba" 1, " aba bbg cbh dba" 10,
// " aba bbg cbg dbh eba" 100, " aba bbg cbg dbg eba" 111.
LibraryIndex namedLibrary() {
    const Named files[] = {
        {"right.cyp", " aba bbg cba", "3a_1", {"3_1", "trefoil", "right-handed"}, "+", "3a_1"},
        {"right again.cyp", " aba bbg cbh dba", "3a_1", {"3_1", "trefoil", "right-handed"}, "+", "3a_1"},
        {"left.cyp", " aba bbg cbg dbh eba", "3a_1", {"3_1", "trefoil", "left-handed"}, "-", "3a_1"},
        {"reef.cyp", " aba bbg cbg dbg eba", "3a_1 # 3a_1*", {"3_1 # 3_1*", "reef knot (square knot)", "amphichiral"},
         "=", "3a_1 # 3a_1*"},
        {"fig.cyp", gallery::fourCrossingsNotation, "4a_1", {"4_1", "figure-eight", "amphichiral"}, "=", "4a_1"},
        {"head.cyp", gallery::fourCrossingsOverFirstNotation, "8a_18", {"8_18", "4-lead 3-bight Turk's head", "amphichiral"},
         "=", "8a_18"},
    };
    std::vector<LibraryEntry> entries;
    for (const Named& f : files) {
        LibraryEntry& e = entries.emplace_back(indexCypher(f.path, cypher(std::string("File ") + f.path, f.notation)));
        e.knotNames = {f.knot};
        e.knotTitles = {f.title};
        e.knotImage = f.image;
        e.sameKnot = f.key;
    }
    entries.push_back(indexCypher("plain.cyp", cypher("Unnamed", gallery::singleCordNotation)));
    return LibraryIndex(std::move(entries));
}

TEST(LibraryPages, RootPageNamesEachFilesKnotAndFiltersByThoseNames) {
    const LibraryIndex index = namedLibrary();
    const std::string all = rootPage(index, links(), "/lib", "");
    EXPECT_TRUE(has(all, "File fig.cyp</a> &middot; <span class=\"knotname\">figure-eight (4_1)</span>")) << all;
    EXPECT_TRUE(has(all, "<span class=\"knotname\">reef knot (square knot), 3_1 # 3_1*</span>"));
    // A chiral knot's image beside it; an amphichiral one's goes without saying.
    EXPECT_TRUE(has(all, "trefoil (3_1)</span>, <span class=\"chirality\">left-handed</span>"));
    EXPECT_FALSE(has(all, "figure-eight (4_1)</span>, <span class=\"chirality\">"));

    struct Case {
        const char* filter;
        std::vector<const char*> found;
    };
    const Case cases[] = {
        {"4_1", {"fig.cyp"}},
        {"Figure-Eight", {"fig.cyp"}},
        {"8_18", {"head.cyp"}},
        {"Turk's head", {"head.cyp"}},
        {"reef knot", {"reef.cyp"}},
        {"3a_1", {"right.cyp", "right again.cyp", "left.cyp", "reef.cyp"}},
        {"left-handed", {"left.cyp"}},
        {"5_2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::string page = rootPage(index, links(), "/lib", c.filter);
        EXPECT_TRUE(has(page, std::to_string(c.found.size()) + " of 7 cyphers")) << page;
        for (const char* path : c.found) EXPECT_TRUE(has(page, std::string("File ") + path + "</a>")) << path;
    }
}

TEST(LibraryPages, KnotPageListsAMirrorImageApartFromTheSameKnot) {
    const LibraryIndex index = namedLibrary();
    const std::string right = knotPage(index, links(), "1");
    EXPECT_TRUE(has(right, "<dt>Knot</dt><dd class=\"knot\"><span class=\"knotname\">trefoil (3_1)</span>, census "
                           "<code class=\"census\">3a_1</code>, <span class=\"chirality\">right-handed</span></dd>"))
        << right;
    const std::size_t same = right.find("The same knot drawn differently");
    const std::size_t mirror = right.find("<h2>Its mirror image</h2>");
    ASSERT_NE(same, std::string::npos);
    ASSERT_NE(mirror, std::string::npos);
    const std::string sameSection = right.substr(same, mirror - same), mirrorSection = right.substr(mirror);
    EXPECT_TRUE(has(sameSection, "right again.cyp"));
    EXPECT_FALSE(has(sameSection, "left.cyp"));
    EXPECT_TRUE(has(mirrorSection, "<li class=\"mirror\"><a href=\"zindle-library:/knot/100\">File left.cyp</a> (mirror image)"))
        << mirrorSection;
    EXPECT_FALSE(has(mirrorSection, "right again.cyp"));

    // The left-handed one has no other drawing of its own image: both the
    // others are its mirror image.
    const std::string left = knotPage(index, links(), "100");
    EXPECT_FALSE(has(left, "The same knot drawn differently"));
    EXPECT_TRUE(has(left, "File right.cyp</a> (mirror image)"));
    EXPECT_TRUE(has(left, "File right again.cyp</a> (mirror image)"));

    // An amphichiral knot is nobody's mirror image but its own.
    const std::string fig = knotPage(index, links(), "1010");
    EXPECT_TRUE(has(fig, "figure-eight (4_1)"));
    EXPECT_TRUE(has(fig, "<span class=\"chirality\">amphichiral</span>"));
    EXPECT_FALSE(has(fig, "mirror image"));
    EXPECT_TRUE(has(knotPage(index, links(), "111"), "reef knot (square knot), 3_1 # 3_1*"));
}

// Files of one signature with different images: each list says whose it is.
TEST(LibraryPages, KnotPageSaysWhoseMirrorImageWhereTheFilesOfASignatureDiffer) {
    std::vector<LibraryEntry> entries;
    for (const auto& [path, notation, image] : {std::tuple{"a.cyp", " aba bbg cba", "+"}, {"b.cyp", " aba bbh cba", "-"},
                                                {"c.cyp", " aba bbg cbh dba", "+"}}) {
        LibraryEntry& e = entries.emplace_back(indexCypher(path, cypher(std::string("File ") + path, notation)));
        e.knotNames = {"3a_1"};
        e.knotTitles = {{"3_1", "trefoil", *image == '+' ? "right-handed" : "left-handed"}};
        e.knotImage = image;
        e.sameKnot = "3a_1";
    }
    const LibraryIndex index(std::move(entries));
    ASSERT_EQ(index.lookup("1").size(), 2u);
    const std::string page = knotPage(index, links(), "1");
    const std::string mirrors = page.substr(page.find("<h2>Its mirror image</h2>"));
    // a's mirror image is b (on this page); b's are a and c.
    EXPECT_TRUE(has(mirrors, "<p class=\"of\">Of File a.cyp <span class=\"path\">a.cyp</span>:</p>")) << mirrors;
    EXPECT_TRUE(has(mirrors, "<p class=\"of\">Of File b.cyp <span class=\"path\">b.cyp</span>:</p>"));
    EXPECT_TRUE(has(page.substr(0, page.find("<h2>Its mirror image</h2>")), "The same knot drawn differently"));
}

TEST(LibraryIndex, KnotRelationByNameAndImage) {
    struct Case {
        const char* key1;
        const char* image1;
        const char* key2;
        const char* image2;
        KnotRelation relation;
    };
    const Case cases[] = {
        {"3a_1", "+", "3a_1", "+", KnotRelation::Same},
        {"3a_1", "+", "3a_1", "-", KnotRelation::Mirror},
        {"4a_1", "=", "4a_1", "=", KnotRelation::Same},
        {"3a_1", "?", "3a_1", "+", KnotRelation::SameOrMirror},
        {"3a_1", "", "3a_1", "", KnotRelation::SameOrMirror},  // named before images were kept
        {"3a_1 + 3a_1; 1-2: 1", "+-", "3a_1 + 3a_1; 1-2: 1", "-+", KnotRelation::Mirror},
        {"3a_1 + 3a_1; 1-2: 1", "++", "3a_1 + 3a_1; 1-2: 1", "+-", KnotRelation::Other},  // one cord mirrored
        {"3a_1 + 4a_1", "+=", "3a_1 + 4a_1", "-=", KnotRelation::Mirror},
        {"3a_1", "+", "5a_1", "+", KnotRelation::Other},
        {"", "", "", "", KnotRelation::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key1) + " " + c.image1 + " / " + c.image2);
        LibraryEntry a, b;
        a.sameKnot = c.key1;
        a.knotImage = c.image1;
        b.sameKnot = c.key2;
        b.knotImage = c.image2;
        EXPECT_EQ(knotRelation(a, b), c.relation);
        EXPECT_EQ(knotRelation(b, a), c.relation);
    }
    EXPECT_EQ(knotTitle("4a_1", {"4_1", "figure-eight", ""}), "figure-eight (4_1)");
    EXPECT_EQ(knotTitle("3a_1", {"3_1", "", ""}), "3_1");
    EXPECT_EQ(knotTitle("12n_242", {}), "12n_242");
    EXPECT_EQ(knotTitle("", {"4_1", "figure-eight", ""}), "");
}

// The files of a knot are found by its name, whichever images they are
// and however many files the library holds: the first of them in the
// index's order, those of the file's own signature left out.
TEST(LibraryIndex, FindsTheSameKnotAndItsMirrorImageInOrder) {
    std::vector<LibraryEntry> entries;
    const auto add = [&](std::string path, std::string canonical, std::string knot, std::string image) {
        LibraryEntry e;
        e.path = std::move(path);
        e.canonical = std::move(canonical);
        e.sameKnot = std::move(knot);
        e.knotImage = std::move(image);
        entries.push_back(std::move(e));
    };
    for (int k = 0; k < 40; ++k) add("r" + std::to_string(k) + ".cyp", "1" + std::to_string(1000 + k), "3a_1", k % 2 ? "+" : "-");
    add("own.cyp", "11011", "3a_1", "+");     // under the signature of r11
    add("unsure.cyp", "12000", "3a_1", "?");  // either
    add("old.cyp", "12001", "3a_1", "");      // named before images were kept
    add("eight.cyp", "13000", "4a_1", "=");
    const LibraryIndex index(std::move(entries));
    const LibraryEntry& own = *index.find("own.cyp");
    const auto paths = [](const std::vector<const LibraryEntry*>& files) {
        std::vector<std::string> out;
        for (const LibraryEntry* e : files) out.push_back(e->path);
        return out;
    };
    const std::vector<std::string> same = paths(index.sameKnotElsewhere(own));
    ASSERT_EQ(same.size(), 21u);  // 19 others of its image, and the two either way
    EXPECT_EQ(same[0], "r1.cyp");
    EXPECT_EQ(std::count(same.begin(), same.end(), "r11.cyp"), 0);  // its own signature's page lists it
    EXPECT_EQ(std::count(same.begin(), same.end(), "r13.cyp"), 1);
    EXPECT_EQ(std::count(same.begin(), same.end(), "unsure.cyp"), 1);
    EXPECT_EQ(std::count(same.begin(), same.end(), "old.cyp"), 1);
    EXPECT_EQ(paths(index.sameKnotElsewhere(own, 3)), (std::vector<std::string>{"r1.cyp", "r3.cyp", "r5.cyp"}));
    EXPECT_EQ(paths(index.mirrorImages(own, 2)), (std::vector<std::string>{"r0.cyp", "r2.cyp"}));
    EXPECT_EQ(index.mirrorImages(own).size(), 20u);
    EXPECT_EQ(index.mirrorImages(*index.find("unsure.cyp")).size(), 0u);
    EXPECT_EQ(index.sameKnotElsewhere(*index.find("unsure.cyp")).size(), 42u);
    EXPECT_EQ(index.knotFiles("3a_1").size(), 43u);
    EXPECT_EQ(index.knotFiles("4a_1").size(), 1u);
    EXPECT_TRUE(index.knotFiles("5a_1").empty());
    EXPECT_TRUE(index.sameKnotElsewhere(*index.find("eight.cyp")).empty());
}

}  // namespace
}  // namespace zindle
