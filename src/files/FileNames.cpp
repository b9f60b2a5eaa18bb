/*
 * Makes a file name from free text: one pass replaces or drops single bytes, then the result is
 * trimmed, cut and checked for device names. The device check follows the trimming because
 * trimming can expose such a name: ".CON" becomes "CON", then "CON_".
 */
#include "files/FileNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zindle {
namespace {

constexpr std::size_t kLongestName = 100;

bool refused(unsigned char c) {
    return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool deviceName(std::string_view name) {
    // Windows takes "NUL.txt" for the device too: only the part before the first dot counts.
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // Lets "con" match too. The unsigned char parameter matters, since toupper is undefined for
    // negative values other than EOF.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
    constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    if (std::find(plain.begin(), plain.end(), stem) != plain.end()) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

std::string trimmed(std::string s) {
    const auto edge = [](char c) { return c == ' ' || c == '.'; };
    while (!s.empty() && edge(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && edge(s[start])) ++start;
    return s.substr(start);
}

}  // namespace

std::string fileNameForKnot(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Tab is tested before refused(), which would turn it into "-".
        const char kept = c == '\t' ? ' ' : refused(c) ? '-' : ch;
        if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += kept;
    }
    out = trimmed(std::move(out));
    // The cut may end just after a space or a dot, hence the second trim.
    if (out.size() > kLongestName) out = trimmed(out.substr(0, kLongestName));
    // Without a dot, find gives npos and min turns it into the end of the name.
    if (deviceName(out)) out.insert(std::min(out.find('.'), out.size()), "_");
    return out;
}

}  // namespace zindle
