// The editor's command line, run as a user runs it: help and the version
// are answered without a window, and without a display.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Finished {
    int status = -1;  // -1 when it did not exit by itself
    std::string out;
};

// A window left open would be killed by the timeout, and fail.
Finished runZindle(const std::string& environment, const std::string& args) {
    Finished run;
    FILE* pipe = ::popen(("env " + environment + " timeout 20 " ZINDLE_EDITOR " " + args + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(EditorCommandLine, HelpAndVersionOpenNoWindow) {
    for (const std::string environment : {"QT_QPA_PLATFORM=offscreen", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"}) {
        for (const std::string args : {"--help", "-h"}) {
            const Finished run = runZindle(environment, args);
            EXPECT_EQ(run.status, 0) << environment << " " << args << run.out;
            EXPECT_NE(run.out.find("Usage: " ZINDLE_EDITOR " [options] [FILE.cyp]"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
        }
        for (const std::string args : {"--version", "-v"}) {
            const Finished run = runZindle(environment, args);
            EXPECT_EQ(run.status, 0) << environment << " " << args << run.out;
            EXPECT_EQ(run.out, "zindle " ZINDLE_VERSION "\n") << environment << " " << args;
        }
    }
    const Finished unknown = runZindle("QT_QPA_PLATFORM=offscreen", "--bogus");
    EXPECT_EQ(unknown.status, 1) << unknown.out;
    EXPECT_NE(unknown.out.find("Unknown option 'bogus'."), std::string::npos) << unknown.out;
}

}  // namespace
