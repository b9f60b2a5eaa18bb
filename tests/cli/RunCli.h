#pragma once

// Runs the real zindle-cli (ZINDLE_CLI, set by the build) through the shell.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace clitest {

struct Result {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out;
    std::string err;
};

// `args` is a shell command line; standard error goes through `errfile`.
// `prefix` comes before the program, such as an env command.
inline Result runcli(const std::string& args, const std::string& errfile, const std::string& prefix = {}) {
    Result r;
    FILE* pipe = ::popen((prefix + " " + ZINDLE_CLI + " " + args + " 2>" + errfile).c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errfile, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// An output named through links, for the commands that write one: the
// links to make in the test's folder, the name given, and the file written
// (relative to the folder), or the end of the message when it is refused.
struct LinkCase {
    const char* row;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it leads to
    std::string out;
    std::string written;
    std::string refusal;
};

// `ext` is the output's extension, with its dot.
inline std::vector<LinkCase> linkCases(const std::string& dir, const std::string& ext) {
    const std::string longName = std::string(255 - ext.size(), 'n') + ext;
    return {
        {"dangling", {{"out" + ext, dir + "/nowhere" + ext}}, "out" + ext, "nowhere" + ext, ""},
        {"relative dangling", {{"rel" + ext, "nowhere2" + ext}}, "rel" + ext, "nowhere2" + ext, ""},
        {"chain", {{"a" + ext, "b" + ext}, {"b" + ext, "sub/c" + ext}}, "a" + ext, "sub/c" + ext, ""},
        {"255-byte name", {}, longName, longName, ""},
        {"loop", {{"loop1" + ext, "loop2" + ext}, {"loop2" + ext, "loop1" + ext}}, "loop1" + ext, "",
         ": it is a loop of links.\n"},
        {"into a missing folder", {{"into" + ext, "missing/k" + ext}}, "into" + ext, "",
         ": the link leads into " + dir + "/missing, a folder that does not exist.\n"},
    };
}

}  // namespace clitest
