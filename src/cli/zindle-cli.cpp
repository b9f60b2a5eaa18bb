// zindle-cli: cypher files from the command line, read exactly as the
// editor's Open reads them.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cypher/Signature.h"
#include "diagram/Transform.h"
#include "files/qt/QtByteText.h"
#include "files/qt/FileBytes.h"
#include "files/ByteText.h"
#include "files/CypherDocument.h"
#include "identify/MakeAlternating.h"
#include "cli/CommandLine.h"
#include "cli/IdentifyCommand.h"
#include "cli/LibraryCommand.h"
#include "cli/MandrelCommand.h"
#include "cli/PublishCommand.h"
#include "cli/RenderCommand.h"
#include "cli/TerminalText.h"
#include "cli/TemplateCommand.h"

namespace {

using namespace zindle;

// render's lines are its own usage's, so the two never differ.
const char* const kUsageHead =
    "usage: zindle-cli info [--json] FILE.cyp\n"
    "       zindle-cli apply OPERATION... FILE.cyp -o OUT.cyp\n"
    "       zindle-cli library [--json] [DIR]\n"
    "       zindle-cli identify [--json] [--spar-mm D] [--cord-mm d] [--plies N] FILE.cyp\n";
const char* const kUsageLast = "       zindle-cli --help | --version\n";
const char* const kUsageTail =
    "\n"
    "OPERATION is one of swap-hand, nudge-up, nudge-down, nudge-left, nudge-right,\n"
    "make-alternating, applied in the order given.\n";

// The pieces go out in reading order, so the operations' explanation closes the text whatever the
// commands' own lines hold. The stream is the caller's choice: --help prints to stdout as
// asked-for output, a wrong call to stderr.
void printUsage(std::FILE* to) {
    std::fputs(kUsageHead, to);
    std::fputs(kPublishUsage, to);
    std::fputs(kRenderUsage, to);
    std::fputs(kMandrelUsage, to);
    std::fputs(kUsageLast, to);
    std::fputs(templateUsage().c_str(), to);
    std::fputs(kUsageTail, to);
}

// Hands back kUsage so that a parser can write `return usage(...)` and leave in one step. Without
// a problem, as when no command is given, only the usage itself is printed.
int usage(const QString& problem = {}) {
    if (!problem.isEmpty()) printError(problem);
    printUsage(stderr);
    return kUsage;
}

// The arguments as the shell gave them: file names are the file system's
// bytes, which a QString cannot carry when they are not UTF-8.
using Arguments = std::vector<std::string>;

// For messages only. Bytes that are not UTF-8 turn into replacement characters here, so the result
// must not be used to open a file; paths are made from the std::string itself.
QString shown(const std::string& argument) { return QString::fromUtf8(argument); }

// Reads and rebuilds the file as Open does, with its warnings on stderr.
std::optional<OpenedCypher> openCypherFile(const std::filesystem::path& path) {
    // Filled by readFileBytes on failure; it is read only when no bytes came back.
    QString error;
    auto bytes = readFileBytes(path, error);
    if (!bytes) {
        printError(error);
        return std::nullopt;
    }
    OpenedCypher opened = openCypher(*bytes, SparPositions{});
    // A header that is not ok only earns a warning: the file still opens and the command goes on.
    // A spar error below is different, for it ends the command with no result.
    if (!opened.headerOk)
        std::fprintf(stderr, "%s\n", terminalText(bytesToUtf8(versionWarning(opened.lines.header()))).c_str());
    if (!opened.sparError.empty()) {
        printError(toQString(opened.sparError));
        return std::nullopt;
    }
    return opened;
}

// Pads the label to 20 columns so that the values line up. The bytes are turned into UTF-8 before
// escaping, since terminalText works on UTF-8 and a file's bytes need not be that.
void printLine(const char* label, const std::string& bytes) {
    std::printf("%-20s %s\n", label, terminalText(bytesToUtf8(bytes)).c_str());
}

// Takes --json before or after the file and exactly one file. Anything else that begins with a
// dash is refused, so a file called -a.cyp has to be given as ./-a.cyp.
int info(const Arguments& args) {
    bool json = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.starts_with('-') || !path.empty())
            return usage(QStringLiteral("unexpected argument '%1'").arg(shown(arg)));
        else
            path = arg;
    }
    if (path.empty()) return usage(QStringLiteral("info needs a file"));
    auto opened = openCypherFile(path);
    if (!opened) return kFailed;
    const OpenedCypher& c = *opened;
    const std::string canonical = canonicalSignature(c.signature);

    // JSON carries the text unescaped by terminalText, since QJsonDocument does the quoting; the
    // plain listing below goes through printLine instead.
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
        // The byte array is a temporary that lives until fputs returns, so its pointer must not be
        // kept beyond this statement.
        std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    printLine("Knot name:", c.lines.name());
    printLine("References and AKA:", c.lines.references());
    printLine("Signature:", c.signature);
    printLine("Overs index:", c.oversIndex);
    printLine("Canonical signature:", canonical);
    // The listing needs at least three notations, one a cord; the JSON above takes however many
    // there are.
    printLine("Cord 1:", c.notations[0]);
    printLine("Cord 2:", c.notations[1]);
    printLine("Cord 3:", c.notations[2]);
    std::printf("%-20s %d %d\n", "Spar:", c.spar.rowPosition, c.spar.columnPosition);
    return 0;
}

// Checks the whole command line before it touches a file, then reads, changes the cells in memory
// and writes once. A failure before the save therefore leaves OUT.cyp as it was.
int apply(const Arguments& args) {
    static const std::map<std::string, std::function<void(CellArray&)>> operations{
        {"swap-hand", swapHand},   {"nudge-up", nudgeUp},       {"nudge-down", nudgeDown},
        {"nudge-left", nudgeLeft}, {"nudge-right", nudgeRight},
        {"make-alternating", [](CellArray& cells) { makeAlternating(cells); }},
    };
    Arguments positional;
    std::string out;
    // The -o pair may stand anywhere among the arguments. A second -o is refused because `out` is
    // already filled, and ++i steps over the file name so that it isn't taken for an operation.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size() || !out.empty()) return usage(QStringLiteral("-o needs one file"));
            out = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (out.empty()) return usage(QStringLiteral("apply needs -o OUT.cyp"));
    if (positional.size() < 2) return usage(QStringLiteral("apply needs operations and a file"));
    // What is left is the operations in order with the input file last: `swap-hand nudge-up a.cyp`
    // gives a.cyp here and leaves the two operations in the list.
    const std::string in = positional.back();
    positional.pop_back();
    // Every name is looked up before the file is opened, which is also what lets operations.at
    // below find each one without throwing.
    for (const std::string& op : positional)
        if (!operations.count(op)) return usage(QStringLiteral("unknown operation '%1'").arg(shown(op)));

    auto opened = openCypherFile(in);
    if (!opened) return kFailed;
    // A reference into `opened`, so the operations build on each other's result and the record
    // below is made from the changed cells.
    CellArray& cells = opened->cells;
    for (const std::string& op : positional) operations.at(op)(cells);

    // The name, references and spar come over from the input as read; the cells are what the
    // operations left.
    const CypherRecord record =
        cypherRecord(cells, opened->lines.name(), opened->lines.references(), opened->spar);

    QString error;
    if (!saveFileBytes(std::filesystem::path(out), writeCypher(record), error)) {
        printError(error);
        return kFailed;
    }
    return 0;
}

}  // namespace

// Three commands get the raw argc and argv and are handled before the QCoreApplication below,
// because Qt allows one application object at a time. The rest share that object and return their
// exit code from here.
int main(int argc, char** argv) {
    // A write past the file-size limit (RLIMIT_FSIZE) fails and is reported
    // rather than killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // render makes a GUI application of its own.
    if (argc > 1 && std::string_view(argv[1]) == "render")
        return renderCommand(argc, argv, [](const std::filesystem::path& path) { return openCypherFile(path); });
    // Like render, this is given openCypherFile as a callback, so its files meet the same warnings
    // and refusals as info's and apply's.
    if (argc > 1 && std::string_view(argv[1]) == "mandrel")
        return mandrelCommand(argc, argv, [](const std::filesystem::path& path) { return openCypherFile(path); });
    // publish draws pictures too.
    if (argc > 2 && std::string_view(argv[1]) == "library" && std::string_view(argv[2]) == "publish")
        return publishCommand(argc, argv);
    QCoreApplication app(argc, argv);
    // Must come before argv[1] and argv + 2 are used: with no command, argv + 2 would lie beyond
    // the end of the range.
    if (argc < 2) return usage();
    const std::string command = argv[1];
    const Arguments args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h") {
        printUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        printVersion();
        return 0;
    }
    if (command == "info") return info(args);
    if (command == "apply") return apply(args);
    // `library publish` has already been taken above, so this sees the other forms of library.
    if (command == "library") return libraryCommand(args);
    if (command == "template") return templateCommand(args);
    if (command == "identify") return identifyCommand(args, [](const std::filesystem::path& p) { return openCypherFile(p); });
    return usage(QStringLiteral("unknown command '%1'").arg(shown(command)));
}
