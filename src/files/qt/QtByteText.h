#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace zindle {

// The widget edge of the single-byte mapping (files/ByteText.h): every
// byte text becomes a QString and back through here and nowhere else.
QString toQString(std::string_view bytes);

// Nothing when `text` holds a character the mapping cannot store; then
// `bad` (if given) is the first such character.
std::optional<std::string> fromQString(const QString& text, QString* bad = nullptr);

// The message shown when typed text cannot be stored.
QString unmappableMessage(const QString& bad);

}  // namespace zindle
