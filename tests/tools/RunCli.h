#pragma once

// Runs the real zindle-cli (ZINDLE_CLI, set by the build) through the shell.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace clitest
