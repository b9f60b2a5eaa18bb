#include "tools/TerminalText.h"

#include <cstdio>

namespace zindle {

std::string terminalText(std::string_view utf8, Escapes escapes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto hex = [](std::string& out, unsigned value) {
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 15];
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto b = static_cast<unsigned char>(c);
        if (escapes == Escapes::Fields && (c == '\\' || c == '\t' || c == '\n' || c == '\r')) {
            out += '\\';
            out += c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
        } else if (b < 0x20 || b == 0x7F) {
            hex(out, b);
        } else if (b == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80) {
            // U+0080 to U+009F, the C1 controls: CSI among them.
            hex(out, static_cast<unsigned char>(utf8[++i]));
        } else {
            out += c;
        }
    }
    return out;
}

void printError(const QString& text, Escapes escapes) {
    std::fprintf(stderr, "zindle-cli: %s\n", terminalText(text.toUtf8().toStdString(), escapes).c_str());
}

}  // namespace zindle
