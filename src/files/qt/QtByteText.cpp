#include "files/qt/QtByteText.h"

#include <QList>

#include "files/ByteText.h"

namespace zindle {

QString toQString(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* data = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        data[i] = QChar(static_cast<char16_t>(byteToChar(static_cast<unsigned char>(bytes[i]))));
    return out;
}

std::optional<std::string> fromQString(const QString& text, QString* bad) {
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate half never maps, so characters beyond the BMP are refused too.
        auto byte = charToByte(text[i].unicode());
        if (!byte) {
            if (bad) {
                bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
                *bad = text.mid(i, pair ? 2 : 1);
            }
            return std::nullopt;
        }
        out[static_cast<std::size_t>(i)] = static_cast<char>(*byte);
    }
    return out;
}

QString unmappableMessage(const QString& bad) {
    const char32_t code = bad.isEmpty() ? 0 : bad.toUcs4().value(0);
    return QStringLiteral("The character \"%1\" (U+%2) cannot be stored in a cypher file.")
        .arg(bad, QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

}  // namespace zindle
