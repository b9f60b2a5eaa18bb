// The census index from any bytes: read as text, and as a small packed
// index cut short and changed where the input says. Refused with an error,
// or read through without a crash or a read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "identify/naming/CensusIndex.h"

using namespace zindle;

namespace {

std::string packed;

void askEverything(const CensusIndex& index) {
    for (std::size_t i = 0; i < index.size() && i < 8; ++i) {
        const CensusKnot k = index.knot(i);
        const Polynomial homfly = k.homfly();
        index.lookup(homfly, 20);
        index.byComplement(k.complement, 1);
        if (homfly.size() < 16) index.sums(product(homfly, homfly), 40, 3);
    }
    for (const CensusLink& link : index.allLinks())
        index.links(link.components, link.linking, link.complement, -1, link.jones);
}

void readOrRefuse(std::string_view bytes) {
    CensusIndex index;
    std::string error;
    if (index.parse(bytes, error)) {
        ZINDLE_FUZZ_CHECK(!index.empty(), "an index read holds knots");
        askEverything(index);
    } else {
        ZINDLE_FUZZ_CHECK(!error.empty() && index.empty(), "a refusal says why and keeps nothing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CensusIndex index;
    std::string error;
    const bool read = index.parse("zindle-census 3\n"
                                  "3\t3a_1\t-4:0:-1,-2:0:2,-2:2:1\t-\tcR\t-2\n"
                                  "4\t4a_1\t-2:0:1,0:0:-1,0:2:-1,2:0:1\tcPcbbbiht\ta\t0\n"
                                  "5\t5a_1\t-6:0:-1,-4:0:1,-4:2:1,-2:0:1,-2:2:1\teLPkbcdddhggcv\t-L\t4\n"
                                  "#\t3a_1\t3_1\ttrefoil\n"
                                  "L\t3\t0,0,0\tyvLvLA\ta\t-\tL6a4\tBorromean rings\n",
                                  error);
    ZINDLE_FUZZ_CHECK(read, "the small index packs");
    packed = index.bytes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readOrRefuse(bytes);

    // The input as edits of the packed index: two bytes, which with the top
    // bit set cut it short within its header and first records, then
    // (where, byte) triples in its first 4 KB.
    if (size < 2) return 0;
    std::uint16_t cut;
    std::memcpy(&cut, data, 2);
    std::string damaged = packed;
    if (cut & 0x8000) damaged.resize(std::min<std::size_t>(damaged.size(), cut % 4096));
    for (std::size_t i = 2; i + 3 <= size; i += 3) {
        std::uint16_t at;
        std::memcpy(&at, data + i, 2);
        if (!damaged.empty()) damaged[at % std::min<std::size_t>(damaged.size(), 4096)] = char(data[i + 2]);
    }
    readOrRefuse(damaged);
    return 0;
}
