/*
 * Names depend on the signature's bytes alone, and long signatures that begin alike are told apart
 * by the digest.
 */
#include "library/index/SignaturePage.h"

namespace zindle {

namespace {

constexpr std::size_t kKeptCharacters = 128;

__extension__ typedef unsigned __int128 Hash;

Hash digest(std::string_view bytes) {
    // FNV-1a, 128 bits: the same on every machine and at every publishing.
    const Hash prime = (Hash(1) << 88) + 0x13B;
    Hash hash = (Hash(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
    for (char c : bytes) {
        // Where char is signed, a byte above 127 would otherwise sign-extend and change the
        // digest.
        hash ^= static_cast<unsigned char>(c);
        hash *= prime;
    }
    return hash;
}

}  // namespace

std::string signaturePageName(std::string_view canonical) {
    if (canonical.size() <= kLongestSignatureName) return std::string(canonical);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(canonical.substr(0, kKeptCharacters));
    name += '-';
    const Hash hash = digest(canonical);
    // Highest four bits first, leading zeros kept: 128 + 1 + 32 = 161 bytes, within the limit.
    for (int shift = 124; shift >= 0; shift -= 4) name += kHex[static_cast<unsigned>(hash >> shift) & 15];
    return name;
}

}  // namespace zindle
