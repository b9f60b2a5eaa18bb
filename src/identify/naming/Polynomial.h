#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zindle {

// A two-variable Laurent polynomial with small integer coefficients, as
// the census index stores the HOMFLY-PT polynomial: the exponents of the
// framing variable and of z, and the coefficient, sorted, zeros left out.
struct Term {
    int a = 0;
    int z = 0;
    long long coefficient = 0;
    friend bool operator==(const Term&, const Term&) = default;
};
using Polynomial = std::vector<Term>;

Polynomial normalised(Polynomial p);
Polynomial product(const Polynomial& p, const Polynomial& q);
// The polynomial of the mirror image: the framing variable inverted.
Polynomial mirrored(const Polynomial& p);

// "a:z:c,a:z:c"; parse returns false on anything else.
std::string encode(const Polynomial& p);
bool decode(std::string_view text, Polynomial& p);

// |Alexander(-1)| from the HOMFLY-PT polynomial of a knot (alpha = 1,
// z^2 = -4), multiplicative under sums; 0 when too large to hold.
long long determinantOf(const Polynomial& homfly);

// Values at two fixed points modulo a prime, so that a product of two
// polynomials is found by dividing values.
struct Fingerprint {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};
Fingerprint fingerprint(const Polynomial& p);
// The first value alone, of p and of its mirror image.
std::uint64_t firstValue(const Polynomial& p, bool mirror = false);
Fingerprint quotient(const Fingerprint& p, const Fingerprint& q);  // q's values non-zero
std::uint64_t multiplyValues(std::uint64_t a, std::uint64_t b);
// The inverse of every value at the cost of one inversion; zeros stay zero.
std::vector<std::uint64_t> inverseValues(const std::vector<std::uint64_t>& values);

}  // namespace zindle
