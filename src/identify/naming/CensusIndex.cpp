#include "identify/naming/CensusIndex.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace zindle {
namespace {

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        auto tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

bool exists(const char* path) {
    struct stat st;
    return path && *path && ::stat(path, &st) == 0;
}

}  // namespace

bool CensusIndex::parse(std::string_view text, std::string& error) {
    knots_.clear();
    byHomfly_.clear();
    byPrint_.clear();
    std::unordered_map<std::string, std::size_t> byName;
    int number = 0;
    while (!text.empty()) {
        auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++number;
        if (number == 1) {
            if (line != "zindle-census 1") {
                error = "not a knot census index";
                return false;
            }
            continue;
        }
        if (line.empty()) continue;
        auto f = fields(line);
        if (f[0] == "#") {
            if (f.size() != 4) continue;
            auto it = byName.find(std::string(f[1]));
            if (it == byName.end()) continue;
            knots_[it->second].classical = f[2];
            knots_[it->second].commonName = f[3];
            continue;
        }
        CensusKnot knot;
        if (f.size() != 3 || std::from_chars(f[0].data(), f[0].data() + f[0].size(), knot.crossings).ec != std::errc() ||
            !decode(f[2], knot.homfly)) {
            error = "line " + std::to_string(number) + " of the knot census index is damaged";
            knots_.clear();
            return false;
        }
        knot.name = f[1];
        knot.print = fingerprint(knot.homfly);
        knot.mirrorPrint = fingerprint(mirrored(knot.homfly));
        std::size_t i = knots_.size();
        byHomfly_[std::string(f[2])].push_back(i);
        byPrint_[knot.print.first].push_back({i, false});
        byPrint_[knot.mirrorPrint.first].push_back({i, true});
        byName.emplace(knot.name, i);
        knots_.push_back(std::move(knot));
    }
    if (knots_.empty()) {
        error = "the knot census index holds no knots";
        return false;
    }
    return true;
}

bool CensusIndex::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the knot census index " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

std::vector<CensusMatch> CensusIndex::lookup(const Polynomial& homfly, int maxCrossings) const {
    std::vector<CensusMatch> out;
    for (bool mirror : {false, true}) {
        auto it = byHomfly_.find(encode(mirror ? mirrored(homfly) : homfly));
        if (it == byHomfly_.end()) continue;
        for (std::size_t i : it->second)
            if (knots_[i].crossings <= maxCrossings) out.push_back({i, mirror});
    }
    return out;
}

std::vector<std::pair<CensusMatch, CensusMatch>> CensusIndex::composites(const Polynomial& homfly,
                                                                        int maxCrossings) const {
    std::vector<std::pair<CensusMatch, CensusMatch>> out;
    const Fingerprint whole = fingerprint(homfly);
    for (std::size_t i = 0; i < knots_.size(); ++i) {
        const CensusKnot& first = knots_[i];
        if (first.crossings + 3 > maxCrossings) continue;
        for (bool mirror : {false, true}) {
            const Fingerprint& part = mirror ? first.mirrorPrint : first.print;
            if (part.first == 0 || part.second == 0) continue;
            const Fingerprint rest = quotient(whole, part);
            auto it = byPrint_.find(rest.first);
            if (it == byPrint_.end()) continue;
            for (const CensusMatch& m : it->second) {
                const CensusKnot& second = knots_[m.knot];
                if (first.crossings + second.crossings > maxCrossings) continue;
                if ((m.mirror ? second.mirrorPrint : second.print) != rest) continue;
                // Each pair once: the first part the lower in the index.
                CensusMatch a{i, mirror}, b = m;
                if (std::tie(b.knot, b.mirror) < std::tie(a.knot, a.mirror)) continue;
                const Polynomial pa = mirror ? mirrored(first.homfly) : first.homfly;
                const Polynomial pb = m.mirror ? mirrored(second.homfly) : second.homfly;
                if (product(pa, pb) == homfly) out.push_back({a, b});
            }
        }
    }
    return out;
}

std::string CensusIndex::defaultPath() {
    if (const char* env = std::getenv("ZINDLE_CENSUS_INDEX"); env && *env) return env;
#ifdef ZINDLE_CENSUS_INDEX_INSTALLED
    if (exists(ZINDLE_CENSUS_INDEX_INSTALLED)) return ZINDLE_CENSUS_INDEX_INSTALLED;
#endif
#ifdef ZINDLE_CENSUS_INDEX_BUILT
    return ZINDLE_CENSUS_INDEX_BUILT;
#else
    return {};
#endif
}

}  // namespace zindle
