/*
 * Joins PDFs by working on their bytes with a small tokenizer rather than a full document model.
 * mergePdfs first has readFile parse each input, through its cross-reference table, into spans:
 * offsets into that input's bytes, meaningless without it. It then gives new numbers to the
 * objects it keeps, writes them out with only the reference numbers replaced, and ends with a
 * fresh table and trailer. Nothing is repaired: input that does not fit ends the merge with a
 * reason and an empty result.
 */
#include "output/PdfMerge.h"

#include <QByteArrayView>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

namespace zindle {
namespace {

// A half-open range of bytes: `to` is one past the last, so to - from is the length.
struct Span {
    qsizetype from = 0, to = 0;
};

// End stands for malformed input as well as for the end of the data, so callers need one test for
// both. Open and Close each cover a dictionary's and an array's bracket; the byte at `from` tells
// which.
struct Token {
    enum Kind { End, Number, Name, String, Open, Close, Keyword } kind = End;
    qsizetype from = 0, to = 0;
};

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
// strchr also finds the terminating zero of its string, so without the first test a zero byte,
// which is white space here, would count as a delimiter.
bool isDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }
bool isRegular(char c) { return !isWhite(c) && !isDelimiter(c); }

// The view borrows from `d`, which must be the same bytes the token was read from.
QByteArrayView text(const QByteArray& d, Token t) { return QByteArrayView(d).sliced(t.from, t.to - t.from); }
bool isKeyword(const QByteArray& d, Token t, QByteArrayView word) { return t.kind == Token::Keyword && text(d, t) == word; }

// The token at `pos`, which moves past it. Strings are whole tokens, so
// nothing inside one is ever taken for a reference.
Token nextToken(const QByteArray& d, qsizetype& pos) {
    const qsizetype n = d.size();
    for (;;) {
        while (pos < n && isWhite(d[pos])) ++pos;
        // A comment counts as white space up to its line's end; the loop goes round again because
        // more white space or another comment may follow.
        if (pos >= n || d[pos] != '%') break;
        while (pos < n && d[pos] != '\n' && d[pos] != '\r') ++pos;
    }
    Token t;
    t.from = pos;
    if (pos >= n) {
        t.to = pos;
        return t;
    }
    const char c = d[pos];
    const char after = pos + 1 < n ? d[pos + 1] : '\0';
    if (c == '(') {
        // Brackets nest inside a string: "(a(b)c)" takes the depth through 1, 2, 1 and 0, and only
        // the last bracket ends it. A backslash skips the byte after it, so an escaped bracket is
        // not counted. If the data runs out first, the depth is not 0 and the token is End.
        int depth = 0;
        for (; pos < n; ++pos) {
            if (d[pos] == '\\') {
                ++pos;
            } else if (d[pos] == '(') {
                ++depth;
            } else if (d[pos] == ')' && --depth == 0) {
                ++pos;
                break;
            }
        }
        t.kind = depth == 0 ? Token::String : Token::End;
    } else if ((c == '<' && after == '<') || (c == '>' && after == '>')) {
        pos += 2;
        t.kind = c == '<' ? Token::Open : Token::Close;
    } else if (c == '<') {
        const qsizetype end = d.indexOf('>', pos);
        pos = end < 0 ? n : end + 1;
        t.kind = end < 0 ? Token::End : Token::String;
        // Only hexadecimal digits and white space may stand between the angle brackets; one other
        // byte makes the whole token End.
        for (qsizetype i = t.from + 1; t.kind == Token::String && i < end; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(d[i])) && !isWhite(d[i])) t.kind = Token::End;
    } else if (c == '[' || c == ']') {
        ++pos;
        t.kind = c == '[' ? Token::Open : Token::Close;
    } else if (c == '/') {
        for (++pos; pos < n && isRegular(d[pos]);) ++pos;
        t.kind = Token::Name;
    } else if (isRegular(c)) {
        while (pos < n && isRegular(d[pos])) ++pos;
        t.kind = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ? Token::Number : Token::Keyword;
        // A number is a sign, digits and at most one point: "1*" is none.
        int points = 0, digits = 0;
        // A leading sign is stepped over. "-.5" passes; "1.2.3" fails at its second point, and a
        // lone "-" or "." fails below for having no digit.
        for (qsizetype i = t.from + (c == '+' || c == '-'); t.kind == Token::Number && i < pos; ++i) {
            if (d[i] == '.' && ++points == 1) continue;
            if (d[i] >= '0' && d[i] <= '9') {
                ++digits;
                continue;
            }
            t.kind = Token::End;
        }
        if (t.kind == Token::Number && digits == 0) t.kind = Token::End;
    } else {
        t.kind = Token::End;  // a stray delimiter: nothing Qt writes
        // Moving to the end makes the following calls return End too.
        pos = n;
    }
    t.to = pos;
    return t;
}

// None for a number with a point, such as "1.5", and for one too large for 64 bits.
std::optional<qint64> integerOf(const QByteArray& d, Token t) {
    if (t.kind != Token::Number) return {};
    bool ok = false;
    const qint64 value = text(d, t).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Deeper than anything Qt writes: an input nested further is refused
// rather than followed down the stack.
constexpr int kDeepestValue = 64;

// Moves `pos` past one whole value: a reference, a dictionary (each key a
// name) or an array with all it holds, or one token. False for anything
// that is not one well-formed value.
bool skipValue(const QByteArray& d, qsizetype& pos, int depth = 0) {
    const Token t = nextToken(d, pos);
    if (t.kind == Token::End || t.kind == Token::Close) return false;
    if (t.kind == Token::Open) {
        // The outermost value has depth 0, so 64 containers inside one another pass and the 65th
        // is refused.
        if (depth == kDeepestValue) return false;
        const bool isDictionary = d[t.from] == '<';
        for (;;) {
            // Looks ahead with a copy of the position: in an array the token just read is the
            // start of the next element, which skipValue must read again from `pos`.
            qsizetype at = pos;
            const Token u = nextToken(d, at);
            if (u.kind == Token::Close) {
                pos = at;
                // The closing bracket must be of the opening one's kind, so "[1 >>" is refused.
                return (d[u.from] == '>') == isDictionary;
            }
            if (isDictionary) {
                if (u.kind != Token::Name) return false;
                pos = at;
            }
            // A key directly followed by ">>" fails here, since a closing bracket is no value.
            if (!skipValue(d, pos, depth + 1)) return false;
        }
    }
    if (t.kind == Token::Number) {
        // "12 0 R" begins like a plain number, so two more tokens are tried. In "[12 0 5]" the
        // third is not R, `pos` stays behind the 12, and the 0 and the 5 are then taken as values
        // of their own.
        qsizetype at = pos;
        const Token generation = nextToken(d, at);
        if (generation.kind == Token::Number && isKeyword(d, nextToken(d, at), "R")) pos = at;
    }
    return true;
}

using Entries = std::vector<std::pair<QByteArrayView, Span>>;

// The entries of the dictionary that starts at `from`, each key with its
// value's span.
std::optional<Entries> dictionary(const QByteArray& d, qsizetype from) {
    qsizetype pos = from;
    const Token open = nextToken(d, pos);
    if (open.kind != Token::Open || d[open.from] != '<') return {};
    Entries entries;
    for (;;) {
        const Token key = nextToken(d, pos);
        if (key.kind == Token::Close) return d[key.from] == '>' ? std::optional(entries) : std::nullopt;
        if (key.kind != Token::Name) return {};
        // The span starts at the value itself, so that a copy of it brings
        // no white space along.
        qsizetype value = pos;
        value = nextToken(d, value).from;
        if (!skipValue(d, pos)) return {};
        // The key is a view into `d` and keeps its slash, so the entries must not outlive the
        // bytes.
        entries.emplace_back(text(d, key), Span{value, pos});
    }
}

// Names are compared byte for byte, slash included. If a key occurs twice, the first one is found.
std::optional<Span> entry(const Entries& entries, QByteArrayView key) {
    for (const auto& [name, span] : entries)
        if (name == key) return span;
    return {};
}

// Only the object number's place is kept, because renumbering replaces just that and copies the
// generation and the R as they stand.
struct Reference {
    qsizetype from, to;  // of the object number
    qint64 number, generation;
};

// Every "n g R" in `span`.
std::vector<Reference> references(const QByteArray& d, Span span) {
    std::vector<Reference> found;
    qsizetype pos = span.from;
    // The last two tokens are remembered, since a reference shows itself only at its R. In "[4 0 R
    // 7 0 R]" the first R finds 4 and 0 behind it, the second 7 and 0.
    Token twoBack, oneBack;
    for (;;) {
        const Token t = nextToken(d, pos);
        if (t.kind == Token::End || t.from >= span.to) break;
        if (isKeyword(d, t, "R")) {
            const auto number = integerOf(d, twoBack), generation = integerOf(d, oneBack);
            if (number && generation) found.push_back({twoBack.from, twoBack.to, *number, *generation});
        }
        twoBack = oneBack;
        oneBack = t;
    }
    return found;
}

// None when the span holds no reference or more than one.
std::optional<qint64> referenceIn(const QByteArray& d, Span span) {
    const auto found = references(d, span);
    return found.size() == 1 ? std::optional(found.front().number) : std::nullopt;
}

// The body is the one value after "obj", without the keywords and white space around it.
struct PdfObject {
    Span body;
    std::optional<Span> stream;  // the stream's bytes, for a stream
};

// What the merge needs of one input. The spans point into that input's bytes, `firstObject` is
// where its header ends, and an `info` of -1 means there is no information dictionary.
struct PdfFile {
    qsizetype firstObject = 0;
    std::map<qint64, PdfObject> objects;
    qint64 catalog = 0, info = -1, pageTree = 0, pageCount = 0;
    std::vector<qint64> kids;
    std::optional<Span> procSet, id;
};

// The object `number` at `pos`; a stream's length may be an object of its
// own, looked up in `offsets`.
bool readObject(const QByteArray& d, qsizetype pos, qint64 number, const std::map<qint64, qsizetype>& offsets,
                PdfObject& object, bool lengthOnly = false) {
    // The object starts right at its offset: one inside the header's
    // comment would take the header for part of the objects.
    const qsizetype at = pos;
    // The three tokens are read in this order, each call moving `pos` on to the next.
    const Token n = nextToken(d, pos), generation = nextToken(d, pos), obj = nextToken(d, pos);
    if (n.from != at || integerOf(d, n) != number || integerOf(d, generation) != 0 || !isKeyword(d, obj, "obj"))
        return false;
    qsizetype bodyAt = pos;
    object.body.from = nextToken(d, bodyAt).from;
    pos = object.body.from;
    if (!skipValue(d, pos)) return false;
    object.body.to = pos;
    const Token next = nextToken(d, pos);
    if (isKeyword(d, next, "endobj")) return true;
    // When looking up a length, a stream is refused. That keeps the recursion below to one step,
    // even for a stream that names itself as its own length.
    if (lengthOnly || !isKeyword(d, next, "stream")) return false;
    // Only the one line end after "stream" is skipped. Reading a token here would also swallow
    // white space that belongs to the data.
    if (pos < d.size() && d[pos] == '\r') ++pos;
    if (pos < d.size() && d[pos] == '\n') ++pos;
    const auto entries = dictionary(d, object.body.from);
    const auto lengthSpan = entries ? entry(*entries, "/Length") : std::nullopt;
    if (!lengthSpan) return false;
    qsizetype valueAt = lengthSpan->from;
    // For "/Length 42" this is already the answer. For "/Length 7 0 R" it reads the 7, which the
    // lookup below replaces with the value object 7 holds.
    std::optional<qint64> length = integerOf(d, nextToken(d, valueAt));
    if (const auto lengthObject = referenceIn(d, *lengthSpan)) {
        const auto found = offsets.find(*lengthObject);
        PdfObject held;
        if (found == offsets.end() || !readObject(d, found->second, *lengthObject, offsets, held, true)) return false;
        valueAt = held.body.from;
        length = integerOf(d, nextToken(d, valueAt));
    }
    // Compared with the bytes left, rather than added to `pos`, so that a huge length cannot
    // overflow.
    if (!length || *length < 0 || *length > d.size() - pos) return false;
    object.stream = Span{pos, pos + *length};
    pos += *length;
    // Each call moves `pos`, so "endstream" must be found before "endobj". This also checks the
    // length: one that ends in the middle of other data finds a different token here.
    return isKeyword(d, nextToken(d, pos), "endstream") && isKeyword(d, nextToken(d, pos), "endobj");
}

std::optional<PdfFile> readFile(const QByteArray& d, QString& error) {
    auto fail = [&error](const char* why) {
        error = QString::fromLatin1(why);
        return std::nullopt;
    };
    if (!d.startsWith("%PDF-")) return fail("not a PDF");
    // The last occurrence counts, as the pointer to the table stands at the file's end.
    const qsizetype startxref = d.lastIndexOf("startxref");
    if (startxref < 0) return fail("no startxref");
    qsizetype pos = startxref + 9;
    const auto xrefAt = integerOf(d, nextToken(d, pos));
    if (!xrefAt || *xrefAt < 0 || *xrefAt >= d.size()) return fail("a bad startxref");
    pos = *xrefAt;
    if (!isKeyword(d, nextToken(d, pos), "xref")) return fail("no cross-reference table");
    std::map<qint64, qsizetype> offsets;
    for (;;) {
        const Token first = nextToken(d, pos);
        if (isKeyword(d, first, "trailer")) break;
        // A section starts with its first object number and its count: "3 2" is followed by two
        // entries, for objects 3 and 4.
        const auto start = integerOf(d, first), count = integerOf(d, nextToken(d, pos));
        if (!start || !count || *count < 0) return fail("a bad cross-reference table");
        for (qint64 i = 0; i < *count; ++i) {
            const auto offset = integerOf(d, nextToken(d, pos)), generation = integerOf(d, nextToken(d, pos));
            const Token kind = nextToken(d, pos);
            if (!offset || !generation) return fail("a bad cross-reference entry");
            if (isKeyword(d, kind, "n")) {
                if (*generation != 0) return fail("an object of a later generation");
                if (*offset < 0 || *offset >= d.size()) return fail("an object beyond the end");
                // Only entries in use are recorded; a reference to a free one later finds no
                // object.
                offsets[*start + i] = *offset;
            } else if (!isKeyword(d, kind, "f")) {
                return fail("a bad cross-reference entry");
            }
        }
    }
    const auto trailer = dictionary(d, pos);
    if (!trailer) return fail("a bad trailer");
    // Either key points to a further table, whose objects would be missing from `offsets`.
    if (entry(*trailer, "/Prev") || entry(*trailer, "/XRefStm")) return fail("incremental updates");
    if (entry(*trailer, "/Encrypt")) return fail("encryption");

    PdfFile file;
    file.firstObject = d.size();
    for (const auto& [number, offset] : offsets) {
        if (!readObject(d, offset, number, offsets, file.objects[number])) return fail("an unreadable object");
        // Offset 0 never gets this far: the header there is a comment, so readObject finds its
        // number later than the offset and refuses. The byte before the first object therefore
        // exists.
        file.firstObject = std::min(file.firstObject, offset);
    }
    // What comes before the first object is the join's header, copied
    // whole: it must end with a line, or an object would follow a comment.
    if (!offsets.empty() && d[file.firstObject - 1] != '\n' && d[file.firstObject - 1] != '\r')
        return fail("an object inside the header");
    // Takes an optional number and gives null for none, so the lookups below can be chained
    // without a test after each.
    auto object = [&file](std::optional<qint64> number) -> const PdfObject* {
        const auto found = number ? file.objects.find(*number) : file.objects.end();
        return found == file.objects.end() ? nullptr : &found->second;
    };
    const auto rootSpan = entry(*trailer, "/Root");
    const PdfObject* catalog = object(rootSpan ? referenceIn(d, *rootSpan) : std::nullopt);
    const auto catalogEntries = catalog ? dictionary(d, catalog->body.from) : std::nullopt;
    const auto pagesSpan = catalogEntries ? entry(*catalogEntries, "/Pages") : std::nullopt;
    const auto pageTree = pagesSpan ? referenceIn(d, *pagesSpan) : std::nullopt;
    const PdfObject* pages = object(pageTree);
    const auto pageEntries = pages ? dictionary(d, pages->body.from) : std::nullopt;
    // This one test covers the whole chain from the trailer's root over the catalog to the page
    // tree: a link missing anywhere leaves `pageEntries` empty. Past it, the two values taken
    // below are certain to be there.
    if (!pageEntries) return fail("no page tree");
    file.catalog = *referenceIn(d, *rootSpan);
    file.pageTree = *pageTree;
    if (const auto infoSpan = entry(*trailer, "/Info")) {
        const auto info = referenceIn(d, *infoSpan);
        if (!object(info)) return fail("a bad information dictionary");
        file.info = *info;
    }
    file.id = entry(*trailer, "/ID");
    for (const auto& [key, span] : *pageEntries) {
        if (key == "/Kids") {
            for (const Reference& kid : references(d, span)) file.kids.push_back(kid.number);
        } else if (key == "/Count") {
            qsizetype at = span.from;
            // A count that is no integer becomes -1, which no number of kids can equal.
            file.pageCount = integerOf(d, nextToken(d, at)).value_or(-1);
        } else if (key == "/ProcSet") {
            file.procSet = span;
        } else if (key != "/Type") {
            // The merged tree is written with no other keys, so an entry such as a page size set
            // here would be lost to the pages relying on it.
            return fail("page tree entries its pages inherit");
        }
    }
    // Qt's tree is one level: its count is its kids.
    if (file.kids.empty() || file.pageCount != qint64(file.kids.size())) return fail("a bad page tree");
    return file;
}

QByteArray slice(const QByteArray& d, Span span) { return d.sliced(span.from, span.to - span.from); }

}  // namespace

QByteArray mergePdfs(const std::vector<QByteArray>& files, QString& error) {
    if (files.empty()) {
        error = QStringLiteral("no PDF to merge");
        return {};
    }
    // Each refusal names the file it comes from.
    const auto refuse = [&](std::size_t k, const QString& why) {
        error = QStringLiteral("PDF %1 of %2: %3").arg(k + 1).arg(files.size()).arg(why);
        return QByteArray();
    };
    std::vector<PdfFile> parsed;
    for (std::size_t k = 0; k < files.size(); ++k) {
        // All inputs are parsed before any output is made, and the later steps can rely on
        // `parsed` and `files` having the same indexes.
        auto file = readFile(files[k], error);
        if (!file) return refuse(k, error);
        parsed.push_back(std::move(*file));
    }

    // The first file keeps its catalog, information and page tree object;
    // every later file's page tree becomes that one.
    std::vector<std::map<qint64, qint64>> renumbered(files.size());
    // Object 0 is the head of the free list in every table, so real numbers start at 1.
    qint64 next = 1;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const PdfFile& file = parsed[k];
        for (const auto& [number, object] : file.objects) {
            const bool documentWide = number == file.catalog || number == file.info || number == file.pageTree;
            // Say the first file's objects take 1 to 5, and the second has catalog 1, page tree 2,
            // page 3 and content 4. Its page becomes 6 and its content 7, while its catalog gets
            // no number.
            if (k == 0 || !documentWide) renumbered[k][number] = next++;
        }
        // Without this entry, the /Parent of each later page would point to an object that is not
        // there.
        if (k > 0) renumbered[k][file.pageTree] = renumbered[0][parsed[0].pageTree];
    }

    QByteArray tree("<<\n/Type /Pages\n/Kids \n[\n");
    qint64 pageCount = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        for (qint64 kid : parsed[k].kids) {
            const auto found = renumbered[k].find(kid);
            // A kid must be an object that was read and kept; looking it up with [] instead would
            // quietly add it as object 0.
            if (found == renumbered[k].end()) return refuse(k, QStringLiteral("a page that is not there"));
            tree += QByteArray::number(found->second) + " 0 R\n";
        }
        pageCount += parsed[k].pageCount;
    }
    tree += "]\n/Count " + QByteArray::number(pageCount) + '\n';
    if (parsed[0].procSet) tree += "/ProcSet " + slice(files[0], *parsed[0].procSet) + '\n';
    tree += ">>";

    qsizetype size = 0;
    for (const QByteArray& file : files) size += file.size();
    QByteArray out;
    // The 64 bytes an object are only an estimate for the new table and keywords; the array still
    // grows if they do not suffice.
    out.reserve(size + 64 * next);
    out += files[0].left(parsed[0].firstObject);
    std::vector<qsizetype> offsets(next, 0);
    for (std::size_t k = 0; k < files.size(); ++k) {
        const QByteArray& d = files[k];
        for (const auto& [number, object] : parsed[k].objects) {
            const auto own = renumbered[k].find(number);
            // A later file's page tree does have a number, but it is the first file's, so writing
            // it would put a second object under that number.
            if (own == renumbered[k].end() || (k > 0 && number == parsed[k].pageTree)) continue;
            offsets[own->second] = out.size();
            out += QByteArray::number(own->second) + " 0 obj\n";
            if (k == 0 && number == parsed[0].pageTree) {
                out += tree;
            } else {
                // Marks how far the body has been copied. With object 3 renumbered to 12, "/Parent
                // 3 0 R" gives "/Parent ", then "12", and copying resumes at " 0 R".
                qsizetype copied = object.body.from;
                for (const Reference& reference : references(d, object.body)) {
                    const auto target = renumbered[k].find(reference.number);
                    if (target == renumbered[k].end() || reference.generation != 0)
                        return refuse(k, QStringLiteral("a reference to an object that is not there"));
                    out += d.sliced(copied, reference.from - copied) + QByteArray::number(target->second);
                    copied = reference.to;
                }
                out += d.sliced(copied, object.body.to - copied);
                // The stream's bytes are unchanged, so the length in the copied body still holds,
                // whether written there directly or as a renumbered reference.
                if (object.stream) out += "\nstream\n" + slice(d, *object.stream) + "\nendstream";
            }
            out += "\nendobj\n";
        }
    }

    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    // Table entries have a fixed width of 20 bytes, line end included, so that readers can index
    // them: offset 1234 becomes "0000001234". The space before the newline is part of that width.
    for (qint64 number = 1; number < next; ++number)
        out += QByteArray::number(offsets[number]).rightJustified(10, '0') + " 00000 n \n";
    // `next` is one past the highest number used, which is what /Size means: it counts object 0
    // too.
    out += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " +
           QByteArray::number(renumbered[0][parsed[0].catalog]) + " 0 R\n";
    if (parsed[0].info >= 0) out += "/Info " + QByteArray::number(renumbered[0][parsed[0].info]) + " 0 R\n";
    if (parsed[0].id) out += "/ID " + slice(files[0], *parsed[0].id) + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace zindle
