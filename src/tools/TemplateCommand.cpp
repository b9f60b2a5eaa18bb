#include "tools/TemplateCommand.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "files/ByteText.h"
#include "files/qt/FileBytes.h"
#include "templates/Templates.h"
#include "templates/qt/ShippedTemplates.h"
#include "tools/TerminalText.h"

using namespace zindle;

const char* const kTemplateUsage =
    "       zindle-cli template turks-head --leads L --bights B [--pattern o1u1|o2u2] [--closed] OUT.cyp\n"
    "       zindle-cli template torus --crossings N [--closed] OUT.cyp\n"
    "       zindle-cli template twist --half-twists N [--closed] OUT.cyp\n"
    "       zindle-cli template list\n";

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usage(const std::string& problem) {
    printError(QString::fromUtf8(problem));
    std::fputs("usage: ", stderr);
    std::fputs(kTemplateUsage + 7, stderr);  // the first line without its indent
    return kUsage;
}

std::optional<int> whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int list() {
    std::printf("turks-head  leads %d to %d, bights %d to the largest that fits (%d for %d leads, %d for %d), "
                "at most 3 cords (gcd of leads and bights); o2u2 for odd leads, or 2 leads and a multiple of 4 bights\n",
                kMinLeads, maxLeads(), kMinBights, maxBights(kMinLeads), kMinLeads, maxBights(maxLeads()),
                maxLeads());
    std::printf("torus       T(2, n), crossings %d to %d\n", kMinTorusCrossings, maxTorusCrossings());
    std::printf("twist       half-twists %d to %d\n", kMinHalfTwists, maxHalfTwists());
    for (const ShippedTemplate& knot : loadShippedTemplates())
        std::printf("shipped     %s\t%s\n", terminalText(knot.name.toUtf8().toStdString()).c_str(),
                    terminalText(displayPath(fileSystemPath(knot.path)).toUtf8().toStdString()).c_str());
    return 0;
}

}  // namespace

int templateCommand(const std::vector<std::string>& args) {
    if (args.empty()) return usage("template needs a family");
    const std::string family = args[0];
    if (family == "list") return args.size() == 1 ? list() : usage("list takes no arguments");

    std::map<std::string, std::string> values;  // option -> value
    bool closed = false;
    std::string out;
    const std::map<std::string, std::vector<std::string>> options{
        {"turks-head", {"--leads", "--bights", "--pattern"}},
        {"torus", {"--crossings"}},
        {"twist", {"--half-twists"}},
    };
    const auto known = options.find(family);
    if (known == options.end()) return usage("unknown template '" + family + "'");
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--closed") {
            closed = true;
        } else if (arg.starts_with("--")) {
            if (std::find(known->second.begin(), known->second.end(), arg) == known->second.end())
                return usage("unexpected option '" + arg + "' for " + family);
            if (i + 1 >= args.size()) return usage(arg + " needs a value");
            values[arg] = args[++i];
        } else if (!out.empty()) {
            return usage("unexpected argument '" + arg + "'");
        } else {
            out = arg;
        }
    }
    if (out.empty()) return usage(family + " needs OUT.cyp");
    const auto number = [&](const std::string& option) -> std::optional<int> {
        const auto it = values.find(option);
        if (it == values.end()) return std::nullopt;
        return whole(it->second);
    };
    for (const auto& [option, value] : values)
        if (option != "--pattern" && !whole(value)) return usage(option + " needs a whole number, not '" + value + "'");

    GeneratedKnot knot;
    if (family == "turks-head") {
        const auto leads = number("--leads"), bights = number("--bights");
        if (!leads || !bights) return usage("turks-head needs --leads and --bights");
        TurksHeadPattern pattern = TurksHeadPattern::Over1Under1;
        if (values.count("--pattern")) {
            const std::string& p = values["--pattern"];
            if (p == "o2u2")
                pattern = TurksHeadPattern::Over2Under2;
            else if (p != "o1u1")
                return usage("--pattern is o1u1 or o2u2, not '" + p + "'");
        }
        knot = turksHead(*leads, *bights, pattern, closed);
    } else if (family == "torus") {
        const auto n = number("--crossings");
        if (!n) return usage("torus needs --crossings");
        knot = torusKnot(*n, closed);
    } else {
        const auto n = number("--half-twists");
        if (!n) return usage("twist needs --half-twists");
        knot = twistKnot(*n, closed);
    }
    if (!knot.ok()) {
        printError(QString::fromStdString(knot.error));
        return kUsage;
    }
    QString error;
    if (!saveFileBytes(std::filesystem::path(out), writeCypher(templateRecord(knot)), error)) {
        printError(error);
        return kFailed;
    }
    return 0;
}
