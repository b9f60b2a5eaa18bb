#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zindle {

// The one mapping between single-byte texts and Unicode. Bytes 128..159
// are the Windows-1252 characters where that code page defines one; every
// other byte (the five it leaves undefined included) is the code point of
// the same value. It is one to one, so every byte survives a round trip
// through a text field or JSON.
char32_t byteToChar(unsigned char byte);

// The byte for a code point, or nothing when the mapping has none.
std::optional<unsigned char> charToByte(char32_t ch);

// Byte text to UTF-8, for JSON and terminals.
std::string bytesToUtf8(std::string_view bytes);

// UTF-8 text for a terminal or a page, where a control character would act
// rather than show: every one (C0, DEL and U+0080 to U+009F, CSI among
// them) written \xHH, the rest as it is.
bool hasControlCharacters(std::string_view utf8);
std::string escapeControlCharacters(std::string_view utf8);
void appendEscapedControlCharacters(std::string& out, std::string_view utf8);

}  // namespace zindle
