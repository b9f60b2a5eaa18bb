#include "identify/naming/Polynomial.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace zindle {
namespace {

constexpr std::uint64_t kPrime = 2305843009213693951ULL;  // 2^61 - 1

__extension__ typedef unsigned __int128 Wide;

// Reduction modulo a Mersenne prime: shifts and adds, no division.
std::uint64_t mulmod(std::uint64_t a, std::uint64_t b) {
    const Wide x = static_cast<Wide>(a) * b;
    std::uint64_t r = static_cast<std::uint64_t>(x & kPrime) + static_cast<std::uint64_t>(x >> 61);
    r = (r & kPrime) + (r >> 61);
    return r >= kPrime ? r - kPrime : r;
}

std::uint64_t powmod(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    while (exponent) {
        if (exponent & 1) result = mulmod(result, base);
        base = mulmod(base, base);
        exponent >>= 1;
    }
    return result;
}

std::uint64_t inverse(std::uint64_t a) { return powmod(a, kPrime - 2); }

// The powers of one point, from kSpan below zero to kSpan above; the
// census needs far fewer.
constexpr int kSpan = 128;

struct Powers {
    std::uint64_t point;
    std::vector<std::uint64_t> table;
    explicit Powers(std::uint64_t x) : point(x), table(2 * kSpan + 1) {
        const std::uint64_t xi = inverse(x);
        table[kSpan] = 1;
        for (int e = 1; e <= kSpan; ++e) {
            table[kSpan + e] = mulmod(table[kSpan + e - 1], x);
            table[kSpan - e] = mulmod(table[kSpan - e + 1], xi);
        }
    }
    std::uint64_t operator()(int e) const {
        if (e >= -kSpan && e <= kSpan) return table[kSpan + e];
        return e > 0 ? powmod(point, std::uint64_t(e)) : powmod(inverse(point), std::uint64_t(-e));
    }
};

std::uint64_t evaluate(const Polynomial& p, const Powers& a, const Powers& z, bool mirror = false) {
    std::uint64_t sum = 0;
    for (const Term& t : p) {
        std::uint64_t c = t.coefficient >= 0 ? std::uint64_t(t.coefficient) % kPrime
                                             : kPrime - std::uint64_t(-t.coefficient) % kPrime;
        sum = (sum + mulmod(c, mulmod(a(mirror ? -t.a : t.a), z(t.z)))) % kPrime;
    }
    return sum;
}

}  // namespace

Polynomial normalised(Polynomial p) {
    std::map<std::pair<int, int>, long long> sum;
    for (const Term& t : p) sum[{t.a, t.z}] += t.coefficient;
    p.clear();
    for (const auto& [key, c] : sum)
        if (c != 0) p.push_back({key.first, key.second, c});
    return p;
}

Polynomial product(const Polynomial& p, const Polynomial& q) {
    Polynomial out;
    out.reserve(p.size() * q.size());
    for (const Term& s : p)
        for (const Term& t : q) out.push_back({s.a + t.a, s.z + t.z, s.coefficient * t.coefficient});
    return normalised(std::move(out));
}

Polynomial mirrored(const Polynomial& p) {
    Polynomial out = p;
    for (Term& t : out) t.a = -t.a;
    std::sort(out.begin(), out.end(), [](const Term& x, const Term& y) { return x.a != y.a ? x.a < y.a : x.z < y.z; });
    return out;
}

std::string encode(const Polynomial& p) {
    std::string out;
    for (const Term& t : p) {
        if (!out.empty()) out += ',';
        out += std::to_string(t.a) + ':' + std::to_string(t.z) + ':' + std::to_string(t.coefficient);
    }
    return out;
}

bool decode(std::string_view text, Polynomial& p) {
    p.clear();
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        Term t;
        auto r = std::from_chars(at, end, t.a);
        if (r.ec != std::errc() || r.ptr == end || *r.ptr != ':') return false;
        r = std::from_chars(r.ptr + 1, end, t.z);
        if (r.ec != std::errc() || r.ptr == end || *r.ptr != ':') return false;
        r = std::from_chars(r.ptr + 1, end, t.coefficient);
        if (r.ec != std::errc()) return false;
        p.push_back(t);
        at = r.ptr;
        if (at < end) {
            if (*at != ',') return false;
            ++at;
        }
    }
    return true;
}

const Powers& firstA() {
    static const Powers a(1234567891011ULL);
    return a;
}
const Powers& firstZ() {
    static const Powers z(987654321987ULL);
    return z;
}

Fingerprint fingerprint(const Polynomial& p) {
    static const Powers a2(31415926535897ULL), z2(27182818284590ULL);
    return {evaluate(p, firstA(), firstZ()), evaluate(p, a2, z2)};
}

std::uint64_t firstValue(const Polynomial& p, bool mirror) { return evaluate(p, firstA(), firstZ(), mirror); }

Fingerprint quotient(const Fingerprint& p, const Fingerprint& q) {
    return {mulmod(p.first, inverse(q.first)), mulmod(p.second, inverse(q.second))};
}

}  // namespace zindle

namespace zindle {

std::uint64_t multiplyValues(std::uint64_t a, std::uint64_t b) { return mulmod(a, b); }

long long determinantOf(const Polynomial& homfly) {
    Wide magnitude = 0;
    __extension__ __int128 sum = 0;
    for (const Term& t : homfly) {
        if (t.z < 0 || t.z % 2 || t.z > 60) continue;
        __extension__ __int128 power = 1;
        for (int i = 0; i < t.z / 2; ++i) power *= -4;
        sum += power * t.coefficient;
        magnitude = Wide(sum < 0 ? -sum : sum);
        if (magnitude > Wide(1) << 62) return 0;
    }
    return static_cast<long long>(sum < 0 ? -sum : sum);
}

std::vector<std::uint64_t> inverseValues(const std::vector<std::uint64_t>& values) {
    // Prefix products, one inversion, then back again.
    std::vector<std::uint64_t> prefix(values.size() + 1, 1);
    for (std::size_t i = 0; i < values.size(); ++i) prefix[i + 1] = values[i] ? mulmod(prefix[i], values[i]) : prefix[i];
    std::vector<std::uint64_t> out(values.size(), 0);
    std::uint64_t running = inverse(prefix.back());
    for (std::size_t i = values.size(); i-- > 0;) {
        if (!values[i]) continue;
        out[i] = mulmod(running, prefix[i]);
        running = mulmod(running, values[i]);
    }
    return out;
}

}  // namespace zindle
