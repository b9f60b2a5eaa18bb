// The published site's pages and index, from entries made here.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cypher/Signature.h"
#include "library/site/PublishedSite.h"

using namespace zindle;

namespace {

LibraryEntry entry(std::string path, std::string name, std::string canonical, std::string references = {}) {
    LibraryEntry e;
    e.path = std::move(path);
    e.name = std::move(name);
    e.canonical = canonical;
    e.signature = std::move(canonical);
    e.references = std::move(references);
    return e;
}

const SiteFile* file(const std::vector<SiteFile>& files, const std::string& path) {
    auto it = std::find_if(files.begin(), files.end(), [&](const SiteFile& f) { return f.path == path; });
    return it == files.end() ? nullptr : &*it;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

const std::string kHostile = "<script>fetch('/ran')</script> \"Bell & Rope\"";

}  // namespace

TEST(PublishedSite, PlacesEachKnotByItsCanonicalSignature) {
    // As the index holds one: the waiting message's canonical form is 36 zeros.
    LibraryEntry waiting = entry("w.cyp", "W", canonicalSignature(kWaitingMessage));
    waiting.signature = kWaitingMessage;
    std::string longest;
    for (int i = 0; i < 130; ++i) longest += "10";
    struct Case {
        LibraryEntry e;
        std::string folder;
    };
    const Case cases[] = {
        {entry("a.cyp", "A", "1011"), "1011"},
        {entry("b.cyp", "B", ""), "no-crossings"},
        {entry("c.cyp", "C", std::string(kWaitingMessage)), "no-working-end"},
        {waiting, "no-working-end"},
        {entry("d.cyp", "D", std::string(255, '1')), std::string(255, '1')},
        // A name of its own for a signature too long to name a folder.
        {entry("e.cyp", "E", std::string(255, '1') + "0"), std::string(128, '1') + "-81bf832e8131df44bb43aa1c4a4f9552"},
        {entry("f.cyp", "F", longest), longest.substr(0, 128) + "-3810c1b566e8841475c60eda3eaf4985"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sitePageFolder(c.e), c.folder);
        EXPECT_TRUE(sitePicturePath(c.e).starts_with(c.folder + "/")) << sitePicturePath(c.e);
        EXPECT_TRUE(sitePicturePath(c.e).ends_with(".svg"));
    }
    // A picture is named for its file alone, so other files never move it.
    EXPECT_EQ(sitePicturePath(entry("x/a.cyp", "A", "10")), sitePicturePath(entry("x/a.cyp", "Other", "10")));
    EXPECT_NE(sitePicturePath(entry("x/a.cyp", "A", "10")), sitePicturePath(entry("y/a.cyp", "A", "10")));
    EXPECT_EQ(siteCypherPath(entry("x/a.cyp", "A", "10")), "cyp/x/a.cyp");
    EXPECT_EQ(siteUrl("cyp/a b/\xc3\xbc&#?.cyp"), "cyp/a%20b/%C3%BC%26%23%3F.cyp");
}

TEST(PublishedSite, EscapesEveryTextAndCarriesNoScript) {
    const LibraryIndex index({entry("sub/<b>&\".cyp", kHostile, "10", "AKA \"><img src=/ran>"),
                              entry("plain.cyp", "Plain", "10")});
    const auto files = sitePages(index, "Club's <library>");
    ASSERT_TRUE(file(files, "index.html") && file(files, "10/index.html") && file(files, "404.html") &&
                file(files, "knots.json"));
    for (const SiteFile& f : files) {
        EXPECT_EQ(lower(f.bytes).find("<script"), std::string::npos) << f.path;
        EXPECT_EQ(f.bytes.find("<img src=/ran"), std::string::npos) << f.path;
        if (f.path.ends_with(".html")) {
            EXPECT_NE(f.bytes.find("Content-Security-Policy\" content=\"default-src 'none'; script-src 'none';"),
                      std::string::npos)
                << f.path;
            EXPECT_NE(f.bytes.find("Club&#39;s &lt;library&gt;"), std::string::npos) << f.path;
        }
    }
    const std::string& page = file(files, "10/index.html")->bytes;
    EXPECT_NE(page.find("&lt;script&gt;fetch(&#39;/ran&#39;)&lt;/script&gt; &quot;Bell &amp; Rope&quot;"),
              std::string::npos);
    // Links relative to the page, so the site works at any address.
    EXPECT_NE(page.find("href=\"../cyp/sub/%3Cb%3E%26%22.cyp\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"" + sitePicturePath(index.entries()[0]).substr(3) + "\""), std::string::npos);
    EXPECT_NE(page.find("href=\"../\""), std::string::npos);
    const std::string& json = file(files, "list/s-10.json")->bytes;
    EXPECT_NE(json.find("\"name\":\"\\u003cscript>fetch('/ran')\\u003c/script> \\\"Bell & Rope\\\"\""),
              std::string::npos);
}

TEST(PublishedSite, WritesControlCharactersAsZindleCliDoes) {
    // ESC, BEL, a tab and DEL; 0x81, which the code page leaves as U+0081, a C1 control.
    LibraryEntry e = entry("a\x1b]0;x\x07.cyp", "Bell\x07 \x1b[31mRed\tx\x7f\x81", "10", "\x1b[2J");
    e.warning = "line\x1b[1m";
    const auto files = sitePages(LibraryIndex({e}), "Club\x1b[5m");
    for (const SiteFile& f : files) {
        if (!f.path.ends_with(".html")) continue;
        for (char c : f.bytes)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f') << f.path << ": " << int(c);
        EXPECT_EQ(f.bytes.find("\xc2\x81"), std::string::npos) << f.path;
        EXPECT_NE(f.bytes.find("Club\\x1B[5m"), std::string::npos) << f.path;
    }
    const std::string& page = file(files, "10/index.html")->bytes;
    EXPECT_NE(page.find("Bell\\x07 \\x1B[31mRed\\x09x\\x7F\\x81"), std::string::npos) << page;
    EXPECT_NE(page.find("\\x1B[2J"), std::string::npos);
    EXPECT_NE(page.find("a\\x1B]0;x\\x07.cyp"), std::string::npos);
    EXPECT_NE(page.find("line\\x1B[1m"), std::string::npos);
    EXPECT_NE(file(files, "list/n-b.html")->bytes.find("<li>Bell\\x07 \\x1B[31mRed"), std::string::npos);
}

TEST(PublishedSite, IndexesByNameAndSignature) {
    const LibraryIndex index({entry("a.cyp", "Reef", "10"), entry("b.cyp", "reef", "1011"), entry("c.cyp", "Reef", "1011"),
                              entry("d.cyp", "", "")});
    const auto files = sitePages(index, "Club");
    EXPECT_TRUE(file(files, "10/index.html") && file(files, "1011/index.html") && file(files, "no-crossings/index.html"));
    EXPECT_NE(file(files, "list/n-r.json")->bytes.find("\"Reef\":[\"10\",\"1011\"]"), std::string::npos);
    EXPECT_NE(file(files, "list/n-r.json")->bytes.find("\"reef\":[\"1011\"]"), std::string::npos);
    EXPECT_NE(file(files, "list/s-1011.json")->bytes.find("\"file\":\"cyp/c.cyp\""), std::string::npos);
    const std::string& names = file(files, "list/n-r.html")->bytes;
    EXPECT_NE(names.find("<li>Reef: <a href=\"../10/\"><code>10</code></a> <a href=\"../1011/\"><code>1011</code></a></li>"),
              std::string::npos)
        << names;
    const std::string& home = file(files, "index.html")->bytes;
    EXPECT_NE(home.find("4 cyphers under 3 signatures"), std::string::npos);
    EXPECT_NE(home.find("<a href=\"list/s-1011.html\"><code>1011</code></a> <span class=\"count\">(2 cyphers)</span>"),
              std::string::npos)
        << home;
    EXPECT_NE(home.find("<a href=\"list/n-r.html\">R</a> <span class=\"count\">(2 names)</span>"), std::string::npos);
    // Headed as the home library heads it.
    EXPECT_NE(file(files, "list/s-none.html")->bytes.find("<a href=\"../no-crossings/\">(no crossings)</a>"),
              std::string::npos);
    EXPECT_NE(file(files, "no-crossings/index.html")->bytes.find("<h1>Signature (no crossings)</h1>"), std::string::npos);
    // The manifest names every part, with the first and last of what it holds.
    const std::string& manifest = file(files, "knots.json")->bytes;
    EXPECT_NE(manifest.find("{\"file\":\"list/s-1011.json\",\"page\":\"list/s-1011.html\",\"first\":\"1011\","
                            "\"last\":\"1011\",\"knots\":2}"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("{\"file\":\"list/n-r.json\",\"page\":\"list/n-r.html\",\"first\":\"Reef\",\"last\":\"reef\","
                            "\"names\":2}"),
              std::string::npos);

    const auto empty = sitePages(LibraryIndex(), "Club");
    EXPECT_EQ(empty.size(), 3u);  // the home page, 404.html and knots.json
    EXPECT_NE(file(empty, "index.html")->bytes.find("holds no knots yet"), std::string::npos);
}

namespace {

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A library of `n` files "k0.cyp"... under signatures that share their
// first characters in groups of `same`; knots `big` of them share one.
std::vector<LibraryEntry> manyKnots(int n, int big) {
    std::vector<LibraryEntry> entries;
    for (int k = 0; k < n; ++k) {
        std::string signature = "1";
        for (int bit = 0; bit < 12; ++bit) signature += (k >> bit) & 1 ? "1" : "0";
        if (k < big) signature = "10101010";
        entries.push_back(entry("k" + std::to_string(k) + ".cyp", "Knot " + std::to_string(k), signature));
    }
    return entries;
}

}  // namespace

TEST(PublishedSite, ListsInSmallPagesEachLinkingTheNext) {
    // 450 files of one signature among 3000: its files go on over pages.
    const LibraryIndex index(manyKnots(3000, 450));
    const auto files = siteIndexes(index, "Club");
    std::vector<std::string> paths;
    for (const SiteFile& f : files) paths.push_back(f.path);
    EXPECT_EQ(paths, siteIndexPaths(index));
    std::size_t listed = 0;
    std::vector<const SiteFile*> lists;
    for (const SiteFile& f : files)
        if (f.path.starts_with("list/s-") && f.path.ends_with(".html")) lists.push_back(&f);
    ASSERT_GT(lists.size(), 15u);
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const std::string& page = lists[k]->bytes;
        const std::size_t shown = occurrences(page, "<li class=\"entry\">");
        EXPECT_LE(shown, kSiteKnotsAPage) << lists[k]->path;
        // Text alone: the signatures' pages show the pictures.
        EXPECT_EQ(occurrences(page, "<img"), 0u);
        listed += shown;
        // Previous and next, in the order of the contents.
        if (k) {
            EXPECT_NE(page.find("rel=\"prev\" href=\"" + lists[k - 1]->path.substr(5) + "\""), std::string::npos);
        }
        if (k + 1 < lists.size()) {
            EXPECT_NE(page.find("rel=\"next\" href=\"" + lists[k + 1]->path.substr(5) + "\""), std::string::npos)
                << lists[k]->path;
        }
        EXPECT_NE(file(files, "index.html")->bytes.find("href=\"" + lists[k]->path + "\""), std::string::npos);
        EXPECT_NE(file(files, "knots.json")->bytes.find("\"page\":\"" + lists[k]->path + "\""), std::string::npos);
    }
    EXPECT_EQ(listed, 3000u);
    // The signature's 450 files begin a page of their own, after the
    // signatures before it, and go on over two more.
    EXPECT_NE(file(files, "list/s-101010.html")->bytes.find("<h1>Signatures 101010\xE2\x80\xA6 (page 1 of 4)</h1>"),
              std::string::npos);
    EXPECT_EQ(occurrences(file(files, "list/s-101010-2.html")->bytes, "<li class=\"entry\">"), kSiteKnotsAPage);
    EXPECT_TRUE(file(files, "list/s-101010-4.json"));
    // Each name page holds its share of the names, and the part beside it.
    EXPECT_EQ(occurrences(file(files, "list/n-k.html")->bytes, "<li>"), kSiteNamesAPage);
    EXPECT_EQ(occurrences(file(files, "list/n-k-6.json")->bytes, "\"Knot "), 3000 - 5 * kSiteNamesAPage);
    EXPECT_FALSE(file(files, "list/n-k-7.html"));
}

TEST(PublishedSite, AKnotThatJoinsMovesOnlyThePagesOfItsSection) {
    std::vector<LibraryEntry> entries = manyKnots(3000, 0);
    const auto before = siteIndexes(LibraryIndex(entries), "Club");
    entries.push_back(entry("new.cyp", "Zephyr", "1110000000001"));
    const auto after = siteIndexes(LibraryIndex(entries), "Club");
    std::set<std::string> changed;
    for (const SiteFile& f : after)
        if (const SiteFile* was = file(before, f.path); !was || was->bytes != f.bytes) changed.insert(f.path);
    // Beyond them, only the next and previous links of the pages beside.
    std::size_t besides = 0;
    for (const std::string& path : changed)
        if (!(path == "index.html" || path == "knots.json" || path.starts_with("list/s-111000") ||
              path.starts_with("list/n-z"))) {
            EXPECT_TRUE(path.ends_with(".html")) << path;
            ++besides;
        }
    EXPECT_LE(besides, 4u);
    EXPECT_TRUE(changed.contains("list/s-111000.html"));
    EXPECT_TRUE(changed.contains("list/n-z.json"));
}

TEST(PublishedSite, PagesAndIndexCarryTheKnotNamesAndTyingRuns) {
    LibraryEntry named = entry("t.cyp", "Trefoil", "101010");
    named.knotNames = {"3a_1"};
    named.knotTitles = {{"3_1", "trefoil", "left-handed"}};
    named.tyingRuns = {"Cord 1: O1 U1 / O1 U1 O1 <&>"};
    const auto files = sitePages(LibraryIndex({named, entry("u.cyp", "Unnamed", "10")}), "Club");
    const std::string& page = file(files, "101010/index.html")->bytes;
    EXPECT_NE(page.find("<dd class=\"knot\"><span class=\"knotname\">trefoil (3_1)</span>, census <code "
                        "class=\"census\">3a_1</code>, <span class=\"chirality\">left-handed</span></dd>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<dd class=\"tying\">Cord 1: O1 U1 / O1 U1 O1 &lt;&amp;&gt;</dd>"), std::string::npos) << page;
    EXPECT_EQ(file(files, "10/index.html")->bytes.find("class=\"tying\""), std::string::npos);
    const std::string json = file(files, "list/s-101010.json")->bytes + file(files, "list/s-10.json")->bytes;
    EXPECT_NE(json.find("\"knot_names\":[\"3a_1\",\"3_1\",\"trefoil\"],\"cords\":[{\"name\":\"trefoil (3_1)\",\"census\":"
                        "\"3a_1\",\"classical\":\"3_1\",\"common_name\":\"trefoil\",\"chirality\":\"left-handed\"}],"
                        "\"tying\":[\"Cord 1: O1 U1 / O1 U1 O1 \\u003c&>\"]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"knot_names\":[],\"cords\":[],\"tying\":[]"), std::string::npos);
}

// Each signature's page lists the other drawings of its knot, and its
// mirror image apart, linked to their pages.
TEST(PublishedSite, SignaturePageListsTheSameKnotAndItsMirrorImageApart) {
    const auto trefoil = [](std::string path, std::string canonical, const char* image) {
        LibraryEntry e = entry(path, "File " + path, std::move(canonical));
        e.knotNames = {"3a_1"};
        e.knotTitles = {{"3_1", "trefoil", *image == '+' ? "right-handed" : "left-handed"}};
        e.knotImage = image;
        e.sameKnot = "3a_1";
        return e;
    };
    LibraryEntry reef = entry("reef.cyp", "Reef", "101101");
    reef.knotNames = {"3a_1 # 3a_1*"};
    reef.knotTitles = {{"3_1 # 3_1*", "reef knot (square knot)", "amphichiral"}};
    reef.knotImage = "=";
    reef.sameKnot = "3a_1 # 3a_1*";
    const LibraryIndex index({trefoil("right.cyp", "101010", "+"), trefoil("again.cyp", "100", "+"),
                              trefoil("left.cyp", "110", "-"), reef});
    const auto files = sitePages(index, "Club");
    const std::string& right = file(files, "101010/index.html")->bytes;
    const std::size_t mirror = right.find("<h2>Its mirror image</h2>");
    ASSERT_NE(mirror, std::string::npos) << right;
    const std::string same = right.substr(0, mirror);
    EXPECT_NE(same.find("The same knot drawn differently"), std::string::npos);
    EXPECT_NE(same.find("<li class=\"same\"><a href=\"../100/\">File again.cyp</a>"), std::string::npos) << same;
    EXPECT_EQ(same.find("left.cyp"), std::string::npos);
    EXPECT_NE(right.find("<li class=\"mirror\"><a href=\"../110/\">File left.cyp</a> (mirror image)", mirror),
              std::string::npos);
    const std::string& reefPage = file(files, "101101/index.html")->bytes;
    EXPECT_NE(reefPage.find("reef knot (square knot), 3_1 # 3_1*"), std::string::npos);
    EXPECT_EQ(reefPage.find("The same knot drawn differently"), std::string::npos);
    EXPECT_EQ(reefPage.find("mirror image"), std::string::npos);
}

namespace {

// The names of the lists by name, page after page as knots.json lists
// them, as the pages show them; and the pages themselves.
std::vector<std::string> namesListed(const std::vector<SiteFile>& files, std::string& pages) {
    const std::string& manifest = file(files, "knots.json")->bytes;
    std::vector<std::string> names;
    for (std::size_t part = manifest.find("\"page\":\"list/n-"); part != std::string::npos;
         part = manifest.find("\"page\":\"list/n-", part + 1)) {
        const std::size_t from = part + 8;
        const std::string& page = file(files, manifest.substr(from, manifest.find('"', from) - from))->bytes;
        pages += page;
        for (std::size_t at = page.find("<li>"); at != std::string::npos; at = page.find("<li>", at + 1))
            names.push_back(page.substr(at + 4, page.find(": <a", at) - at - 4));
    }
    return names;
}

}  // namespace

TEST(PublishedSite, ListsEachNameOnceInOrderWhateverTheCase) {
    // Enough names that the list is sorted in parts and merged.
    std::vector<LibraryEntry> entries;
    for (int n = 0; n < 6000; ++n) {
        const std::string number = std::to_string((n * 7919) % 6000);
        LibraryEntry e = entry("k" + std::to_string(n) + ".cyp", (n % 3 ? "Knot " : "knot ") + number,
                               n % 2 ? "10" : "1011");
        if (n % 1000 < 2) e.knotNames = {"3a_1"};
        entries.push_back(std::move(e));
    }
    entries.push_back(entry("x.cyp", "\xC4rmel", "10"));  // single-byte Ä
    entries.push_back(entry("y.cyp", "Apple", "10"));
    entries.push_back(entry("z1.cyp", "Knot 0", "1011"));
    entries.push_back(entry("z2.cyp", "Knot 0", "10"));
    const auto files = sitePages(LibraryIndex(entries), "Club");
    std::string home;
    const std::vector<std::string> names = namesListed(files, home);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "3a_1");
    EXPECT_EQ(names[1], "Apple");
    EXPECT_EQ(names.back(), "\xC3\x84rmel");  // UTF-8, after every ASCII name
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::string a = lower(names[i - 1]), b = lower(names[i]);
        ASSERT_TRUE(a < b || (a == b && names[i - 1] < names[i])) << names[i - 1] << " / " << names[i];
    }
    EXPECT_NE(home.find("<li>3a_1: <a href=\"../10/\"><code>10</code></a> <a href=\"../1011/\"><code>1011</code></a></li>"),
              std::string::npos);
    // Each spelling once, with its signatures: "Knot 0" is drawn under both.
    EXPECT_NE(home.find("<li>Knot 0: <a href=\"../10/\"><code>10</code></a> <a href=\"../1011/\"><code>1011</code></a></li>\n"
                        "<li>knot 0: <a href=\"../1011/\"><code>1011</code></a></li>"),
              std::string::npos);
    EXPECT_NE(file(files, "list/n-k.json")->bytes.find("\"knot 0\":[\"1011\"]"), std::string::npos);
}

// Every name a knot is known by is listed, each linked to the signatures
// it is drawn under, with the image where the name alone does not say it.
TEST(PublishedSite, ListsEveryNameOfAKnotWithTheImageDrawn) {
    const auto named = [](std::string path, std::string canonical, std::string census, KnotTitle title) {
        LibraryEntry e = entry(std::move(path), "File", std::move(canonical));
        e.knotNames = {std::move(census)};
        e.knotTitles = {std::move(title)};
        return e;
    };
    LibraryEntry link = named("link.cyp", "1010", "0_1", {});
    link.knotNames.push_back("3a_1");
    link.knotTitles.push_back({"3_1", "trefoil", "mirror image"});
    const LibraryIndex index({named("left.cyp", "101010", "3a_1", {"3_1", "trefoil", "left-handed"}),
                              named("right.cyp", "110", "3a_1", {"3_1", "trefoil", "right-handed"}),
                              named("eight.cyp", "10101010", "4a_1", {"4_1", "figure-eight; 3-lead 2-bight Turk's head", "amphichiral"}),
                              named("reef.cyp", "101101", "3a_1 # 3a_1*", {"3_1 # 3_1*", "reef knot (square knot)", "amphichiral"}),
                              named("big.cyp", "1011", "5-lead 4-bight Turk's head (16 crossings)", {}), link});
    const auto files = sitePages(index, "Club");
    std::string pages;
    for (const SiteFile& f : files)
        if (f.path.starts_with("list/n-")) pages += f.bytes;
    for (const char* row : {
             "<li>3_1: <a href=\"../1010/\"><code>1010</code></a> (mirror image) <a href=\"../101010/\"><code>101010</code></a> "
             "(left-handed) <a href=\"../110/\"><code>110</code></a> (right-handed)</li>",
             "<li>3a_1: <a href=\"../1010/\"><code>1010</code></a> (mirror image)",
             "<li>trefoil: <a href=\"../1010/\"><code>1010</code></a> (mirror image)",
             "<li>4_1: <a href=\"../10101010/\"><code>10101010</code></a></li>",
             "<li>4a_1: <a href=\"../10101010/\"><code>10101010</code></a></li>",
             "<li>figure-eight: <a href=\"../10101010/\"><code>10101010</code></a></li>",
             "<li>3-lead 2-bight Turk&#39;s head: <a href=\"../10101010/\">",
             "<li>reef knot (square knot): <a href=\"../101101/\">",
             "<li>3_1 # 3_1*: <a href=\"../101101/\">",
             "<li>3a_1 # 3a_1*: <a href=\"../101101/\">",
             "<li>5-lead 4-bight Turk&#39;s head (16 crossings): <a href=\"../1011/\">",
             "<li>0_1: <a href=\"../1010/\"><code>1010</code></a></li>",
         })
        EXPECT_NE(pages.find(row), std::string::npos) << row;
    EXPECT_EQ(pages.find("amphichiral"), std::string::npos);
    EXPECT_NE(file(files, "list/n-t.json")->bytes.find("\"trefoil\":[\"1010\",\"101010\",\"110\"]"), std::string::npos);
    // The lists by signature name each file's knot too.
    EXPECT_NE(file(files, "list/s-101010.html")->bytes.find("trefoil (3_1)</span>, <span class=\"chirality\">left-handed"),
              std::string::npos);
    EXPECT_EQ(siteKnotNames(*index.find("eight.cyp")),
              (std::vector<std::string>{"4a_1", "4_1", "figure-eight", "3-lead 2-bight Turk's head"}));
}

// However many files share a signature, each of its pages shows a few
// dozen pictures, the first at the signature's own address.
TEST(PublishedSite, PagesTheFilesOfOneSignature) {
    const std::size_t many = 2 * kSiteFilesAPage + kSiteFilesAPage / 2;
    const LibraryIndex index(manyKnots(200, int(many)));
    const auto files = sitePages(index, "Club");
    const std::string folder = "10101010/";
    const SiteFile* pages[] = {file(files, folder + "index.html"), file(files, folder + "page-2.html"),
                               file(files, folder + "page-3.html")};
    ASSERT_TRUE(pages[0] && pages[1] && pages[2]);
    EXPECT_FALSE(file(files, folder + "page-4.html"));
    std::set<std::string> pictures;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string& page = pages[k]->bytes;
        EXPECT_LE(occurrences(page, "<img "), kSiteFilesAPage);
        for (std::size_t at = page.find("<img src=\""); at != std::string::npos; at = page.find("<img src=\"", at + 1))
            pictures.insert(page.substr(at + 10, page.find('"', at + 10) - at - 10));
        EXPECT_NE(page.find("<h1>Signature <code>10101010</code> (page " + std::to_string(k + 1) + " of 3)</h1>"),
                  std::string::npos);
        EXPECT_NE(page.find("These " + std::to_string(many) + " cyphers have the same over/under sequence"), std::string::npos);
        EXPECT_EQ(page.find("rel=\"prev\"") != std::string::npos, k > 0);
        EXPECT_EQ(page.find("rel=\"next\"") != std::string::npos, k < 2);
    }
    EXPECT_EQ(pictures.size(), many);
    EXPECT_NE(pages[1]->bytes.find("rel=\"prev\" href=\"index.html\""), std::string::npos);
    EXPECT_NE(pages[1]->bytes.find("rel=\"next\" href=\"page-3.html\""), std::string::npos);
    const std::vector<std::string> all = siteFiles(index);
    EXPECT_EQ(std::count(all.begin(), all.end(), folder + "page-3.html"), 1);
    EXPECT_EQ(all.size(), files.size() + 2 * 200);  // and a picture and a copy of each file
    // A signature of a few files keeps the one page it had.
    EXPECT_EQ(siteSignaturePagePaths(index.entries().back(), 1), std::vector<std::string>{siteUrl(sitePageFolder(index.entries().back())) + "/index.html"});
}

// A knot drawn in hundreds of files: each page names a few of its other
// drawings, and the knot's own pages list them all.
TEST(PublishedSite, AKnotOfManyDrawingsGetsPagesOfItsOwn) {
    std::vector<LibraryEntry> entries = manyKnots(330, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        LibraryEntry& e = entries[k];
        const bool left = k % 11 == 0;
        e.knotNames = {"3a_1"};
        e.knotTitles = {{"3_1", "trefoil", left ? "left-handed" : "right-handed"}};
        e.knotImage = left ? "-" : "+";
        e.sameKnot = "3a_1";
    }
    LibraryEntry eight = entry("eight.cyp", "Eight", "1111");
    eight.knotNames = {"4a_1"};
    eight.knotImage = "=";
    eight.sameKnot = "4a_1";
    entries.push_back(eight);
    entries.push_back(eight);
    entries.back().path = "eight2.cyp";
    entries.back().canonical = "111111";
    const LibraryIndex index(entries);
    const auto files = sitePages(index, "Club");
    const std::string knotPage = siteKnotPagePath(index.entries().front());
    EXPECT_TRUE(knotPage.starts_with("list/k-3a_1-")) << knotPage;
    std::size_t drawings = 0, pages = 0;
    for (const SiteFile& f : files)
        if (f.path.starts_with(knotPage.substr(0, knotPage.size() - 5))) {
            ++pages;
            drawings += occurrences(f.bytes, "<li class=\"drawing\">");
            EXPECT_NE(f.bytes.find("<h1>Every drawing of trefoil (3_1)"), std::string::npos) << f.path;
        }
    EXPECT_EQ(pages, 2u);
    EXPECT_EQ(drawings, 330u);
    const std::string& second = file(files, knotPage.substr(0, knotPage.size() - 5) + "-2.html")->bytes;
    EXPECT_NE(second.find("rel=\"prev\" href=\"" + knotPage.substr(5) + "\""), std::string::npos);
    EXPECT_NE(second.find("left-handed"), std::string::npos);
    const std::vector<std::string> paths = siteIndexPaths(index);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), knotPage), 1);

    const std::string& page = file(files, sitePagePath(index.entries()[5]))->bytes;
    EXPECT_EQ(occurrences(page, "<li class=\"same\">"), kSiteRelatedShown);
    EXPECT_EQ(occurrences(page, "<li class=\"mirror\">"), kSiteRelatedShown);
    EXPECT_EQ(occurrences(page, "<li class=\"more\"><a href=\"../" + knotPage + "\">"), 2u) << page;
    // A knot of two drawings lists the other and has no page of its own.
    const std::string& few = file(files, "1111/index.html")->bytes;
    EXPECT_NE(few.find("<li class=\"same\"><a href=\"../111111/\">Eight</a>"), std::string::npos) << few;
    EXPECT_EQ(few.find("class=\"more\""), std::string::npos);
    EXPECT_FALSE(file(files, siteKnotPagePath(eight)));
    for (const SiteFile& f : files) EXPECT_LT(f.bytes.size(), 200u * 1024) << f.path;
}

// A name drawn under thousands of signatures goes on over pages of a
// thousand links or so, each still linking the one before and after it.
TEST(PublishedSite, ANameOfThousandsOfSignaturesGoesOnOverPages) {
    std::vector<LibraryEntry> entries = manyKnots(2 * kSiteLinksAPage + 500, 0);
    for (LibraryEntry& e : entries) e.knotNames = {"0_1"};
    entries.push_back(entry("a.cyp", "Another", "10"));
    const auto files = siteIndexes(LibraryIndex(entries), "Club");
    std::size_t links = 0;
    std::vector<const SiteFile*> pages;
    for (const SiteFile& f : files)
        if (f.path.starts_with("list/n-0-9") && f.path.ends_with(".html")) pages.push_back(&f);
    ASSERT_EQ(pages.size(), 3u);
    for (const SiteFile* page : pages) {
        const std::size_t shown = occurrences(page->bytes, "<a href=\"../1");
        EXPECT_LE(shown, kSiteLinksAPage) << page->path;
        EXPECT_EQ(occurrences(page->bytes, "<li>0_1: "), 1u);
        links += shown;
    }
    EXPECT_EQ(links, entries.size() - 1);
    EXPECT_NE(pages[1]->bytes.find("rel=\"next\" href=\"n-0-9-3.html\""), std::string::npos);
    EXPECT_NE(file(files, "index.html")->bytes.find("0\xE2\x80\x93" "9</a> <span class=\"count\">(1 name)</span>"),
              std::string::npos);
}
