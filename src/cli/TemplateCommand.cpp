/*
 * Writes a cypher file drawn from a template family, or lists the families and the shipped
 * templates. The families' own parameter tables drive everything: the usage text, the options
 * accepted, the checks and the order of the values. templateCommand first collects option texts by
 * name, then checks them, and then turns them into the list of numbers that the family's draw
 * takes. Nothing is saved until the drawing has succeeded.
 */
#include "cli/CommandLine.h"
#include "cli/TemplateCommand.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "files/ByteText.h"
#include "files/qt/FileBytes.h"
#include "templates/TemplateFamilies.h"
#include "templates/qt/ShippedTemplates.h"
#include "cli/TerminalText.h"

using namespace zindle;

namespace {

// "a", "a and b", "a, b and c", with `last` for " and ".
std::string listed(const std::vector<std::string>& words, const std::string& last) {
    std::string text;
    // The first word is tested before the last one, so a single word gets no separator at all.
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? last : ", ") + words[i];
    return text;
}

// Keeps the order of the choices, because templateCommand uses a word's position here as its
// value.
std::vector<std::string> typedWords(const TemplateParameter& p) {
    std::vector<std::string> words;
    for (const TemplateWord& word : p.choices) words.push_back(word.typed);
    return words;
}

// Choices stand in brackets as they fall back to a default; the other parameters are required.
std::string familyUsage(const TemplateFamily& family) {
    std::string line = "       zindle-cli template " + family.id;
    for (const TemplateParameter& p : family.parameters) {
        if (p.isChoice()) {
            std::string words;
            for (const std::string& word : typedWords(p)) words += (words.empty() ? "" : "|") + word;
            line += " [" + p.option + " " + words + "]";
        } else {
            line += " " + p.option + " " + p.placeholder;
        }
    }
    return line + " [--closed] OUT.cyp\n";
}

}  // namespace

const std::string& templateUsage() {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::string text = [] {
        std::string lines;
        for (const TemplateFamily& family : templateFamilies()) lines += familyUsage(family);
        return lines + "       zindle-cli template list\n";
    }();
    return text;
}

namespace {

int usage(const std::string& problem) {
    printError(QString::fromUtf8(problem));
    std::fputs("usage: ", stderr);
    // Skips exactly the seven spaces that familyUsage puts before a line; changing that indent
    // means changing this number.
    std::fputs(templateUsage().c_str() + 7, stderr);  // the first line without its indent
    return kUsage;
}

// Accepts the text only if the whole of it is a number that fits an int: "12" and "-3" pass, while
// "", "12x", "+3" and " 3" give nullopt.
std::optional<int> whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int list() {
    for (const TemplateFamily& family : templateFamilies())
        std::printf("%-11s %s\n", family.id.c_str(), listedLimits(family).c_str());
    for (const ShippedTemplate& knot : loadShippedTemplates())
        std::printf("shipped     %s\t%s\n", terminalText(knot.name.toUtf8().toStdString()).c_str(),
                    terminalText(displayPath(fileSystemPath(knot.path)).toUtf8().toStdString()).c_str());
    return 0;
}

// Points into the family's own table, so the result lasts as long as the family does; nullptr
// means that the family has no such option.
const TemplateParameter* parameterOf(const TemplateFamily& family, const std::string& option) {
    for (const TemplateParameter& p : family.parameters)
        if (p.option == option) return &p;
    return nullptr;
}

}  // namespace

int templateCommand(const std::vector<std::string>& args) {
    if (args.empty()) return usage("template needs a family");
    const std::string name = args[0];
    if (name == "list") return args.size() == 1 ? list() : usage("list takes no arguments");
    const TemplateFamily* family = findTemplateFamily(name);
    if (!family) return usage("unknown template '" + name + "'");

    std::map<std::string, std::string> given;  // option -> value
    bool closed = false;
    std::string out;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--closed") {
            closed = true;
        } else if (arg.starts_with("--")) {
            // Since unknown options stop here, each key in given belongs to a parameter, and the
            // lookup after the loop can use the pointer without a test.
            if (!parameterOf(*family, arg)) return usage("unexpected option '" + arg + "' for " + name);
            if (i + 1 >= args.size()) return usage(arg + " needs a value");
            // A repeated option overwrites its earlier value.
            given[arg] = args[++i];
        } else if (!out.empty()) {
            return usage("unexpected argument '" + arg + "'");
        } else {
            out = arg;
        }
    }
    if (out.empty()) return usage(name + " needs OUT.cyp");
    // Checks the numbers before they are unwrapped: the conversion further down dereferences
    // whole's result without testing it.
    for (const auto& [option, value] : given)
        if (!parameterOf(*family, option)->isChoice() && !whole(value))
            return usage(option + " needs a whole number, not '" + value + "'");
    std::vector<std::string> numbers;
    bool missing = false;
    for (const TemplateParameter& p : family->parameters) {
        if (p.isChoice()) continue;
        // Collects all the required options and not just the absent ones, so the message names the
        // full set.
        numbers.push_back(p.option);
        missing = missing || !given.count(p.option);
    }
    if (missing) return usage(name + " needs " + listed(numbers, " and "));

    TemplateValues values;
    for (const TemplateParameter& p : family->parameters) {
        const auto it = given.find(p.option);
        if (!p.isChoice()) {
            // The option is present, because a missing number has already returned.
            values.push_back(*whole(it->second));
            continue;
        }
        int value = p.defaultValue;
        if (it != given.end()) {
            const std::vector<std::string> words = typedWords(p);
            const auto word = std::find(words.begin(), words.end(), it->second);
            if (word == words.end())
                return usage(p.option + " is " + listed(words, " or ") + ", not '" + it->second + "'");
            // The value of a choice is its index: the third word gives 2.
            value = static_cast<int>(word - words.begin());
        }
        // Values line up with the family's parameters, numbers and choices mixed in table order,
        // so a default is pushed too.
        values.push_back(value);
    }
    const GeneratedKnot knot = family->draw(values, closed);
    if (!knot.ok()) {
        printError(QString::fromStdString(knot.error));
        // A knot that can't be drawn counts as a usage error, since its numbers came from the
        // command line; a failed save returns kFailed.
        return kUsage;
    }
    QString error;
    if (!saveFileBytes(std::filesystem::path(out), writeCypher(templateRecord(knot)), error)) {
        printError(error);
        return kFailed;
    }
    return 0;
}
