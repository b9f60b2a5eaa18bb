// The one reader and the saving of cypher files, on real files in a
// temporary folder.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/qt/FileBytes.h"

namespace fs = std::filesystem;

namespace zindle {
namespace {

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zindle-filebytes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const fs::path& file, const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    std::string read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A file of `size` bytes that takes no room on the disk.
    fs::path sparse(const std::string& name, std::uintmax_t size) const {
        write(dir / name, "");
        fs::resize_file(dir / name, size);
        return dir / name;
    }

    fs::path dir;
};

// None of these may block or be read into memory: each is refused with
// its reason before a byte is read.
TEST_F(FileBytesTest, OnlyRegularFilesOfCypherSizeAreRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo.cyp").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.cyp");
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {dir / "fifo.cyp", "it is not a regular file."},
        {dir / "folder.cyp", "it is a folder."},
        {"/dev/zero", "it is not a regular file."},
        {sparse("huge.cyp", (17u << 20)), "it is 17825792 bytes, more than the 16 MiB a cypher file can be."},
        {sparse("one-over.cyp", (16u << 20) + 1), "more than the 16 MiB"},
        {dir / "missing.cyp", "No such file or directory"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(readFileBytes(c.path, error)) << c.path;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open ") + QString::fromStdString(c.path.string())))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromStdString(c.reason))) << error.toStdString();
    }
}

TEST_F(FileBytesTest, ReadsWholeFilesUpToTheLimit) {
    const std::string bytes("Zindle Version 4.x\r\n\0\xff\r\n", 24);
    write(dir / "k.cyp", bytes);
    QString error;
    EXPECT_EQ(readFileBytes(dir / "k.cyp", error), bytes);
    EXPECT_EQ(readFileBytes(QString::fromStdString((dir / "k.cyp").string()), error), bytes);
    write(dir / "empty.cyp", "");
    EXPECT_EQ(readFileBytes(dir / "empty.cyp", error), "");
    const auto full = readFileBytes(sparse("full.cyp", 16u << 20), error);
    ASSERT_TRUE(full) << error.toStdString();
    EXPECT_EQ(full->size(), 16u << 20);
}

// Names are the file system's bytes: one that is not UTF-8 is read and
// replaced exactly, and shown with U+FFFD.
TEST_F(FileBytesTest, NamesThatAreNotUtf8) {
    const fs::path latin1 = dir / "caf\xe9.cyp";
    QString error;
    ASSERT_TRUE(saveFileBytes(latin1, "first", error)) << error.toStdString();
    ASSERT_TRUE(saveFileBytes(latin1, "second", error)) << error.toStdString();
    EXPECT_EQ(readFileBytes(latin1, error), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(readFileBytes(dir / "gon\xe9.cyp", error));
    EXPECT_EQ(error, QString::fromUtf8("Cannot open " + (dir / "gon\xef\xbf\xbd.cyp").string() +
                                       ": No such file or directory"));
}

// The folder's names, links and all, each with what it leads to.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string name = entry.path().lexically_relative(dir).string();
        if (entry.is_symlink()) name += " -> " + fs::read_symlink(entry.path()).string();
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A link stays a link and the file at the end of its chain is written,
// made when there is none yet; what cannot be followed is refused and
// changes nothing.
TEST_F(FileBytesTest, SaveWritesWhereTheLinksLead) {
    fs::create_directory(dir / "sub");
    write(dir / "real.cyp", "old");
    const std::string longName(255, 'n');
    const struct {
        const char* row;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it leads to
        std::string save;
        std::string written;  // empty when refused
        std::string error;
    } cases[] = {
        {"existing file", {{"link.cyp", (dir / "real.cyp").string()}}, "link.cyp", "real.cyp", ""},
        {"dangling", {{"dl.png", (dir / "nowhere.png").string()}}, "dl.png", "nowhere.png", ""},
        {"relative dangling", {{"rel.png", "nowhere2.png"}}, "rel.png", "nowhere2.png", ""},
        {"relative from its own folder", {{"sub/up.cyp", "../up-target.cyp"}}, "sub/up.cyp", "up-target.cyp", ""},
        {"chain", {{"a.cyp", "b.cyp"}, {"b.cyp", "sub/c.cyp"}}, "a.cyp", "sub/c.cyp", ""},
        {"long name", {}, longName, longName, ""},
        {"link to a long name", {{"to-long.cyp", longName + "x"}}, "to-long.cyp", "", "File name too long"},
        {"loop", {{"loop1.cyp", "loop2.cyp"}, {"loop2.cyp", "loop1.cyp"}}, "loop1.cyp", "",
         "it is a loop of links."},
        {"link to itself", {{"self.cyp", "./self.cyp"}}, "self.cyp", "", "it is a loop of links."},
        {"into a missing folder", {{"into.cyp", "missing/k.cyp"}}, "into.cyp", "",
         "the link leads into " + (dir / "missing").string() + ", a folder that does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        for (const auto& [name, leadsTo] : c.links) fs::create_symlink(leadsTo, dir / name);
        std::vector<std::string> before = listing(dir);
        QString error;
        const bool saved = saveFileBytes(dir / c.save, "new", error);
        if (c.error.empty()) {
            ASSERT_TRUE(saved) << error.toStdString();
            EXPECT_EQ(read(dir / c.written), "new");
            for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.first)) << link.first;
            // Saved again, over what the first save made.
            ASSERT_TRUE(saveFileBytes(dir / c.save, "newer", error)) << error.toStdString();
            EXPECT_EQ(read(dir / c.written), "newer");
            std::vector<std::string> after = listing(dir);
            std::erase(before, c.written);
            std::erase(after, c.written);
            EXPECT_EQ(after, before);  // nothing left beside it
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(error.toStdString(), "Cannot write " + (dir / c.save).string() + ": " + c.error);
            EXPECT_EQ(listing(dir), before);
        }
    }
    EXPECT_EQ(read(dir / "real.cyp"), "newer");

    write(dir / "blocker", "a file where a folder should be");
    fs::create_directory(dir / "folder.cyp");
    const std::vector<std::string> before = listing(dir);
    QString error;
    EXPECT_FALSE(saveFileBytes(dir / "blocker" / "k.cyp", "x", error));
    EXPECT_EQ(error.toStdString(), "Cannot write " + (dir / "blocker" / "k.cyp").string() + ": Not a directory");
    EXPECT_FALSE(saveFileBytes(dir / "folder.cyp", "x", error));
    EXPECT_EQ(error.toStdString(), "Cannot write " + (dir / "folder.cyp").string() + ": it is not a file.");
    EXPECT_EQ(listing(dir), before);
}

// Past the file-size limit, with SIGXFSZ ignored as both programs ignore
// it, the save fails with the reason and the old file stays whole.
TEST_F(FileBytesTest, SavePastTheFileSizeLimitKeepsTheOldFile) {
    write(dir / "k.cyp", "old contents");
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    QString error;
    const bool saved = saveFileBytes(dir / "k.cyp", std::string(100, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.toStdString(), "Cannot write " + (dir / "k.cyp").string() + ": File too large");
    EXPECT_EQ(read(dir / "k.cyp"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

mode_t modeOf(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

// A replacement keeps the old file's permissions, and its owner and group
// when the user may give them (root may: these tests run as root too).
TEST_F(FileBytesTest, SaveKeepsPermissionsAndOwnership) {
    QString error;
    for (const mode_t mode : {0600, 0640, 0664, 0604, 0751, 0200}) {
        const fs::path file = dir / ("k" + std::to_string(mode) + ".cyp");
        write(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
        }
        ASSERT_TRUE(saveFileBytes(file, "new", error)) << mode << " " << error.toStdString();
        EXPECT_EQ(modeOf(file), mode);
        struct stat status {};
        ::stat(file.c_str(), &status);
        EXPECT_EQ(status.st_uid, root ? 1234u : ::geteuid()) << mode;
        EXPECT_EQ(status.st_gid, root ? 5678u : ::getegid()) << mode;
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(read(file), "new");
    }
    // A new file gets what the umask allows.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(saveFileBytes(dir / "new.cyp", "new", error));
    ::umask(mask);
    EXPECT_EQ(modeOf(dir / "new.cyp"), 0644);
}

// A file no one may write is not replaced, not even by root, for whom
// access() allows anything.
TEST_F(FileBytesTest, SaveRefusesAReadOnlyFileWhoeverRuns) {
    write(dir / "k.cyp", "old");
    ASSERT_EQ(::chmod((dir / "k.cyp").c_str(), 0444), 0);
    QString error;
    EXPECT_FALSE(saveFileBytes(dir / "k.cyp", "new", error));
    EXPECT_EQ(error.toStdString(), "Cannot write " + (dir / "k.cyp").string() + ": the file is read-only.");
    EXPECT_EQ(read(dir / "k.cyp"), "old");
    EXPECT_EQ(modeOf(dir / "k.cyp"), 0444);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zindle
