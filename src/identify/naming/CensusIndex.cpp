#include "identify/naming/CensusIndex.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "parallel/ParallelFor.h"

namespace zindle {

// The packed index: a header, then sections of fixed-size records, each
// at a multiple of 8 bytes, in the byte order of the machine that made it.
namespace census {

struct Ref {
    std::uint32_t offset = 0;  // in the strings
    std::uint32_t size = 0;
};

struct KnotRecord {
    Ref name, complement, classical, commonName;
    std::uint32_t firstTerm = 0;  // in the terms
    std::uint32_t terms = 0;
    std::int32_t crossings = 0;
    std::int8_t symmetry = 0;  // Symmetry's value
    std::int8_t orientation = 0;
    std::int8_t hand = 0;
    std::int8_t symmetric = 0;
    std::int32_t signature = 0;  // the knot signature
};
static_assert(sizeof(KnotRecord) == 52);

// What the search for sums reads of every knot, side by side.
struct SumKey {
    std::uint64_t inverse[2] = {0, 0};  // of the first values, as in the census, then mirrored
    std::int64_t determinant = 0;
    std::int32_t crossings = 0;
    std::uint32_t symmetric = 0;
};
static_assert(sizeof(SumKey) == 32);

struct PrintEntry {
    std::uint64_t value = 0;
    std::uint32_t knot = 0;
    std::uint32_t mirror = 0;
};
static_assert(sizeof(PrintEntry) == 16);

struct ComplementEntry {
    std::uint64_t hash = 0;
    std::uint64_t knot = 0;
};
static_assert(sizeof(ComplementEntry) == 16);

// The census's coefficients and exponents are small: a HOMFLY-PT term of
// 14 crossings fits in 8 bytes with room to spare.
struct TermRecord {
    std::int16_t a = 0;
    std::int16_t z = 0;
    std::int32_t coefficient = 0;
};
static_assert(sizeof(TermRecord) == 8);

}  // namespace census

namespace {

using census::ComplementEntry;
using census::KnotRecord;
using census::PrintEntry;
using census::Ref;
using census::SumKey;
using census::TermRecord;

constexpr int kVersion = 2;
constexpr std::string_view kPacked = "zindle-census packed ";
constexpr std::string_view kLine = "zindle-census packed 2\n";
constexpr std::uint32_t kByteOrder = 0x01020304;
// At most 2 MB; for the census about 1 value in 70 gets past.
constexpr std::uint64_t kMostSeenBits = 1ULL << 24;
constexpr std::uint32_t kByCrossings = 1;

// In the file in this order: what loading and a look-up read first, the
// tables for sums last.
enum Section : std::size_t { kLinks, kPrints, kComplements, kKnots, kStrings, kTerms, kSums, kSeen, kSections };

struct SectionPlace {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

struct Header {
    char line[32] = {};
    std::uint32_t byteOrder = kByteOrder;
    std::uint32_t sections = kSections;
    std::uint64_t knots = 0;
    std::uint64_t seenBits = 64;  // a power of two
    std::uint32_t flags = 0;
    std::uint32_t knotRecord = sizeof(KnotRecord);  // a record grown by a field is another kind
    SectionPlace section[kSections];
};
static_assert(sizeof(Header) % 8 == 0);

constexpr const char* kDamaged = "the knot census index is damaged";

// FNV-1a: the hash lies in the file, so it must not change with the library.
std::uint64_t signatureHash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    return h;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        auto tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

// A knot's line of the text, as read.
struct KnotLine {
    std::string_view name;
    int crossings = 0;
    Polynomial homfly;
    std::string_view complement;
    Symmetry symmetry = Symmetry::NotDecided;
    int orientation = 0;
    int hand = 0;
    int signature = 0;
    std::string_view classical;
    std::string_view commonName;
};

// "a", "+", "-", "c" or "?", then for a knot with a customary hand "R" or "L".
bool chiralityOf(std::string_view flag, KnotLine& knot) {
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
    KnotLine chirality;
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

bool packable(const Polynomial& p) {
    return std::all_of(p.begin(), p.end(), [](const Term& t) {
        using Small = std::numeric_limits<std::int16_t>;
        using Word = std::numeric_limits<std::int32_t>;
        return t.a >= Small::min() && t.a <= Small::max() && t.z >= Small::min() && t.z <= Small::max() &&
               t.coefficient >= Word::min() && t.coefficient <= Word::max();
    });
}

// All of the field a number.
bool whole(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    const auto [at, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && at == end;
}

bool exists(const char* path) {
    struct stat st;
    return path && *path && ::stat(path, &st) == 0;
}

// One run of whole lines of an index, read on its own.
struct CensusPart {
    std::string_view text;
    std::vector<KnotLine> knots;
    struct Named {
        std::string_view name, classical, common;
        std::size_t before;  // the knots read before its line
    };
    std::vector<Named> named;
    std::vector<std::string_view> links;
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
                links.push_back(line);
                continue;
            }
            KnotLine knot;
            if (f.size() != 6 ||
                std::from_chars(f[0].data(), f[0].data() + f[0].size(), knot.crossings).ec != std::errc() ||
                !decode(f[2], knot.homfly) || !packable(knot.homfly) || f[3].empty() || !chiralityOf(f[4], knot) ||
                !whole(f[5], knot.signature)) {
                damaged = lines;
                return;
            }
            knot.name = f[1];
            if (f[3] != "-") knot.complement = f[3];
            knots.push_back(std::move(knot));
        }
    }
};

template <class T>
std::string_view bytesOf(const std::vector<T>& v) {
    return {reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)};
}

// Everything a look-up needs, worked out once here rather than at each load.
std::vector<std::uint64_t> pack(const std::vector<KnotLine>& knots, std::string_view links) {
    std::string strings;
    auto add = [&strings](std::string_view s) {
        const Ref ref{std::uint32_t(strings.size()), std::uint32_t(s.size())};
        strings += s;
        return ref;
    };
    std::vector<KnotRecord> records(knots.size());
    std::vector<SumKey> keys(knots.size());
    std::vector<TermRecord> terms;
    std::vector<PrintEntry> prints;
    std::vector<ComplementEntry> complements;
    std::vector<std::uint64_t> values;
    prints.reserve(2 * knots.size());
    values.reserve(2 * knots.size());
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const KnotLine& k = knots[i];
        KnotRecord& r = records[i];
        r.name = add(k.name);
        r.complement = add(k.complement);
        r.classical = add(k.classical);
        r.commonName = add(k.commonName);
        r.firstTerm = std::uint32_t(terms.size());
        r.terms = std::uint32_t(k.homfly.size());
        for (const Term& t : k.homfly)
            terms.push_back({std::int16_t(t.a), std::int16_t(t.z), std::int32_t(t.coefficient)});
        r.crossings = k.crossings;
        r.symmetry = std::int8_t(k.symmetry);
        r.orientation = std::int8_t(k.orientation);
        r.hand = std::int8_t(k.hand);
        r.signature = k.signature;
        r.symmetric = k.homfly == mirrored(k.homfly);
        const std::uint64_t print = firstValue(k.homfly), mirrorPrint = firstValue(k.homfly, true);
        values.insert(values.end(), {print, mirrorPrint});
        prints.push_back({print, std::uint32_t(i), 0});
        prints.push_back({mirrorPrint, std::uint32_t(i), 1});
        keys[i].determinant = determinantOf(k.homfly);
        keys[i].crossings = k.crossings;
        keys[i].symmetric = r.symmetric;
        if (!k.complement.empty()) complements.push_back({signatureHash(k.complement), i});
    }
    const std::vector<std::uint64_t> inverses = inverseValues(values);
    for (std::size_t i = 0; i < knots.size(); ++i) keys[i].inverse[0] = inverses[2 * i], keys[i].inverse[1] = inverses[2 * i + 1];
    std::sort(prints.begin(), prints.end(), [](const PrintEntry& x, const PrintEntry& y) {
        return std::tie(x.value, x.knot, x.mirror) < std::tie(y.value, y.knot, y.mirror);
    });
    std::sort(complements.begin(), complements.end(),
              [](const auto& x, const auto& y) { return std::tie(x.hash, x.knot) < std::tie(y.hash, y.knot); });
    Header header;
    header.seenBits = std::clamp<std::uint64_t>(std::bit_ceil(128 * prints.size()), 64, kMostSeenBits);
    std::vector<std::uint64_t> seen(header.seenBits / 64, 0);
    for (const PrintEntry& e : prints) seen[(e.value % header.seenBits) / 64] |= 1ULL << (e.value % 64);
    std::copy(kLine.begin(), kLine.end(), header.line);
    header.knots = knots.size();
    if (std::is_sorted(knots.begin(), knots.end(),
                       [](const KnotLine& x, const KnotLine& y) { return x.crossings < y.crossings; }))
        header.flags |= kByCrossings;
    std::string_view sections[kSections];
    sections[kLinks] = links;
    sections[kPrints] = bytesOf(prints);
    sections[kComplements] = bytesOf(complements);
    sections[kKnots] = bytesOf(records);
    sections[kStrings] = strings;
    sections[kTerms] = bytesOf(terms);
    sections[kSums] = bytesOf(keys);
    sections[kSeen] = bytesOf(seen);
    std::uint64_t at = sizeof(Header);
    for (std::size_t s = 0; s < kSections; ++s) {
        header.section[s] = {at, sections[s].size()};
        at = (at + sections[s].size() + 7) / 8 * 8;
    }
    std::vector<std::uint64_t> out(at / 8, 0);
    char* bytes = reinterpret_cast<char*>(out.data());
    std::memcpy(bytes, &header, sizeof header);
    for (std::size_t s = 0; s < kSections; ++s)
        if (!sections[s].empty()) std::memcpy(bytes + header.section[s].offset, sections[s].data(), sections[s].size());
    return out;
}

}  // namespace

Polynomial CensusKnot::homfly() const {
    Polynomial p;
    p.reserve(termCount_);
    for (std::size_t i = 0; i < termCount_; ++i) p.push_back({terms_[i].a, terms_[i].z, terms_[i].coefficient});
    return p;
}

CensusIndex::~CensusIndex() { clear(); }

void CensusIndex::clear() {
    if (mapped_) ::munmap(mapped_, mappedSize_);
    mapped_ = nullptr;
    mappedSize_ = 0;
    owned_.clear();
    owned_.shrink_to_fit();
    bytes_ = {};
    size_ = printCount_ = complementCount_ = termCount_ = seenBits_ = 0;
    byCrossings_ = false;
    knots_ = nullptr;
    sumKeys_ = nullptr;
    prints_ = nullptr;
    complements_ = nullptr;
    seen_ = nullptr;
    terms_ = nullptr;
    strings_ = {};
    links_.clear();
}

bool CensusIndex::parse(std::string_view text, std::string& error) {
    clear();
    if (text.starts_with(kPacked)) {
        owned_.assign((text.size() + 7) / 8, 0);
        std::memcpy(owned_.data(), text.data(), text.size());
        bytes_ = {reinterpret_cast<const char*>(owned_.data()), text.size()};
        return attach(error);
    }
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
    std::vector<KnotLine> knots;
    knots.reserve(total);
    std::vector<CensusPart::Named> named;
    std::string links;
    for (CensusPart& part : parts) {
        for (std::string_view link : part.links) (links += link) += '\n';
        for (CensusPart::Named n : part.named) {
            n.before += knots.size();
            named.push_back(n);
        }
        for (KnotLine& knot : part.knots) knots.push_back(std::move(knot));
    }
    if (knots.empty()) {
        error = "the knot census index holds no knots";
        return false;
    }
    // Few, and after every knot: each names the last knot of its name before it.
    for (const CensusPart::Named& n : named)
        for (std::size_t i = n.before; i-- > 0;)
            if (knots[i].name == n.name) {
                knots[i].classical = n.classical;
                knots[i].commonName = n.common;
                break;
            }
    if (knots.size() > std::numeric_limits<std::uint32_t>::max() / 2) {
        error = "the knot census index holds too many knots";
        return false;
    }
    owned_ = pack(knots, links);
    bytes_ = {reinterpret_cast<const char*>(owned_.data()), owned_.size() * 8};
    return attach(error);
}

bool CensusIndex::load(const std::string& path, std::string& error) {
    clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "cannot read the knot census index " + path;
        return false;
    }
    if (st.st_size == 0) {
        ::close(fd);
        error = "not a knot census index";
        return false;
    }
    void* map = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (map == MAP_FAILED) {
        error = "cannot read the knot census index " + path;
        return false;
    }
    mapped_ = map;
    mappedSize_ = std::size_t(st.st_size);
    bytes_ = {static_cast<const char*>(map), mappedSize_};
    return attach(error);
}

// Checks what can be checked without reading the whole file: the kind, the
// header, every section inside the file and of the size its count says.
// The records themselves are checked where they are read.
bool CensusIndex::attach(std::string& error) {
    const std::string_view b = bytes_;
    auto fail = [&](std::string message) {
        clear();
        error = std::move(message);
        return false;
    };
    if (!b.starts_with(kPacked))
        return fail(b.starts_with("zindle-census ") ? "the knot census index is of an older kind: make it again"
                                                    : "not a knot census index");
    if (!b.starts_with(kLine)) {
        const std::string_view number = b.substr(kPacked.size(), b.find('\n') - kPacked.size());
        int version = 0;
        const auto r = std::from_chars(number.data(), number.data() + number.size(), version);
        if (r.ec != std::errc() || r.ptr != number.data() + number.size()) return fail(kDamaged);
        return fail(version < kVersion ? "the knot census index is of an older kind: make it again"
                                       : "the knot census index is of a newer kind than this program reads");
    }
    if (b.size() < sizeof(Header)) return fail(kDamaged);
    Header h;
    std::memcpy(&h, b.data(), sizeof h);
    if (h.byteOrder != kByteOrder)
        return fail(h.byteOrder == __builtin_bswap32(kByteOrder)
                        ? "the knot census index was made for another byte order: make it again"
                        : kDamaged);
    if (h.sections != kSections || h.knotRecord != sizeof(KnotRecord)) return fail(kDamaged);
    for (const SectionPlace& s : h.section)
        if (s.offset % 8 != 0 || s.offset < sizeof(Header) || s.offset > b.size() || s.size > b.size() - s.offset)
            return fail(kDamaged);
    if (h.knots == 0) return fail("the knot census index holds no knots");
    const std::uint64_t n = h.knots;
    const auto& s = h.section;
    if (n > std::numeric_limits<std::uint32_t>::max() / 2 || s[kKnots].size != n * sizeof(KnotRecord) ||
        s[kSums].size != n * sizeof(SumKey) || s[kPrints].size != 2 * n * sizeof(PrintEntry) ||
        s[kComplements].size % sizeof(ComplementEntry) != 0 || s[kComplements].size > n * sizeof(ComplementEntry) ||
        !std::has_single_bit(h.seenBits) || h.seenBits < 64 || h.seenBits > kMostSeenBits ||
        s[kSeen].size != h.seenBits / 8 || s[kTerms].size % sizeof(TermRecord) != 0 ||
        s[kStrings].size > std::numeric_limits<std::uint32_t>::max())
        return fail(kDamaged);
    auto at = [&b](const SectionPlace& place) { return b.data() + place.offset; };
    size_ = std::size_t(n);
    byCrossings_ = h.flags & kByCrossings;
    knots_ = reinterpret_cast<const KnotRecord*>(at(s[kKnots]));
    sumKeys_ = reinterpret_cast<const SumKey*>(at(s[kSums]));
    prints_ = reinterpret_cast<const PrintEntry*>(at(s[kPrints]));
    printCount_ = 2 * size_;
    complements_ = reinterpret_cast<const ComplementEntry*>(at(s[kComplements]));
    complementCount_ = s[kComplements].size / sizeof(ComplementEntry);
    seen_ = reinterpret_cast<const std::uint64_t*>(at(s[kSeen]));
    seenBits_ = h.seenBits;
    terms_ = reinterpret_cast<const TermRecord*>(at(s[kTerms]));
    termCount_ = s[kTerms].size / sizeof(TermRecord);
    strings_ = b.substr(s[kStrings].offset, s[kStrings].size);
    // Few: read at once, as the text has them.
    for (std::string_view rest = b.substr(s[kLinks].offset, s[kLinks].size); !rest.empty();) {
        const auto newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        const auto f = fields(line);
        CensusLink link;
        if (f[0] != "L" || !linkOf(f, link)) return fail(kDamaged);
        links_.push_back(std::move(link));
    }
    return true;
}

std::string_view CensusIndex::text(const void* ref) const {
    Ref r;
    std::memcpy(&r, ref, sizeof r);
    if (r.offset > strings_.size() || r.size > strings_.size() - r.offset) return {};
    return strings_.substr(r.offset, r.size);
}

CensusKnot CensusIndex::knot(std::size_t i) const {
    CensusKnot k;
    if (i >= size_) return k;
    const KnotRecord& r = knots_[i];
    k.name = text(&r.name);
    k.crossings = r.crossings;
    k.complement = text(&r.complement);
    k.symmetry = r.symmetry == char(Symmetry::Amphichiral) || r.symmetry == char(Symmetry::Chiral)
                     ? Symmetry(r.symmetry)
                     : Symmetry::NotDecided;
    k.orientation = r.orientation;
    k.hand = r.hand;
    k.signature = r.signature;
    k.symmetric = r.symmetric != 0;
    k.classical = text(&r.classical);
    k.commonName = text(&r.commonName);
    if (r.firstTerm <= termCount_ && r.terms <= termCount_ - r.firstTerm) {
        k.terms_ = terms_ + r.firstTerm;
        k.termCount_ = r.terms;
    }
    return k;
}

Polynomial CensusIndex::polynomialOf(const CensusMatch& m) const {
    const Polynomial p = knot(m.knot).homfly();
    return m.mirror ? mirrored(p) : p;
}

const PrintEntry* CensusIndex::firstPrint(std::uint64_t value) const {
    return std::lower_bound(prints_, prints_ + printCount_, value,
                            [](const PrintEntry& entry, std::uint64_t v) { return entry.value < v; });
}

std::vector<CensusMatch> CensusIndex::lookup(const Polynomial& homfly, int maxCrossings) const {
    std::vector<CensusMatch> out;
    if (empty()) return out;
    const std::uint64_t print = firstValue(homfly);
    for (const PrintEntry* e = firstPrint(print); e != prints_ + printCount_ && e->value == print; ++e) {
        if (e->knot >= size_ || knots_[e->knot].crossings > maxCrossings) continue;
        const CensusMatch m{e->knot, e->mirror != 0};
        if (polynomialOf(m) == homfly) out.push_back(m);
    }
    return out;
}

std::optional<CensusMatch> CensusIndex::byComplement(std::string_view signature, int orientation) const {
    const std::uint64_t hash = signatureHash(signature);
    const ComplementEntry* end = complements_ + complementCount_;
    for (auto* e = std::lower_bound(complements_, end, hash,
                                    [](const ComplementEntry& c, std::uint64_t h) { return c.hash < h; });
         e != end && e->hash == hash; ++e) {
        if (e->knot >= size_) continue;
        const CensusKnot k = knot(std::size_t(e->knot));
        if (k.complement == signature)
            return CensusMatch{std::size_t(e->knot), k.symmetry == Symmetry::Chiral && k.orientation != orientation};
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

std::vector<std::vector<CensusMatch>> CensusIndex::sums(const Polynomial& homfly, int maxCrossings,
                                                        int maxParts) const {
    std::vector<std::vector<CensusMatch>> out;
    if (empty() || maxParts < 2) return out;
    std::vector<CensusMatch> parts;
    auto exact = [&](const std::vector<CensusMatch>& all) {
        Polynomial p = polynomialOf(all[0]);
        for (std::size_t i = 1; i < all.size(); ++i) p = product(p, polynomialOf(all[i]));
        return p == homfly;
    };
    auto seen = [this](std::uint64_t value) { return seen_[(value % seenBits_) / 64] & (1ULL << (value % 64)); };
    // Read from the file as it lies, so never trusted to be in range.
    auto crossings = [this](std::size_t i) { return std::clamp(sumKeys_[i].crossings, 0, 1 << 20); };
    auto determinantOfKnot = [this](std::size_t i) { return std::max<std::int64_t>(0, sumKeys_[i].determinant); };
    // Parts in index order, each no earlier than the one before, so that
    // each set is met once; the last part is looked up by its value.
    // A part's determinant divides the rest's: most knots are ruled out
    // before any value is looked up.
    auto search = [&](auto& self, std::uint64_t value, long long determinant, int left) -> void {
        if (!parts.empty() && seen(value))
            for (const PrintEntry* e = firstPrint(value); e != prints_ + printCount_ && e->value == value; ++e) {
                const CensusMatch m{e->knot, e->mirror != 0};
                if (m.knot >= size_ || m < parts.back() || crossings(m.knot) > left ||
                    (m.mirror && sumKeys_[m.knot].symmetric))
                    continue;
                parts.push_back(m);
                if (exact(parts)) out.push_back(parts);
                parts.pop_back();
            }
        if (int(parts.size()) + 2 > maxParts) return;
        const std::size_t from = parts.empty() ? 0 : parts.back().knot;
        for (std::size_t i = from; i < size_; ++i) {
            const SumKey& key = sumKeys_[i];
            // Every part has three crossings at least.
            if (crossings(i) + 3 > left) {
                if (byCrossings_) break;
                continue;
            }
            const long long d = determinantOfKnot(i);
            if (determinant != 0 && d != 0 && determinant % d != 0) continue;
            for (bool mirror : {false, true}) {
                const CensusMatch m{i, mirror};
                if ((mirror && key.symmetric) || (!parts.empty() && m < parts.back())) continue;
                const std::uint64_t inverse = key.inverse[mirror ? 1 : 0];
                if (inverse == 0) continue;
                parts.push_back(m);
                self(self, multiplyValues(value, inverse), determinant != 0 && d != 0 ? determinant / d : 0,
                     left - crossings(i));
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
