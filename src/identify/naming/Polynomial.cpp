#include "identify/naming/Polynomial.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

namespace zindle {
namespace {

constexpr std::uint64_t kPrime = 2305843009213693951ULL;  // 2^61 - 1

std::uint64_t mulmod(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % kPrime);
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

std::uint64_t power(std::uint64_t x, std::uint64_t xInverse, int e) {
    return e >= 0 ? powmod(x, std::uint64_t(e)) : powmod(xInverse, std::uint64_t(-e));
}

std::uint64_t evaluate(const Polynomial& p, std::uint64_t a, std::uint64_t z) {
    const std::uint64_t ai = inverse(a), zi = inverse(z);
    std::uint64_t sum = 0;
    for (const Term& t : p) {
        std::uint64_t c = t.coefficient >= 0 ? std::uint64_t(t.coefficient) % kPrime
                                             : kPrime - std::uint64_t(-t.coefficient) % kPrime;
        sum = (sum + mulmod(c, mulmod(power(a, ai, t.a), power(z, zi, t.z)))) % kPrime;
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
    return normalised(std::move(out));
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

Fingerprint fingerprint(const Polynomial& p) {
    return {evaluate(p, 1234567891011ULL, 987654321987ULL), evaluate(p, 31415926535897ULL, 27182818284590ULL)};
}

Fingerprint quotient(const Fingerprint& p, const Fingerprint& q) {
    return {mulmod(p.first, inverse(q.first)), mulmod(p.second, inverse(q.second))};
}

}  // namespace zindle
