// zindle-cli: cypher files from the command line, read exactly as the
// editor's Open reads them.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "cypher/Notation.h"
#include "cypher/Signature.h"
#include "diagram/Transform.h"
#include "files/qt/QtByteText.h"
#include "files/qt/FileBytes.h"
#include "files/ByteText.h"
#include "files/CypherDocument.h"
#include "tools/LibraryCommand.h"

namespace {

using namespace zindle;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: zindle-cli info [--json] FILE.cyp\n"
    "       zindle-cli apply OPERATION... FILE.cyp -o OUT.cyp\n"
    "       zindle-cli library [--json] [DIR]\n"
    "\n"
    "OPERATION is one of swap-hand, nudge-up, nudge-down, nudge-left, nudge-right,\n"
    "applied in the order given.\n";

void printerror(const QString& text) {
    std::fprintf(stderr, "zindle-cli: %s\n", text.toLocal8Bit().constData());
}

int usage(const QString& problem = {}) {
    if (!problem.isEmpty()) printerror(problem);
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// Reads and rebuilds the file as Open does, with its warnings on stderr.
std::optional<OpenedCypher> readCypher(const QString& path) {
    QString error;
    auto bytes = readFileBytes(path, error);
    if (!bytes) {
        printerror(error);
        return std::nullopt;
    }
    OpenedCypher opened = openCypher(*bytes, SparPositions{});
    if (!opened.headerOk)
        std::fprintf(stderr, "%s\n", bytesToUtf8(versionWarning(opened.lines.header())).c_str());
    if (!opened.sparError.empty()) {
        printerror(QString::fromStdString(bytesToUtf8(opened.sparError)));
        return std::nullopt;
    }
    return opened;
}

void printline(const char* label, const std::string& bytes) {
    std::printf("%-20s %s\n", label, bytesToUtf8(bytes).c_str());
}

int info(const QStringList& args) {
    bool json = false;
    QString path;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return usage(QStringLiteral("unexpected argument '%1'").arg(arg));
        else
            path = arg;
    }
    if (path.isEmpty()) return usage(QStringLiteral("info needs a file"));
    auto opened = readCypher(path);
    if (!opened) return kFailed;
    const OpenedCypher& c = *opened;
    const std::string canonical = canonicalSignature(c.signature);

    if (json) {
        QJsonArray cords;
        for (const auto& n : c.notations) cords.append(toQString(n));
        QJsonObject object{
            {QStringLiteral("header"), toQString(c.lines.header())},
            {QStringLiteral("name"), toQString(c.lines.name())},
            {QStringLiteral("references"), toQString(c.lines.references())},
            {QStringLiteral("overs_index_line"), toQString(c.lines.oversIndexLine())},
            {QStringLiteral("cords"), cords},
            {QStringLiteral("spar"), QJsonArray{c.spar.rowPosition, c.spar.columnPosition}},
            {QStringLiteral("signature"), toQString(c.signature)},
            {QStringLiteral("overs_index"), toQString(c.oversIndex)},
            {QStringLiteral("canonical_signature"), toQString(canonical)},
        };
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    printline("Knot name:", c.lines.name());
    printline("References and AKA:", c.lines.references());
    printline("Signature:", c.signature);
    printline("Overs index:", c.oversIndex);
    printline("Canonical signature:", canonical);
    printline("Cord 1:", c.notations[0]);
    printline("Cord 2:", c.notations[1]);
    printline("Cord 3:", c.notations[2]);
    std::printf("%-20s %d %d\n", "Spar:", c.spar.rowPosition, c.spar.columnPosition);
    return 0;
}

int apply(const QStringList& args) {
    static const std::map<QString, std::function<void(CellArray&)>> operations{
        {QStringLiteral("swap-hand"), swapHand},   {QStringLiteral("nudge-up"), nudgeUp},
        {QStringLiteral("nudge-down"), nudgeDown}, {QStringLiteral("nudge-left"), nudgeLeft},
        {QStringLiteral("nudge-right"), nudgeRight},
    };
    QStringList positional;
    QString out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size() || !out.isEmpty()) return usage(QStringLiteral("-o needs one file"));
            out = args[++i];
        } else {
            positional << args[i];
        }
    }
    if (out.isEmpty()) return usage(QStringLiteral("apply needs -o OUT.cyp"));
    if (positional.size() < 2) return usage(QStringLiteral("apply needs operations and a file"));
    const QString in = positional.takeLast();
    for (const QString& op : positional)
        if (!operations.count(op)) return usage(QStringLiteral("unknown operation '%1'").arg(op));

    auto opened = readCypher(in);
    if (!opened) return kFailed;
    CellArray& cells = opened->cells;
    for (const QString& op : positional) operations.at(op)(cells);

    CypherRecord record;
    record.name = opened->lines.name();
    record.references = opened->lines.references();
    record.oversIndex = oversIndex(computeSignature(cells));
    for (int k = 0; k < kCords; ++k) record.cords[k] = writtenNotation(cells, k);
    record.rowPosition = opened->spar.rowPosition;
    record.columnPosition = opened->spar.columnPosition;

    QString error;
    if (!saveFileBytes(out, writeCypher(record), error)) {
        printerror(error);
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsageText, stdout);
        return 0;
    }
    if (command == QLatin1String("info")) return info(args);
    if (command == QLatin1String("apply")) return apply(args);
    if (command == QLatin1String("library")) return libraryCommand(args);
    return usage(QStringLiteral("unknown command '%1'").arg(command));
}
