#include "identify/naming/CensusIndex.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <tuple>

#include "parallel/ParallelFor.h"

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

// "a", "+", "-", "c" or "?", then for a knot with a customary hand "R" or "L".
bool chiralityOf(std::string_view flag, CensusKnot& knot) {
    if (flag.size() == 2) {
        if (flag[1] != 'R' && flag[1] != 'L') return false;
        knot.hand = flag[1] == 'R' ? 1 : -1;
        flag.remove_suffix(1);
    }
    if (flag.size() != 1) return false;
    switch (flag[0]) {
    case 'a': knot.symmetry = Symmetry::Amphichiral; return knot.hand == 0;
    case '+': case '-': knot.orientation = flag[0] == '+' ? 1 : -1; break;
    case 'c': break;
    case '?': knot.symmetry = Symmetry::NotDecided; return knot.hand == 0;
    default: return false;
    }
    knot.symmetry = Symmetry::Chiral;
    return true;
}

// "L", components, linking numbers, complement, chirality, Jones, name, common name.
bool linkOf(const std::vector<std::string_view>& f, CensusLink& link) {
    if (f.size() != 8 || std::from_chars(f[1].data(), f[1].data() + f[1].size(), link.components).ec != std::errc() ||
        link.components < 2 || f[3].empty() || f[6].empty())
        return false;
    for (std::string_view rest = f[2]; !rest.empty();) {
        const auto comma = rest.find(',');
        const std::string_view number = rest.substr(0, comma);
        int value = 0;
        if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) return false;
        link.linking.push_back(value);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    CensusKnot chirality;
    if (!chiralityOf(f[4], chirality)) return false;
    link.symmetry = chirality.symmetry;
    link.orientation = chirality.orientation;
    link.hand = chirality.hand;
    if (f[3] != "-") link.complement = f[3];
    if (f[5] != "-" && !decode(f[5], link.jones)) return false;
    link.name = f[6];
    link.commonName = f[7];
    return true;
}

// All of the field a number.
bool whole(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    const auto [at, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && at == end;
}

constexpr std::uint64_t kSeenBits = 1ULL << 24;  // 2 MB; about 1 value in 70 gets past

bool exists(const char* path) {
    struct stat st;
    return path && *path && ::stat(path, &st) == 0;
}

}  // namespace

namespace {

// One run of whole lines of an index, read on its own.
struct CensusPart {
    std::string_view text;
    std::vector<CensusKnot> knots;
    struct Named {
        std::string_view name, classical, common;
        std::size_t before;  // the knots read before its line
    };
    std::vector<Named> named;
    std::vector<CensusLink> links;
    std::size_t lines = 0;
    std::size_t damaged = 0;  // the first damaged line, counted from 1; 0 for none

    void read() {
        knots.reserve(text.size() / 60);
        while (!text.empty()) {
            const auto newline = text.find('\n');
            const std::string_view line = text.substr(0, newline);
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            ++lines;
            if (line.empty()) continue;
            const auto f = fields(line);
            if (f[0] == "#") {
                if (f.size() == 4) named.push_back({f[1], f[2], f[3], knots.size()});
                continue;
            }
            if (f[0] == "L") {
                CensusLink link;
                if (!linkOf(f, link)) {
                    damaged = lines;
                    return;
                }
                links.push_back(std::move(link));
                continue;
            }
            CensusKnot knot;
            if (f.size() != 6 ||
                std::from_chars(f[0].data(), f[0].data() + f[0].size(), knot.crossings).ec != std::errc() ||
                !decode(f[2], knot.homfly) || f[3].empty() || !chiralityOf(f[4], knot) ||
                !whole(f[5], knot.signature)) {
                damaged = lines;
                return;
            }
            knot.name = f[1];
            if (f[3] != "-") knot.complement = f[3];
            knot.print = firstValue(knot.homfly);
            knot.mirrorPrint = firstValue(knot.homfly, true);
            knots.push_back(std::move(knot));
        }
    }
};

}  // namespace

bool CensusIndex::parse(std::string_view text, std::string& error) {
    knots_.clear();
    prints_.clear();
    constexpr std::string_view kHeader = "zindle-census 3";
    const std::string_view header = text.substr(0, text.find('\n'));
    if (header != kHeader) {
        error = header == "zindle-census 1" || header == "zindle-census 2"
                    ? "the knot census index is of an older kind: make it again"
                    : "not a knot census index";
        return false;
    }
    text.remove_prefix(std::min(text.size(), kHeader.size() + 1));

    // Sixty thousand polynomials to read and evaluate: in runs of whole
    // lines, side by side.
    const std::size_t count = text.size() >= (1 << 20) ? parallelThreads(8) : 1;
    std::vector<CensusPart> parts(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t end = k + 1 == count ? text.size() : text.find('\n', text.size() / (count - k));
        end = end == std::string_view::npos ? text.size() : std::min(text.size(), end + 1);
        parts[k].text = text.substr(0, end);
        text.remove_prefix(end);
    }
    parallelFor(count, [&parts](std::size_t k) { parts[k].read(); });

    std::size_t line = 1;  // the header
    std::size_t total = 0;
    for (const CensusPart& part : parts) {
        if (part.damaged) {
            error = "line " + std::to_string(line + part.damaged) + " of the knot census index is damaged";
            return false;
        }
        line += part.lines;
        total += part.knots.size();
    }
    knots_.reserve(total);
    prints_.reserve(2 * total);
    std::vector<CensusPart::Named> named;
    links_.clear();
    for (CensusPart& part : parts) {
        for (CensusLink& link : part.links) links_.push_back(std::move(link));
        for (CensusPart::Named n : part.named) {
            n.before += knots_.size();
            named.push_back(n);
        }
        for (CensusKnot& knot : part.knots) {
            const std::size_t i = knots_.size();
            prints_.push_back({knot.print, {i, false}});
            prints_.push_back({knot.mirrorPrint, {i, true}});
            knots_.push_back(std::move(knot));
        }
    }
    if (knots_.empty()) {
        error = "the knot census index holds no knots";
        return false;
    }
    // Few, and after every knot: each names the last knot of its name before it.
    for (const CensusPart::Named& n : named)
        for (std::size_t i = n.before; i-- > 0;)
            if (knots_[i].name == n.name) {
                knots_[i].classical = n.classical;
                knots_[i].commonName = n.common;
                break;
            }
    std::sort(prints_.begin(), prints_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    complements_.clear();
    for (std::size_t i = 0; i < knots_.size(); ++i)
        if (!knots_[i].complement.empty()) complements_.push_back({std::hash<std::string>{}(knots_[i].complement), i});
    std::sort(complements_.begin(), complements_.end());
    return true;
}

std::vector<std::pair<std::uint64_t, CensusMatch>>::const_iterator CensusIndex::firstPrint(std::uint64_t value) const {
    return std::lower_bound(prints_.begin(), prints_.end(), value,
                            [](const auto& entry, std::uint64_t v) { return entry.first < v; });
}

bool CensusIndex::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot read the knot census index " + path;
        return false;
    }
    std::string text(std::size_t(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), std::streamsize(text.size()))) {
        error = "cannot read the knot census index " + path;
        return false;
    }
    return parse(text, error);
}

std::vector<CensusMatch> CensusIndex::lookup(const Polynomial& homfly, int maxCrossings) const {
    std::vector<CensusMatch> out;
    const std::uint64_t print = firstValue(homfly);
    for (auto it = firstPrint(print); it != prints_.end() && it->first == print; ++it) {
        const CensusKnot& k = knots_[it->second.knot];
        if (k.crossings > maxCrossings) continue;
        if ((it->second.mirror ? mirrored(k.homfly) : k.homfly) == homfly) out.push_back(it->second);
    }
    return out;
}

std::optional<CensusMatch> CensusIndex::byComplement(const std::string& signature, int orientation) const {
    const std::size_t hash = std::hash<std::string>{}(signature);
    for (auto it = std::lower_bound(complements_.begin(), complements_.end(), std::pair(hash, std::size_t(0)));
         it != complements_.end() && it->first == hash; ++it) {
        const CensusKnot& k = knots_[it->second];
        if (k.complement == signature)
            return CensusMatch{it->second, k.symmetry == Symmetry::Chiral && k.orientation != orientation};
    }
    return std::nullopt;
}

std::vector<std::pair<const CensusLink*, bool>> CensusIndex::links(int components, const std::vector<int>& linking,
                                                                   const std::string& complement, int orientation,
                                                                   const Polynomial& jones) const {
    std::vector<std::pair<const CensusLink*, bool>> out;
    for (const CensusLink& link : links_) {
        if (link.components != components || link.linking != linking) continue;
        if (!complement.empty()) {
            if (link.complement != complement) continue;
            // The complement alone may belong to another link: where both
            // polynomials are known they must agree as well.
            const bool mirror = link.symmetry == Symmetry::Chiral && link.orientation != orientation;
            if (!jones.empty() && !link.jones.empty() && jones != (mirror ? mirrored(link.jones) : link.jones))
                continue;
            out.push_back({&link, mirror});
        } else if (link.complement.empty() && !jones.empty()) {
            if (jones == link.jones)
                out.push_back({&link, false});
            else if (jones == mirrored(link.jones))
                out.push_back({&link, link.symmetry != Symmetry::Amphichiral});
        }
    }
    return out;
}

void CensusIndex::prepareSums() const {
    std::call_once(inversesMade_, [this] {
        std::vector<std::uint64_t> values;
        values.reserve(2 * knots_.size());
        for (const CensusKnot& k : knots_) {
            values.insert(values.end(), {k.print, k.mirrorPrint});
            crossings_.push_back(k.crossings);
            determinants_.push_back(determinantOf(k.homfly));
            symmetric_.push_back(k.homfly == mirrored(k.homfly));
        }
        inverses_ = inverseValues(values);
        byCrossings_ = std::is_sorted(crossings_.begin(), crossings_.end());
        seen_.assign(kSeenBits / 64, 0);
        for (const auto& entry : prints_) seen_[(entry.first % kSeenBits) / 64] |= 1ULL << (entry.first % 64);
    });
}

std::vector<std::vector<CensusMatch>> CensusIndex::sums(const Polynomial& homfly, int maxCrossings,
                                                        int maxParts) const {
    std::vector<std::vector<CensusMatch>> out;
    if (knots_.empty() || maxParts < 2) return out;
    prepareSums();
    std::vector<CensusMatch> parts;
    auto polynomialOf = [this](const CensusMatch& m) {
        return m.mirror ? mirrored(knots_[m.knot].homfly) : knots_[m.knot].homfly;
    };
    auto exact = [&](const std::vector<CensusMatch>& all) {
        Polynomial p = polynomialOf(all[0]);
        for (std::size_t i = 1; i < all.size(); ++i) p = product(p, polynomialOf(all[i]));
        return p == homfly;
    };
    // Parts in index order, each no earlier than the one before, so that
    // each set is met once; the last part is looked up by its value.
    // A part's determinant divides the rest's: most knots are ruled out
    // before any value is looked up.
    auto search = [&](auto& self, std::uint64_t value, long long determinant, int left) -> void {
        if (!parts.empty() && (seen_[(value % kSeenBits) / 64] & (1ULL << (value % 64))))
            for (auto it = firstPrint(value); it != prints_.end() && it->first == value; ++it) {
                const CensusMatch& m = it->second;
                if (m < parts.back() || crossings_[m.knot] > left || (m.mirror && symmetric_[m.knot])) continue;
                parts.push_back(m);
                if (exact(parts)) out.push_back(parts);
                parts.pop_back();
            }
        if (int(parts.size()) + 2 > maxParts) return;
        const std::size_t from = parts.empty() ? 0 : parts.back().knot;
        for (std::size_t i = from; i < knots_.size(); ++i) {
            // Every part has three crossings at least.
            if (crossings_[i] + 3 > left) {
                if (byCrossings_) break;
                continue;
            }
            if (determinant != 0 && determinants_[i] != 0 && determinant % determinants_[i] != 0) continue;
            for (bool mirror : {false, true}) {
                const CensusMatch m{i, mirror};
                if ((mirror && symmetric_[i]) || (!parts.empty() && m < parts.back())) continue;
                const std::uint64_t inverse = inverses_[2 * i + (mirror ? 1 : 0)];
                if (inverse == 0) continue;
                parts.push_back(m);
                self(self, multiplyValues(value, inverse),
                     determinant != 0 && determinants_[i] != 0 ? determinant / determinants_[i] : 0,
                     left - crossings_[i]);
                parts.pop_back();
            }
        }
    };
    search(search, firstValue(homfly), determinantOf(homfly), maxCrossings);
    return out;
}

std::vector<std::pair<CensusMatch, CensusMatch>> CensusIndex::composites(const Polynomial& homfly,
                                                                        int maxCrossings) const {
    std::vector<std::pair<CensusMatch, CensusMatch>> out;
    for (const auto& parts : sums(homfly, maxCrossings, 2)) out.push_back({parts[0], parts[1]});
    return out;
}

std::string CensusIndex::defaultPath() {
    if (const char* env = std::getenv("ZINDLE_CENSUS_INDEX"); env && *env) return env;
    // Installed beside the program: PREFIX/bin and PREFIX/share/zindle,
    // wherever the package put PREFIX.
    char self[4096];
    if (ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1); n > 0) {
        std::string exe(self, std::size_t(n));
        auto slash = exe.rfind('/');
        auto up = slash == std::string::npos ? std::string::npos : exe.rfind('/', slash - 1);
        if (up != std::string::npos) {
            std::string beside = exe.substr(0, up) + "/share/zindle/knot-census.idx";
            if (exists(beside.c_str())) return beside;
        }
    }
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
