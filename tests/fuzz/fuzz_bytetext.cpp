// The byte text mapping: one to one on all 256 bytes, and any byte text
// becomes valid UTF-8 of as many characters, each the byte's own.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "Utf8.h"
#include "files/ByteText.h"

using namespace zindle;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto back = charToByte(byteToChar(byte));
        ZINDLE_FUZZ_CHECK(back && *back == byte, "every byte comes back from its character");
        for (int other = 0; other < b; ++other)
            ZINDLE_FUZZ_CHECK(byteToChar(static_cast<unsigned char>(other)) != byteToChar(byte),
                              "no two bytes share a character");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<char32_t> chars;
    ZINDLE_FUZZ_CHECK(fuzz::decodeUtf8(bytesToUtf8(bytes), chars), "valid UTF-8");
    ZINDLE_FUZZ_CHECK(chars.size() == size, "one character a byte");
    for (std::size_t i = 0; i < size; ++i) {
        ZINDLE_FUZZ_CHECK(chars[i] == byteToChar(data[i]), "each byte's own character");
        const auto back = charToByte(chars[i]);
        ZINDLE_FUZZ_CHECK(back && *back == data[i], "the character gives back its byte");
    }

    // The other way round: a code point that has a byte is that byte's.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t ch;
        std::memcpy(&ch, data + i, 4);
        ch %= 0x110000;
        if (const auto byte = charToByte(ch)) ZINDLE_FUZZ_CHECK(byteToChar(*byte) == ch, "a byte's character");
    }
    return 0;
}
