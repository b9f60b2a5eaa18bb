// zindle-cli library publish: the site it writes, and what publishing
// again writes, keeps and removes.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "CypherGallery.h"
#include "library/site/SiteState.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

const std::string kFour = gallery::fourCrossings;
const std::string kHostile =
    "Zindle Version 4.x\r\n<script>x()</script> \"Bell\" & 'Rope'\r\nrefs\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n12\r\n0\r\n";

// What a file's replacement would change: its inode (renamed into place)
// and its time.
struct Stamp {
    ino_t inode;
    std::int64_t modified;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

std::map<std::string, Stamp> stamps(const fs::path& root) {
    std::map<std::string, Stamp> out;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        struct stat s {};
        ::stat(item.path().c_str(), &s);
        out[fs::relative(item.path(), root).string()] = {s.st_ino, std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
    }
    return out;
}

std::set<std::string> changed(const std::map<std::string, Stamp>& before, const std::map<std::string, Stamp>& after) {
    std::set<std::string> out;
    for (const auto& [path, stamp] : after)
        if (!before.contains(path) || before.at(path) != stamp) out.insert(path);
    for (const auto& [path, stamp] : before)
        if (!after.contains(path)) out.insert(path + " (removed)");
    return out;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// knots.json and its parts as one: the title, every signature's entries
// and every name's signatures.
QJsonObject wholeIndex(const fs::path& site) {
    const QJsonObject manifest = QJsonDocument::fromJson(QByteArray::fromStdString(slurp(site / "knots.json"))).object();
    QJsonObject signatures, names;
    for (const auto& [parts, key, into] : {std::tuple{"signature_parts", "signatures", &signatures},
                                           std::tuple{"name_parts", "names", &names}})
        for (const auto& part : manifest[parts].toArray()) {
            const std::string file = part.toObject()["file"].toString().toStdString();
            const QJsonObject held =
                QJsonDocument::fromJson(QByteArray::fromStdString(slurp(site / file))).object()[key].toObject();
            for (const QString& k : held.keys()) {
                QJsonArray all = (*into)[k].toArray();
                for (const auto& value : held[k].toArray()) all.append(value);
                (*into)[k] = all;
            }
        }
    return {{"title", manifest["title"]}, {"signatures", signatures}, {"names", names}};
}

// The pages over every knot, by path.
std::map<std::string, std::string> indexPages(const fs::path& site) {
    std::map<std::string, std::string> pages;
    for (const char* page : {"index.html", "404.html", "knots.json"}) pages[page] = slurp(site / page);
    if (fs::is_directory(site / "list"))
        for (const auto& item : fs::directory_iterator(site / "list"))
            pages["list/" + item.path().filename().string()] = slurp(item.path());
    return pages;
}

class PublishCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zindle-publishcli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(lib / "sub");
        for (const auto& example : fs::directory_iterator(EXAMPLES_DIR)) fs::copy(example.path(), lib);
        write("lib/sub/four.cyp", kFour);
        write("lib/hostile.cyp", kHostile);
        write("lib/broken.cyp", "Zindle Version 4.x\r\nBroken\r\n\r\n\r\n\r\n\r\n\r\n12a\r\n0\r\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    Result publish(const std::string& args = {}, const fs::path& site = {}) const {
        return clitest::runcli(
            "library publish " + args + " '" + lib.string() + "' '" + (site.empty() ? out : site).string() + "'",
            (dir / "stderr.txt").string());
    }
    // The pages over every knot as a first publishing makes them, made again
    // in part when one file changed.
    void expectIndexesAsFresh() const {
        const fs::path fresh = dir / "fresh";
        fs::remove_all(fresh);
        ASSERT_EQ(publish({}, fresh).status, 0);
        const auto made = indexPages(out), wanted = indexPages(fresh);
        for (const auto& [path, bytes] : wanted) EXPECT_EQ(made.contains(path) ? made.at(path) : "(none)", bytes) << path;
        EXPECT_EQ(made.size(), wanted.size());
    }

    fs::path dir;
    fs::path lib = fs::temp_directory_path() / ("zindle-publishcli-" + std::to_string(::getpid())) / "lib";
    fs::path out = fs::temp_directory_path() / ("zindle-publishcli-" + std::to_string(::getpid())) / "site";
};

TEST_F(PublishCliTest, WritesEveryKnotsPagePictureAndFile) {
    const Result r = publish("--title 'Our club'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("6 cyphers published"), std::string::npos) << r.out;
    const QJsonObject site = wholeIndex(out);
    EXPECT_EQ(site["title"].toString(), "Our club");
    const QJsonObject signatures = site["signatures"].toObject();
    std::size_t entries = 0;
    for (const QString& signature : signatures.keys()) {
        for (const auto& value : signatures[signature].toArray()) {
            const QJsonObject e = value.toObject();
            ++entries;
            const std::string page = e["page"].toString().toStdString();
            EXPECT_TRUE(fs::is_regular_file(out / page / "index.html")) << page;
            EXPECT_EQ(slurp(out / e["picture"].toString().toStdString()).rfind("<svg ", 0), 0u);
            const std::string file = e["file"].toString().toStdString();
            EXPECT_EQ(slurp(out / file), slurp(lib / file.substr(4))) << file;
        }
    }
    EXPECT_EQ(entries, 6u);
    EXPECT_EQ(site["names"].toObject()["Four crossings"].toArray(), QJsonArray{"1010"});
    EXPECT_TRUE(site["names"].toObject().contains("<script>x()</script> \"Bell\" & 'Rope'"));
    EXPECT_TRUE(fs::is_regular_file(out / "404.html"));
    EXPECT_TRUE(fs::is_regular_file(out / "index.html"));
    // Read as the library reads it: a spar line that is no number is a
    // warning, shown on its page, and the file is still published. Its
    // diagram is empty: no working end.
    const std::string broken = site["names"].toObject()["Broken"].toArray()[0].toString().toStdString();
    const QJsonObject brokenEntry = signatures[QString::fromStdString(broken)].toArray()[0].toObject();
    EXPECT_EQ(brokenEntry["page"].toString(), "no-working-end/");
    EXPECT_NE(slurp(out / "no-working-end" / "index.html").find("&#39;12a&#39; is not a valid integer value."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(out / std::string(36, '0')));
    EXPECT_NE(slurp(out / "list" / "s-none.html").find("href=\"../no-working-end/\""), std::string::npos);
}

// Each signature's page names its knots, and lists the other drawings of
// each and its mirror image apart: pages a new file is listed on are made
// again, whatever their own files.
TEST_F(PublishCliTest, PagesNameTheKnotsAndListOtherDrawingsAndMirrorImages) {
    for (const char* name : {"figure-eight-knot.cyp", "reef-knot.cyp", "overhand-knot.cyp"})
        fs::copy_file(fs::path(TEMPLATES_DIR) / name, lib / name);
    ASSERT_EQ(publish().status, 0);
    const std::string eight = slurp(out / "10101010" / "index.html");
    EXPECT_NE(eight.find("figure-eight"), std::string::npos) << eight;
    EXPECT_NE(eight.find("(4_1)"), std::string::npos);
    EXPECT_NE(eight.find("<span class=\"chirality\">amphichiral</span>"), std::string::npos);
    EXPECT_NE(slurp(out / "101010101010" / "index.html").find("reef knot (square knot), 3_1 # 3_1*"), std::string::npos);
    const std::string overhand = slurp(out / "101010" / "index.html");
    EXPECT_NE(overhand.find("trefoil (3_1)"), std::string::npos) << overhand;
    EXPECT_NE(overhand.find("right-handed"), std::string::npos);
    EXPECT_EQ(overhand.find("mirror image"), std::string::npos);
    // The lists by name: every name each knot goes by, and which image
    // of a chiral one is drawn where.
    std::string names;
    for (const auto& item : fs::directory_iterator(out / "list"))
        if (item.path().filename().string().starts_with("n-") && item.path().extension() == ".html") names += slurp(item.path());
    for (const char* row : {"<li>4_1: <a href=\"../10101010/\">", "<li>4a_1: <a href=\"../10101010/\">",
                            "<li>figure-eight: <a href=\"../10101010/\">", "<li>reef knot (square knot): <a href=\"../101010101010/\">",
                            "<li>3_1 # 3_1*: <a href=\"../101010101010/\">",
                            "<li>trefoil: <a href=\"../101010/\"><code>101010</code></a> (right-handed)</li>"})
        EXPECT_NE(names.find(row), std::string::npos) << row << "\n" << names;

    // Closed, with no working end: pages of their own. The twist knot of one
    // half-twist is the other trefoil; the closed torus knot the same one.
    const auto tie = [&](const std::string& args, const char* name) {
        ASSERT_EQ(clitest::runcli("template " + args + " '" + (lib / name).string() + "'", (dir / "stderr.txt").string()).status, 0);
    };
    tie("twist --half-twists 1 --closed", "left.cyp");
    ASSERT_EQ(publish().status, 0);
    std::string page = slurp(out / "101010" / "index.html");
    EXPECT_NE(page.find("<li class=\"mirror\"><a href=\"../no-working-end/\">Twist knot, 1 half-twist</a> (mirror image)"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("The same knot drawn differently"), std::string::npos);
    EXPECT_NE(slurp(out / "no-working-end" / "index.html").find("Overhand knot</a> (mirror image)"), std::string::npos);

    tie("torus --crossings 3 --closed", "closed.cyp");
    ASSERT_EQ(publish().status, 0);
    page = slurp(out / "101010" / "index.html");
    const std::size_t mirror = page.find("<h2>Its mirror image</h2>");
    ASSERT_NE(mirror, std::string::npos);
    EXPECT_NE(page.substr(0, mirror).find("<li class=\"same\"><a href=\"../no-working-end/\">Torus T(2, 3)</a>"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("Torus T(2, 3)", mirror), std::string::npos);
}

TEST_F(PublishCliTest, PublishingAgainRewritesOnlyWhatChanged) {
    ASSERT_EQ(publish().status, 0);
    const auto first = stamps(out);
    const Result again = publish();
    ASSERT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("0 files written"), std::string::npos) << again.out;
    EXPECT_EQ(changed(first, stamps(out)), std::set<std::string>{});

    // A new name for one knot: its page, its copy and the two indexes.
    std::string four = kFour;
    four.replace(four.find("Four crossings"), 14, "Four overs");
    write("lib/sub/four.cyp", four);
    ASSERT_EQ(publish().status, 0);
    const auto second = stamps(out);
    EXPECT_EQ(changed(first, second),
              (std::set<std::string>{"1010/index.html", "cyp/sub/four.cyp", "knots.json", "list/n-f.html", "list/n-f.json",
                                     "list/s-1010.html", "list/s-1010.json", ".zindle-publish"}));
    expectIndexesAsFresh();

    // A knot that leaves takes its page, picture and copy with it.
    fs::remove(lib / "sub" / "four.cyp");
    ASSERT_EQ(publish().status, 0);
    EXPECT_FALSE(fs::exists(out / "1010"));
    EXPECT_FALSE(fs::exists(out / "cyp" / "sub"));
    const auto removed = changed(second, stamps(out));
    EXPECT_TRUE(removed.contains("cyp/sub/four.cyp (removed)"));
    EXPECT_TRUE(removed.contains("1010/index.html (removed)"));
    // And its signatures' list, now empty.
    EXPECT_TRUE(removed.contains("list/s-1010.html (removed)"));
    EXPECT_TRUE(removed.contains("list/s-1010.json (removed)"));
    expectIndexesAsFresh();

    // A knot that joins a signature of its own, and another title.
    write("lib/sub/five.cyp", kFour);
    ASSERT_EQ(publish().status, 0);
    expectIndexesAsFresh();
    ASSERT_EQ(publish("--title Another").status, 0);
    const fs::path fresh = dir / "fresh";
    fs::remove_all(fresh);
    ASSERT_EQ(publish("--title Another", fresh).status, 0);
    EXPECT_EQ(slurp(out / "index.html"), slurp(fresh / "index.html"));
}

// A signature's pages follow its files in number: those it no longer
// needs are removed, and each page is as a first publishing makes it.
TEST_F(PublishCliTest, ASignaturesPagesComeAndGoWithItsFiles) {
    fs::create_directories(lib / "many");
    const auto files = [&](int from, int to) {
        for (int n = from; n < to; ++n) write("lib/many/" + std::to_string(n) + ".cyp", kFour);
    };
    files(0, 45);
    ASSERT_EQ(publish().status, 0);
    EXPECT_TRUE(fs::is_regular_file(out / "1010" / "page-3.html"));
    EXPECT_FALSE(fs::exists(out / "1010" / "page-4.html"));
    const auto sameAsFresh = [&] {
        const fs::path fresh = dir / "fresh";
        fs::remove_all(fresh);
        ASSERT_EQ(publish({}, fresh).status, 0);
        for (const auto& item : fs::directory_iterator(fresh / "1010")) {
            if (item.path().extension() == ".html") {
                EXPECT_EQ(slurp(out / "1010" / item.path().filename()), slurp(item.path())) << item.path();
            }
        }
        std::size_t pages = 0;
        for (const auto& item : fs::directory_iterator(out / "1010")) pages += item.path().extension() == ".html";
        std::size_t wanted = 0;
        for (const auto& item : fs::directory_iterator(fresh / "1010")) wanted += item.path().extension() == ".html";
        EXPECT_EQ(pages, wanted);
    };
    for (int n = 10; n < 45; ++n) fs::remove(lib / "many" / (std::to_string(n) + ".cyp"));
    ASSERT_EQ(publish().status, 0);
    EXPECT_FALSE(fs::exists(out / "1010" / "page-2.html"));
    EXPECT_FALSE(fs::exists(out / "1010" / "page-3.html"));
    sameAsFresh();
    files(10, 70);
    ASSERT_EQ(publish().status, 0);
    EXPECT_TRUE(fs::is_regular_file(out / "1010" / "page-4.html"));
    sameAsFresh();
}

TEST_F(PublishCliTest, AStateThatCannotBeReadMeansWritingEverythingAgain) {
    ASSERT_EQ(publish().status, 0);
    const std::string home = slurp(out / "index.html");
    write("site/.zindle-publish", "zindle-site 1\n9999:short");
    const Result r = publish();
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(" 0 unchanged"), std::string::npos) << r.out;
    EXPECT_EQ(slurp(out / "index.html"), home);
}

TEST_F(PublishCliTest, RemovesNothingOutsideTheSiteWhateverTheStateSays) {
    ASSERT_EQ(publish().status, 0);
    write("keep.txt", "mine");
    // A state naming files outside the site as left to remove, by a
    // relative and an absolute path.
    const std::string bytes = slurp(out / ".zindle-publish");
    zindle::SiteState state;
    ASSERT_TRUE(zindle::readSiteState(bytes, state));
    const std::string absolute = (dir / "keep.txt").string();
    state.leftovers = {"../keep.txt", absolute, "cyp/../../keep.txt"};
    write("site/.zindle-publish", zindle::saveSiteState(state));
    ASSERT_EQ(publish().status, 0);
    EXPECT_EQ(slurp(dir / "keep.txt"), "mine");
}

TEST_F(PublishCliTest, PagesChangedByHandAreMadeWholeAgain) {
    ASSERT_EQ(publish().status, 0);
    write("site/index.html", "edited");
    write("site/knots.json", "{}");
    std::string four = kFour;
    four.replace(four.find("Four crossings"), 14, "Four overs");
    write("lib/sub/four.cyp", four);
    ASSERT_EQ(publish().status, 0);
    expectIndexesAsFresh();
}

TEST_F(PublishCliTest, AFolderMovedStillTakesAwayTheKnotsThatLeft) {
    ASSERT_EQ(publish().status, 0);
    const auto before = stamps(out);
    const fs::path moved = dir / "moved";
    fs::rename(lib, moved);
    fs::remove(moved / "sub" / "four.cyp");
    const Result r = clitest::runcli("library publish '" + moved.string() + "' '" + out.string() + "'",
                                     (dir / "stderr.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" removed"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "1010"));
    EXPECT_FALSE(fs::exists(out / "cyp" / "sub" / "four.cyp"));
    EXPECT_TRUE(fs::exists(out / "cyp" / "hostile.cyp"));
    // Only what changed is written: the rest is as the last publishing left
    // it, but for the lists and the state.
    for (const std::string& path : changed(before, stamps(out)))
        EXPECT_TRUE(path.ends_with("(removed)") || path == "index.html" || path == "knots.json" ||
                    path.starts_with("list/") || path == ".zindle-publish")
            << path;
}

TEST_F(PublishCliTest, AFileThatCouldNotBeWrittenIsWrittenNextTime) {
    // A file where the folder of a page and its picture should be.
    fs::create_directories(out);
    write("site/1010", "in the way");
    const Result first = publish();
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("1010"), std::string::npos) << first.err;
    fs::remove(out / "1010");
    const Result again = publish();
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::is_regular_file(out / "1010" / "index.html"));
    EXPECT_EQ(std::distance(fs::directory_iterator(out / "1010"), fs::directory_iterator()), 2);  // and the picture
    EXPECT_NE(slurp(out / "list" / "s-1010.html").find("href=\"../1010/\""), std::string::npos);
    const auto before = stamps(out);
    ASSERT_EQ(publish().status, 0);
    EXPECT_EQ(changed(before, stamps(out)), std::set<std::string>{});
}

TEST_F(PublishCliTest, FollowsNoLinkInsideTheSite) {
    fs::create_directories(dir / "outside");
    write("outside/victim.txt", "mine");
    write("outside/hostile.cyp", "mine");

    // A state naming a leftover under a link to a folder outside.
    ASSERT_EQ(publish().status, 0);
    zindle::SiteState state;
    const std::string bytes = slurp(out / ".zindle-publish");
    ASSERT_TRUE(zindle::readSiteState(bytes, state));
    state.leftovers = {"escape/victim.txt"};
    write("site/.zindle-publish", zindle::saveSiteState(state));
    fs::create_directory_symlink(dir / "outside", out / "escape");
    EXPECT_EQ(publish().status, 0);
    EXPECT_EQ(slurp(dir / "outside" / "victim.txt"), "mine");

    // The copies' folder a link to another: refused, once, and nothing written there.
    fs::remove_all(out);
    fs::create_directories(out);
    fs::create_directory_symlink(dir / "outside", out / "cyp");
    const Result refused = publish();
    EXPECT_EQ(refused.status, 1);
    const std::string message = out.string() + "/cyp: it is a symbolic link";
    ASSERT_NE(refused.err.find(message), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find(message), refused.err.rfind(message)) << refused.err;
    EXPECT_EQ(slurp(dir / "outside" / "hostile.cyp"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "outside"), fs::directory_iterator()), 2);
    // Once the link is gone, the copies it stood in the way of are written.
    fs::remove(out / "cyp");
    ASSERT_EQ(publish().status, 0);
    EXPECT_EQ(slurp(out / "cyp" / "hostile.cyp"), kHostile);
    EXPECT_TRUE(fs::is_regular_file(out / "cyp" / "sub" / "four.cyp"));
}

namespace {

// A knot of 130 crossings, as three cords of crossings in a row: a
// signature of 260 characters, too long to name a folder.
std::string longKnot() {
    const auto cord = [](int row, int crossings) {
        const auto at = [row](int column, char tile) { return std::string{' ', char('a' + column), char('a' + row), tile}; };
        std::string notation = at(0, 'a');
        for (int c = 1; c <= crossings; ++c) notation += at(c, c % 3 ? 'g' : 'h');
        return notation + at(crossings + 1, 'a');
    };
    return "Zindle Version 4.x\r\nLong\r\n\r\n\r\n" + cord(2, 99) + "\r\n" + cord(5, 99) + "\r\n" + cord(8, 62) +
           "\r\n12\r\n0\r\n";
}

}  // namespace

TEST_F(PublishCliTest, ALongSignatureGetsAPageUnderAShortName) {
    write("lib/long.cyp", longKnot());
    ASSERT_EQ(publish().status, 0);
    const QJsonObject site = wholeIndex(out);
    const std::string signature = site["names"].toObject()["Long"].toArray()[0].toString().toStdString();
    ASSERT_EQ(signature.size(), 260u);
    // The first part of the signature and a digest of the whole, written
    // out: the editor finds the page by the same name.
    const std::string folder = signature.substr(0, 128) + "-b29cf67c7acbbeccb0462095c6ae159b";
    const std::string page = slurp(out / folder / "index.html");
    EXPECT_NE(page.find("<code>" + signature + "</code>"), std::string::npos);
    const std::string list = slurp(out / "list" / ("s-" + signature.substr(0, 6) + ".html"));
    EXPECT_NE(list.find("href=\"../" + folder + "/\""), std::string::npos);
    EXPECT_EQ(site["signatures"].toObject()[QString::fromStdString(signature)].toArray()[0].toObject()["page"].toString(),
              QString::fromStdString(folder + "/"));
    // The same on every publishing: a republish equals a fresh one.
    const auto before = stamps(out);
    ASSERT_EQ(publish().status, 0);
    EXPECT_EQ(changed(before, stamps(out)), std::set<std::string>{});
    expectIndexesAsFresh();
}

TEST_F(PublishCliTest, PublishesAFileNameOf255Bytes) {
    const std::string name = std::string(251, 'n') + ".cyp";
    write("lib/" + name, kFour);
    const Result r = publish();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(out / "cyp" / name), kFour);
}

TEST_F(PublishCliTest, OnePublishingAtATime) {
    // Another process holding the site while it publishes.
    ASSERT_EQ(publish().status, 0);
    const Result refused = clitest::runcli("library publish '" + lib.string() + "' '" + out.string() + "'",
                                           (dir / "stderr.txt").string(),
                                           "flock '" + (out / ".zindle-publish").string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(out.string() + " is being published by another process"), std::string::npos)
        << refused.err;

    // Two libraries of a hundred files each published into one site at
    // once: whichever ran, the next publishing leaves only its own files.
    const fs::path other = dir / "other";
    fs::create_directories(other);
    for (int n = 0; n < 100; ++n) write("other/k" + std::to_string(n) + ".cyp", kFour);
    for (int round = 0; round < 3; ++round) {
        clitest::runcli("'" + lib.string() + "' '" + other.string() + "' '" + out.string() + "'",
                        (dir / "stderr.txt").string(),
                        "sh -c '\"$0\" library publish \"$1\" \"$3\" & \"$0\" library publish \"$2\" \"$3\"; wait'");
        ASSERT_EQ(publish().status, 0);
        std::set<std::string> files, fresh;
        for (const auto& [path, stamp] : stamps(out)) files.insert(path);
        fs::remove_all(dir / "fresh");
        ASSERT_EQ(publish({}, dir / "fresh").status, 0);
        for (const auto& [path, stamp] : stamps(dir / "fresh")) fresh.insert(path);
        EXPECT_EQ(files, fresh) << "round " << round;
    }
}

TEST_F(PublishCliTest, APageTooLargeToReadIsMadeAgain) {
    ASSERT_EQ(publish().status, 0);
    // Sparse: a terabyte that no publishing can hold in memory.
    ASSERT_EQ(::truncate((out / "index.html").c_str(), off_t(1) << 40), 0);
    std::string four = kFour;
    four.replace(four.find("Four crossings"), 14, "Four overs");
    write("lib/sub/four.cyp", four);
    const Result r = clitest::runcli("library publish '" + lib.string() + "' '" + out.string() + "'",
                                     (dir / "stderr.txt").string(), "timeout 60");
    ASSERT_EQ(r.status, 0) << r.err;
    expectIndexesAsFresh();
}

TEST_F(PublishCliTest, RefusesWhatItCannotDo) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const std::string site = "'" + out.string() + "'";
    write("file", "x");
    const Case cases[] = {
        {"library publish", 2, "publish needs a library folder and a site folder"},
        {"library publish --title", 2, "--title needs a text"},
        {"library publish --colour red a b", 2, "unknown option '--colour'"},
        {"library publish '" + (dir / "none").string() + "' " + site, 1, "no library folder at"},
        {"library publish '" + lib.string() + "' '" + (dir / "file").string() + "'", 1, "cannot make the folder"},
        {"library publish '" + lib.string() + "' '" + (lib / "site").string() + "'", 1, "lies inside the library"},
    };
    for (const Case& c : cases) {
        const Result r = clitest::runcli(c.args, (dir / "stderr.txt").string());
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(lib / "site"));
}

}  // namespace
