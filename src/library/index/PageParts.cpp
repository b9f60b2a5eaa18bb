#include "library/index/PageParts.h"

#include "cypher/Signature.h"
#include "files/ByteText.h"

namespace zindle {

std::string htmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendHtmlEscaped(out, utf8);
    return out;
}

void appendHtmlEscaped(std::string& out, std::string_view utf8) {
    // Most texts need nothing escaped: the runs between are copied whole.
    while (!utf8.empty()) {
        const std::size_t special = utf8.find_first_of("&<>\"'");
        out.append(utf8.substr(0, special));
        if (special == std::string_view::npos) return;
        switch (utf8[special]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += "&#39;"; break;
        }
        utf8.remove_prefix(special + 1);
    }
}

std::string percentEncode(std::string_view bytes) {
    std::string out;
    appendPercentEncoded(out, bytes);
    return out;
}

void appendPercentEncoded(std::string& out, std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // ASCII only, whatever the locale says of the other bytes.
        const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void appendPageText(std::string& out, std::string_view utf8) {
    // Pages of a large library hold megabytes of text, nearly none of it
    // with a control character: that is copied once.
    if (!hasControlCharacters(utf8)) return appendHtmlEscaped(out, utf8);
    appendHtmlEscaped(out, escapeControlCharacters(utf8));
}

std::string pageText(std::string_view utf8) {
    std::string out;
    appendPageText(out, utf8);
    return out;
}

std::string pageByteText(std::string_view bytes) { return pageText(bytesToUtf8(bytes)); }

namespace {

constexpr std::string_view kStyle =
    "body{font-family:Tahoma,Verdana,sans-serif;font-size:14px;margin:16px 24px;color:#222;background:#fff}"
    "h1{font-size:20px}h2{font-size:16px;margin:18px 0 6px}code{font-size:13px;word-break:break-all}"
    "ul{list-style:none;padding:0}li{margin:4px 0}a{color:#14a}"
    ".entry{display:flex;gap:10px;align-items:center}"
    ".entry img{width:96px;height:64px;object-fit:contain;border:1px solid #ccc;background:#fff}"
    ".knot{display:flex;gap:16px;align-items:flex-start;border-top:1px solid #ccc;padding:12px 0}"
    ".knot img{border:1px solid #bbb;max-width:480px;max-height:480px}"
    ".knot dl{display:grid;grid-template-columns:max-content auto;gap:2px 10px;margin:4px 0}"
    ".knot dt{color:#666}.knot dd{margin:0}"
    ".path{color:#555;font-family:monospace}.note{background:#ffd;padding:4px 8px}"
    ".warning{color:#a40}.error{color:#b00}.unnamed{font-style:italic;color:#777}";

}  // namespace

std::string pageHead(std::string_view title, std::string_view images, std::string_view forms) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'none'; img-src ";
    appendHtmlEscaped(out, images);
    out += "; style-src 'unsafe-inline'; form-action ";
    appendHtmlEscaped(out, forms);
    out += "; base-uri 'none'\"><meta name=\"viewport\" content=\"width=device-width\"><title>";
    appendPageText(out, title);
    out += "</title><style>";
    out += kStyle;
    out += "</style></head><body>\n";
    return out;
}

std::string pageLink(std::string_view href, std::string_view html, std::string_view cls) {
    std::string out = "<a href=\"" + htmlEscape(href) + "\"";
    if (!cls.empty()) out += " class=\"" + htmlEscape(cls) + "\"";
    return out + ">" + std::string(html) + "</a>";
}

std::string pageKnotName(const LibraryEntry& entry) {
    if (entry.name.empty()) return "<span class=\"unnamed\">(no name)</span>";
    return pageByteText(entry.name);
}

std::string pageGroupLabel(const LibraryEntry& first) {
    if (first.signature == kWaitingMessage)
        return "<code>" + pageByteText(first.canonical) + "</code> (no working end in cord 1)";
    if (first.canonical.empty()) return "(no crossings)";
    return "<code>" + pageByteText(first.canonical) + "</code>";
}

std::string pageSameSequence(std::size_t count) {
    return "<p class=\"note\">These " + std::to_string(count) +
           " cyphers have the same over/under sequence; they are not necessarily the same knot.</p>\n";
}

std::string pageCount(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace zindle
