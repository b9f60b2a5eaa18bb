// Runs the real zindle-cli on files in a temporary folder.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CypherGallery.h"
#include "cli/CliFolder.h"
#include "cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

class CliTest : public clitest::FolderTest {
protected:
    CliTest() : FolderTest("zindle-cli-") {}

    Result run(const std::string& args) const { return clitest::runcli(args, path("stderr.txt")); }
};

// The cord of the notation's worked example, saved with empty name and
// references: 59 bytes.
const std::string kSingleCord = gallery::singleCord;

// One cord crossing another, the crossing held in cord 1's layer.
const std::string kTwoCords =
    "Zindle Version 4.x\r\nTwo cords\r\nRefs\r\nstale\r\n abc bbg cba\r\n bad bcb\r\n\r\n3\r\n4\r\n";

TEST_F(CliTest, InfoJsonHasExactlyTheDocumentedKeys) {
    write("k.cyp", kTwoCords);
    Result r = run("info --json " + path("k.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"canonical_signature\":\"10\",\"cords\":[\" abc bbg cba\",\" bad bcb\",\"\"],"
              "\"header\":\"Zindle Version 4.x\",\"name\":\"Two cords\",\"overs_index\":\"\","
              "\"overs_index_line\":\"stale\",\"references\":\"Refs\",\"signature\":\"10\","
              "\"spar\":[3,4]}\n");
}

TEST_F(CliTest, InfoJsonMapsHighBytesAndClampsSpar) {
    // Byte 0x80 is the euro sign, 0x81 has no Windows-1252 character and
    // stands for U+0081; column 100 is byte 197.
    write("k.cyp", std::string("Zindle Version 4.x\r\n\x80\x81\r\n\r\n\r\n \xc5\xc5r\r\n\r\n\r\n99\r\n-4\r\n"));
    Result r = run("info --json " + path("k.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"name\":\"\xe2\x82\xac\xc2\x81\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\" \xc3\x85\xc3\x85r\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"spar\":[12,0]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"signature\":\" Waiting for Working End in top cord\""), std::string::npos);
}

TEST_F(CliTest, InfoWarnsOnHeaderAndReadsOn) {
    write("k.cyp", "Zindle Version 3\n\n\n\n cbc dbe ebj ecf edb\n");
    Result r = run("info " + path("k.cyp"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Version Error - file is Zindle Version 3\n");
    EXPECT_NE(r.out.find(" cbc dbe ebj ecf edb"), std::string::npos);
    EXPECT_NE(r.out.find("12 0"), std::string::npos);
}

TEST_F(CliTest, ApplyWritesWhatSaveWrites) {
    write("k.cyp", kTwoCords);
    Result r = run("apply swap-hand " + path("k.cyp") + " -o " + path("out.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Swap hand moves the crossing to cord 2 as a vertical-over crossing;
    // line 4 is the overs index of the result, spar lines as read.
    EXPECT_EQ(read("out.cyp"),
              "Zindle Version 4.x\r\nTwo cords\r\nRefs\r\n\r\n abc cba\r\n bad bbh bcb\r\n\r\n3\r\n4\r\n");

    r = run("apply nudge-down nudge-right nudge-up nudge-left " + path("single.cyp") + " -o " +
            path("back.cyp"));
    EXPECT_EQ(r.status, 1);
    write("single.cyp", kSingleCord);
    r = run("apply nudge-down nudge-right nudge-up nudge-left " + path("single.cyp") + " -o " +
            path("back.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read("back.cyp"), kSingleCord);
}

TEST_F(CliTest, FailuresWriteNothingAndKeepTheOldOutput) {
    write("out.cyp", "old contents");
    write("bad.cyp", "Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n5a\r\n0\r\n");
    struct Case {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"apply nudge-up " + path("bad.cyp") + " -o " + path("out.cyp"), 1,
         "'5a' is not a valid integer value."},
        {"apply nudge-up " + path("missing.cyp") + " -o " + path("out.cyp"), 1, "missing.cyp"},
        {"apply spin " + path("bad.cyp") + " -o " + path("out.cyp"), 2, "unknown operation 'spin'"},
        {"apply nudge-up " + path("bad.cyp"), 2, "-o"},
        {"info", 2, "usage:"},
        {"frobnicate", 2, "unknown command"},
    };
    for (const auto& c : cases) {
        Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_EQ(read("out.cyp"), "old contents");
}

TEST_F(CliTest, ApplyIntoAFolderThatCannotHoldTheFileFails) {
    write("k.cyp", kSingleCord);
    write("blocker", "a file where a folder should be");
    Result r = run("apply nudge-up " + path("k.cyp") + " -o " + path("blocker/out.cyp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.empty());
}

// Neither command waits on a FIFO or reads a device or a huge file: each
// returns at once with the reason, and the old output stays.
TEST_F(CliTest, RefusesFilesThatAreNotCypherFiles) {
    ASSERT_EQ(::mkfifo(path("fifo.cyp").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.cyp");
    write("huge.cyp", "");
    fs::resize_file(dir / "huge.cyp", 17u << 20);
    write("out.cyp", "old contents");
    const struct {
        std::string path, reason;
    } cases[] = {
        {path("fifo.cyp"), "it is not a regular file."},
        {path("folder.cyp"), "it is a folder."},
        {"/dev/zero", "it is not a regular file."},
        {path("huge.cyp"), "it is 17825792 bytes, more than the 16 MiB a cypher file can be."},
    };
    for (const auto& c : cases) {
        for (const std::string& args : {"info " + c.path, "apply nudge-up " + c.path + " -o " + path("out.cyp")}) {
            const Result r = run(args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_EQ(r.err, "zindle-cli: Cannot open " + c.path + ": " + c.reason + "\n") << args;
            EXPECT_EQ(r.out, "") << args;
        }
    }
    EXPECT_EQ(read("out.cyp"), "old contents");
}

// A name that is not UTF-8 (Latin-1 "\xe9") is read and written exactly,
// and shown with U+FFFD where it cannot be shown as it is.
TEST_F(CliTest, NamesThatAreNotUtf8) {
    const std::string latin1 = "caf\xe9.cyp", out = "r\xe9sultat.cyp";
    write(latin1, kTwoCords);
    Result r = run("info --json '" + path(latin1) + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"name\":\"Two cords\""), std::string::npos) << r.out;

    r = run("apply swap-hand '" + path(latin1) + "' -o '" + path(out) + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read(out), "Zindle Version 4.x\r\nTwo cords\r\nRefs\r\n\r\n abc cba\r\n bad bbh bcb\r\n\r\n3\r\n4\r\n");
    // Written over in place, no second file beside it.
    r = run("apply swap-hand '" + path(out) + "' -o '" + path(out) + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read(out), "Zindle Version 4.x\r\nTwo cords\r\nRefs\r\n\r\n abc bbg cba\r\n bad bcb\r\n\r\n3\r\n4\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // and stderr.txt

    r = run("info '" + path("gon\xe9.cyp") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zindle-cli: Cannot open " + path("gon\xef\xbf\xbd.cyp") + ": No such file or directory\n");
}

// Under a file-size limit the output cannot be written: the write fails
// and is reported (exit 1), rather than SIGXFSZ killing the program, and
// the old output stays whole.
TEST_F(CliTest, ApplyPastTheFileSizeLimitFailsAndKeepsTheOldOutput) {
    write("k.cyp", kTwoCords);
    write("out.cyp", "old contents");
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A pipe has no size limit: the message gets through whole.
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        const rlimit tight{40, 40};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        ::signal(SIGXFSZ, SIG_DFL);
        ::execl(ZINDLE_CLI, ZINDLE_CLI, "apply", "nudge-up", path("k.cyp").c_str(), "-o", path("out.cyp").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errors[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    ::close(errors[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "zindle-cli: Cannot write " + path("out.cyp") + ": File too large\n");
    EXPECT_EQ(read("out.cyp"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// apply -o replaces OUT keeping its permissions and owner, and refuses a
// read-only OUT, for root too.
TEST_F(CliTest, ApplyKeepsTheOutputsPermissionsAndRefusesAReadOnlyOne) {
    write("k.cyp", kSingleCord);
    write("out.cyp", "old contents");
    ASSERT_EQ(::chmod(path("out.cyp").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path("out.cyp").c_str(), 1234, 5678), 0);
    }
    Result r = run("apply nudge-up " + path("k.cyp") + " -o " + path("out.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat status {};
    ASSERT_EQ(::stat(path("out.cyp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 1234u);
        EXPECT_EQ(status.st_gid, 5678u);
    }

    write("ro.cyp", "old contents");
    ASSERT_EQ(::chmod(path("ro.cyp").c_str(), 0444), 0);
    r = run("apply nudge-up " + path("k.cyp") + " -o " + path("ro.cyp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zindle-cli: Cannot write " + path("ro.cyp") + ": the file is read-only.\n");
    EXPECT_EQ(read("ro.cyp"), "old contents");
}

// OUT named through links: a link stays a link and the file at the end of
// its chain is written; a loop or a link into a missing folder is refused
// and changes nothing.
TEST_F(CliTest, ApplyWritesWhereTheOutputsLinksLead) {
    write("k.cyp", kSingleCord);
    fs::create_directory(dir / "sub");
    for (const clitest::LinkCase& c : clitest::linkCases(dir.string(), ".cyp")) {
        SCOPED_TRACE(c.row);
        for (const auto& [name, leadsTo] : c.links) fs::create_symlink(leadsTo, dir / name);
        const Result r = run("apply nudge-up " + path("k.cyp") + " -o " + path(c.out));
        if (c.refusal.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(read(c.written).substr(0, 20), "Zindle Version 4.x\r\n");
            for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.first)) << link.first;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "zindle-cli: Cannot write " + path(c.out) + c.refusal);
            EXPECT_FALSE(fs::exists(dir / "missing"));
        }
    }
    // Nothing beside what was asked for: the folder holds the links, the
    // files they lead to, k.cyp, sub and stderr.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 13);
}

// A file's texts cannot drive the terminal: control bytes are written
// \xHH in the plain output and the messages, JSON escapes in --json.
TEST_F(CliTest, InfoShowsControlBytesEscaped) {
    write("esc.cyp", "X\033[31mRED\033[0m\x07" "bell\r\nName\033]0;title\x07\r\nRef\x9d" "2J\r\n\r\n\r\n\r\n\r\n12\r\n0\r\n");
    Result r = run("info " + path("esc.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Version Error - file is X\\x1B[31mRED\\x1B[0m\\x07bell\n");
    EXPECT_NE(r.out.find("Knot name:           Name\\x1B]0;title\\x07\n"), std::string::npos) << r.out;
    // Byte 0x9D, which Windows-1252 leaves undefined, maps to U+009D, a C1 control.
    EXPECT_NE(r.out.find("References and AKA:  Ref\\x9D2J\n"), std::string::npos) << r.out;
    for (const std::string& text : {r.out, r.err})
        EXPECT_EQ(text.find_first_of("\x1B\x07"), std::string::npos) << text;

    r = run("info --json " + path("esc.cyp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"header\":\"X\\u001b[31mRED\\u001b[0m\\u0007bell\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find_first_of("\x1B\x07"), std::string::npos) << r.out;

    // A name given on the command line is escaped too.
    r = run("info '" + path("gone\033[2J.cyp") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zindle-cli: Cannot open " + path("gone\\x1B[2J.cyp") + ": No such file or directory\n");
}

// Every command's messages, the arguments they repeat escaped.
TEST_F(CliTest, MessagesShowControlBytesEscaped) {
    write("k.cyp", kSingleCord);
    const struct {
        std::string args, message;
    } cases[] = {
        {"apply '\x1B[2J' " + path("k.cyp") + " -o " + path("o.cyp"), "unknown operation '\\x1B[2J'"},
        {"library a 'b\a'", "unexpected argument 'b\\x07'"},
        {"render '--colour\x1B' k.cyp k.png", "unknown option '--colour\\x1B'"},
        {"template '\x1B]0;x\a'", "unknown template '\\x1B]0;x\\x07'"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find("zindle-cli: " + c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.err.find_first_of("\x1B\x07"), std::string::npos) << c.args;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    for (const std::string args : {"--help", "-h", "render --help", "render -h"}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_NE(r.out.find("zindle-cli render [--scale N]"), std::string::npos) << args << r.out;
        EXPECT_EQ(r.err, "") << args;
    }
    for (const std::string args : {"--version", "render --version"}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_EQ(r.out, "zindle-cli " ZINDLE_VERSION "\n") << args;
    }
}

// A NUL in a spar line once cut the message short.
TEST_F(CliTest, SparLineMessageShowsControlCharactersEscaped) {
    write("k.cyp", std::string("Zindle Version 4.x\r\n\r\n\r\n\r\n aae\r\n\r\n\r\n5\0\x1b\r\n0\r\n", 44));
    const Result r = run("info " + path("k.cyp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zindle-cli: '5\\x00\\x1B' is not a valid integer value.\n");
}

}  // namespace
