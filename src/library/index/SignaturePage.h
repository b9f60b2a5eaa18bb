#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zindle {

// A signature longer than this cannot name a folder: 255 bytes is the
// most a file name may be on the file systems a site is published to.
inline constexpr std::size_t kLongestSignatureName = 255;

// The name under which a published site keeps a canonical signature's page,
// and which the editor puts after the library's address: the signature
// itself when it fits in a file name, else its first 128 characters, "-",
// and 32 hexadecimal digits of a digest of the whole (FNV-1a, 128 bits).
// Such a name holds a letter or "-", so it is never a signature itself.
std::string signaturePageName(std::string_view canonical);

}  // namespace zindle
