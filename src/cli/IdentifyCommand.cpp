/*
 * Parses the identify command's options, has the caller's reader open the cypher, names its cords
 * against the shared census and prints the result as plain text or JSON. Both outputs draw on one
 * Identification, and both prefer a cord length worked out round a spar, which exists only when
 * the cells form a cylinder knot. Results go to standard output and problems to standard error, so
 * the JSON can be piped. Cords and passes count from zero inside and are printed from one, while
 * columns and rows are printed as they are held.
 */
#include "cli/CommandLine.h"
#include "cli/IdentifyCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "cli/TerminalText.h"
#include "cylinder/CordLength.h"
#include "cylinder/CylinderKnot.h"
#include "identify/naming/KnotNamer.h"
#include "settings/Settings.h"

namespace {

using namespace zindle;

std::string escaped(std::string_view text) { return terminalText(text); }

// These words are the JSON's "path" values, so changing one changes the output format. The switch
// has no default, which lets a compiler warn when PathKind gains a kind.
const char* pathWord(PathKind kind) {
    switch (kind) {
    case PathKind::EndsJoined: return "ends joined over";
    case PathKind::ClosedLoop: return "closed loop";
    case PathKind::BreaksOff: return "breaks off";
    }
    return "";
}

// The size is passed along, so a zero byte in the text doesn't cut it short.
QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A value not worked out is null, never an empty text or a zero.
QJsonValue known(const std::string& s) { return s.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text(s)); }
// Used for the determinant. A knot's determinant is odd, so zero is free to mean that none was
// worked out.
QJsonValue known(long long n) { return n ? QJsonValue(qint64(n)) : QJsonValue(QJsonValue::Null); }

// Searched by cord number, not indexed, because a cord may have no entry. On null the JSON gives
// empty passes and the plain text leaves the tying out. The pointer leads into id and is good only
// as long as id is.
const CordTying* tyingOf(const Identification& id, int cord) {
    for (const CordTying& t : id.tying)
        if (t.cord == cord) return &t;
    return nullptr;
}

// A name found in neither of these two ways, or no name at all, comes out as null.
QJsonValue namedByJson(NamedBy by) {
    return by == NamedBy::Complement    ? QJsonValue("complement")
           : by == NamedBy::Polynomials ? QJsonValue("polynomials")
                                        : QJsonValue(QJsonValue::Null);
}

// A cylinder knot's cord length round a real spar, each cord's share of
// it; the cells' estimate is kept for any other drawing.
struct SparLength {
    // An equal share: 3000 mm over 2 cords gives 1500 for each.
    double perCordMm = 0;
    // Shown beside the length in the plain text only; the JSON leaves it out.
    double sparMm = 0;
};

// Each key is set whatever the cord's path, so a reader of the JSON can count on the same shape
// for a cord that breaks off. Lists go empty and most missing values go null, but classical and
// common_name go as empty text. QJsonObject sorts its keys, so the order of these lines doesn't
// show in the output.
QJsonObject cordJson(const Identification& id, const CordIdentity& c, const std::optional<SparLength>& spar) {
    QJsonObject o;
    o["cord"] = c.cord + 1;
    o["path"] = pathWord(c.kind);
    if (c.breakAt)
        o["break"] = QJsonObject{{"column", c.breakAt->cell.column},
                                 {"row", c.breakAt->cell.row},
                                 {"reason", text(c.breakAt->reason)}};
    else
        o["break"] = QJsonValue::Null;
    o["crossings"] = c.crossings;
    o["reduced_crossings"] = c.reducedCrossings;
    o["knot"] = c.knot ? QJsonValue(text(*c.knot)) : QJsonValue::Null;
    QJsonArray candidates;
    for (const std::string& n : c.candidates) candidates.append(text(n));
    o["candidates"] = candidates;
    QJsonArray parts;
    for (const KnotPart& p : c.parts)
        parts.append(QJsonObject{{"knot", text(p.name)},
                                 {"mirror", p.mirror},
                                 {"classical", text(p.classical)},
                                 {"common_name", text(p.commonName)}});
    o["parts"] = parts;
    o["named_by"] = namedByJson(c.namedBy);
    o["complement"] = known(c.complement);
    o["classical"] = text(c.classical);
    o["common_name"] = text(c.commonName);
    o["chirality"] = known(c.chirality);
    o["jones"] = known(c.jones);
    o["homfly"] = known(c.homfly);
    o["alexander"] = known(c.alexander);
    o["determinant"] = known(c.determinant);
    QJsonArray passes;
    // Stays 0 for a cord without a tying entry, unless the spar gives a length below.
    double length = 0;
    if (const CordTying* t = tyingOf(id, c.cord)) {
        for (const TyingPass& p : t->passes) passes.append(text(p.runs));
        length = t->lengthMm;
    }
    o["passes"] = passes;
    // The spar's figure replaces the cells' estimate, and length_from tells a reader which of the
    // two it is.
    o["length_mm"] = spar ? spar->perCordMm : length;
    o["length_from"] = spar ? "spar" : "cells";
    return o;
}

// What a cord's path means for the name, in a tyer's words.
const char* pathLine(PathKind kind) {
    switch (kind) {
    case PathKind::EndsJoined: return "named with its "; // + kEndsJoinedNote
    case PathKind::ClosedLoop: return "a closed loop, named as it lies";
    case PathKind::BreaksOff: return "breaks off, so it has no name";
    }
    return "";
}

const char* handedness(const std::string& chirality) {
    if (chirality == "amphichiral") return "none, the knot is its own mirror image (amphichiral)";
    if (chirality == "as drawn") return "it differs from its mirror image; this is the form as drawn";
    if (chirality == "mirror image") return "it differs from its mirror image; this is the mirror of the listed form";
    if (chirality == "chiral") return "it differs from its mirror image";
    if (chirality == "not decided") return "not decided: nothing worked out here tells it from its mirror image";
    // A word not listed above is printed as it stands. The pointer then leads into the caller's
    // string, which must outlive its use, so don't pass a temporary.
    return chirality.c_str();
}

// Prints a block for each cord, then the link, then the tiles on no cord's path. Parts with
// nothing to say are left out, where the JSON would give null or an empty list.
void printPlain(const Identification& id, const std::optional<SparLength>& spar) {
    const bool severalCords = id.cords.size() > 1;
    // True until the first tying is printed, so the key to O2 and U1 appears once, at the first
    // cord that has a tying, which need not be cord 1.
    bool legend = true;
    for (const CordIdentity& c : id.cords) {
        std::printf("Cord %d, %s%s\n", c.cord + 1, pathLine(c.kind),
                    c.kind == PathKind::EndsJoined ? kEndsJoinedNote : "");
        // A break ends the cord's block here: no name, tying or invariants follow.
        if (c.breakAt) {
            std::printf("  at column %d, row %d: %s\n", c.breakAt->cell.column, c.breakAt->cell.row,
                        escaped(c.breakAt->reason).c_str());
            continue;
        }
        std::printf("  crossings: %d as drawn, %d after simplifying the diagram\n", c.crossings, c.reducedCrossings);
        // Besides choosing the knot line, this drops the handedness and the polynomials further
        // down; the tying is still printed.
        const bool unknot = c.knot && *c.knot == "0_1";
        // The order of the tests matters: the unknot first, then a knot of several parts, then a
        // single one. The second branch reads c.knot without testing it, so a cord with more than
        // one part must come with a name.
        if (unknot)
            std::printf("  knot: none, it falls open (the unknot, 0_1)\n");
        else if (c.parts.size() > 1)
            std::printf("  knot: %s, knots of the census tied one after the other%s\n", escaped(*c.knot).c_str(),
                        c.knot->find('*') != std::string::npos ? " (* the mirror image of the census's)" : "");
        else if (c.knot)
            std::printf("  knot: %s in the census of knots\n", escaped(*c.knot).c_str());
        if (!c.candidates.empty()) {
            std::printf("  knot: one of");
            // The separator goes in front of each name: three candidates print as "one of A, B or
            // C", two as "one of A or B".
            for (std::size_t i = 0; i < c.candidates.size(); ++i)
                std::printf("%s%s", i == 0 ? " " : i + 1 == c.candidates.size() ? " or " : ", ",
                            escaped(c.candidates[i]).c_str());
            std::printf(" in the census of knots, which these invariants cannot tell apart\n");
        }
        if (!c.classical.empty()) std::printf("  in the classical tables: %s\n", c.classical.c_str());
        if (!c.commonName.empty()) std::printf("  common name: %s\n", escaped(c.commonName).c_str());
        if (!c.note.empty()) std::printf("  %s\n", escaped(c.note).c_str());
        if (!c.chirality.empty() && !unknot) std::printf("  handedness: %s\n", handedness(c.chirality));
        if (const CordTying* t = tyingOf(id, c.cord)) {
            // exchange hands back the old value and clears the flag in one step.
            const char* key = std::exchange(legend, false) ? " (O2 = over two crossings, U1 = under one)" : "";
            if (spar)
                std::printf("  tying from the working end%s, %d cells, about %.0f mm of cord round a %g mm spar:\n", key,
                            t->pathCells, spar->perCordMm, spar->sparMm);
            else
                std::printf("  tying from the working end%s, %d cells, about %.0f mm of cord (from the cells):\n", key,
                            t->pathCells, t->lengthMm);
            for (std::size_t i = 0; i < t->passes.size(); ++i) {
                const TyingPass& pass = t->passes[i];
                // A pass that meets no crossing still gets its line, so the pass numbers run on
                // without a gap.
                std::printf("    pass %zu: %s", i + 1, pass.runs.empty() ? "no crossings" : pass.runs.c_str());
                // The strand each crossing meets.
                for (std::size_t j = 0; j < pass.crossings.size(); ++j) {
                    // With one cord the list reads "(over pass 2, under pass 3)"; with several the
                    // cord comes first, as in "(over cord 2 pass 1)".
                    const auto& x = pass.crossings[j];
                    std::printf("%s%s ", j == 0 ? "  (" : ", ", x.over ? "over" : "under");
                    if (severalCords) std::printf("cord %d ", x.otherCord + 1);
                    std::printf("pass %d", x.otherPass + 1);
                }
                // Closes the bracket only if the loop above opened one.
                std::printf("%s\n", pass.crossings.empty() ? "" : ")");
            }
        }
        // For those who look knots up in the tables; the unknot's are all 1.
        if (unknot) continue;
        if (!c.jones.empty()) std::printf("  Jones polynomial: %s\n", c.jones.c_str());
        if (!c.homfly.empty()) std::printf("  HOMFLY-PT polynomial: %s\n", c.homfly.c_str());
        if (!c.alexander.empty()) std::printf("  Alexander polynomial: %s\n", c.alexander.c_str());
        if (c.determinant) std::printf("  determinant: %lld\n", c.determinant);
    }
    // With one cord the whole diagram is that cord.
    if (severalCords || id.link.components > 1) {
        std::printf("The %d cords together%s\n", id.link.components,
                    id.link.split ? ": they come apart into separate pieces" : "");
        // Several cords are enough to reach this block, but the link line also needs more than one
        // component.
        if (id.link.components > 1) std::printf("  link: %s\n", escaped(linkLine(id)).c_str());
        for (const LinkingNumber& l : id.link.linkingNumbers)
            std::printf("  linking number of cords %d and %d: %d\n", l.first + 1, l.second + 1, l.value);
        if (!id.link.jones.empty()) std::printf("  Jones polynomial: %s\n", id.link.jones.c_str());
    }
    if (!id.link.note.empty()) std::printf("%s\n", escaped(id.link.note).c_str());
    if (!id.trace.strayTiles.empty())
        std::printf("Tiles on no cord's path: %zu, the first at column %d, row %d\n", id.trace.strayTiles.size(),
                    id.trace.strayTiles[0].column, id.trace.strayTiles[0].row);
    if (id.cords.empty()) std::printf("No cord has tiles: nothing to name.\n");
}

}  // namespace

// Returns kUsage for bad options, for anything but one file and for sizes that don't suit the
// knot, kFailed when the reader gives nothing, and 0 otherwise. A cord without a name still ends
// in 0.
int identifyCommand(const std::vector<std::string>& args, const CypherReader& read) {
    static const char* const kUsageLine =
        "usage: zindle-cli identify [--json] [--spar-mm D] [--cord-mm d] [--plies N] FILE.cyp\n";
    bool json = false;
    // Gathered first and counted after the loop, so options may stand before or after the file.
    std::vector<std::string> files;
    // The sizes Preferences keeps, unless given here.
    const UserSettings settings;
    // Filled by position, so the order must follow the fields of SparSizes. An option given twice
    // overwrites this twice, and the last one holds.
    SparSizes sizes{settings.value(setting::sparMm), settings.value(setting::cordMm), settings.value(setting::plies),
                    settings.value(setting::lengthAllowance)};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--spar-mm" || a == "--cord-mm" || a == "--plies") {
            double value = 0;
            // An option at the very end gets an empty value here and so the same message as a
            // malformed one.
            const std::string given = i + 1 < args.size() ? args[i + 1] : std::string();
            // from_chars ignores the locale, so the decimal sign is a point. It stops at the first
            // character it can't use: "4mm" leaves end at the m, short of the text's end, and is
            // refused.
            const auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), value);
            // Only the form is checked here: 2.5 plies is refused because int(2.5) is 2, while 2.0
            // passes. Whether the sizes suit the knot waits until the file has been read.
            if (given.empty() || ec != std::errc() || end != given.data() + given.size() ||
                (a == "--plies" && value != int(value))) {
                std::fprintf(stderr, "zindle-cli: %s takes a number\n%s", a.c_str(), kUsageLine);
                return kUsage;
            }
            // Steps over the value, which would otherwise be taken for a file or an option.
            ++i;
            if (a == "--spar-mm") sizes.sparMm = value;
            else if (a == "--cord-mm") sizes.cordMm = value;
            else sizes.plies = int(value);
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "zindle-cli: unknown option '%s'\n%s", escaped(a).c_str(), kUsageLine);
            return kUsage;
        } else {
            // A lone "-" lands here as well, as a file name.
            files.push_back(a);
        }
    }
    if (files.size() != 1) {
        std::fputs(kUsageLine, stderr);
        return kUsage;
    }
    auto opened = read(std::filesystem::path(files[0]));
    if (!opened) return kFailed;
    std::string error;
    const CensusIndex& census = sharedCensus(&error);
    // An empty census is a warning and not a failure: the command goes on and prints what identify
    // gives without it.
    if (census.empty()) std::fprintf(stderr, "zindle-cli: no knot names: %s\n", escaped(error).c_str());
    const Identification id = identify(opened->cells, census);
    std::optional<SparLength> spar;
    // The spar and cord sizes count only in this branch. For any other drawing they are neither
    // checked nor used, and spar stays empty so that the cells' estimate is shown.
    if (const CylinderKnot knot = cylinderFromCells(opened->cells); knot.ok()) {
        // The sizes are checked before cordLength uses them, and a misfit counts as a usage error
        // since the sizes are the user's to change.
        if (const std::string problem = sizesProblem(knot.leads, knot.bights, sizes); !problem.empty()) {
            std::fprintf(stderr, "zindle-cli: %s\n", escaped(problem).c_str());
            return kUsage;
        }
        const CordLength length = cordLength(knot.leads, knot.bights, sizes);
        // cordLength gives the total for the whole knot, so it is split evenly; this relies on an
        // ok knot having at least one cord.
        spar = SparLength{length.lengthMm / double(knot.cords.size()), sizes.sparMm};
    }
    if (!json) {
        printPlain(id, spar);
        return 0;
    }
    QJsonArray cords;
    for (const CordIdentity& c : id.cords) {
        cords.append(cordJson(id, c, spar));
        // The cord's JSON has no key for the note, so it goes to standard error.
        if (!c.note.empty()) std::fprintf(stderr, "zindle-cli: cord %d: %s\n", c.cord + 1, escaped(c.note).c_str());
    }
    QJsonArray linking;
    for (const LinkingNumber& l : id.link.linkingNumbers)
        linking.append(QJsonObject{{"cords", QJsonArray{l.first + 1, l.second + 1}}, {"linking_number", l.value}});
    // holds_together has three outcomes, true, false and null, and null means it holds no answer.
    QJsonObject link{{"components", id.link.components},
                     {"name", known(id.link.name)},
                     {"common_name", text(id.link.commonName)},
                     {"named_by", namedByJson(id.link.namedBy)},
                     {"chirality", known(id.link.chirality)},
                     {"complement", known(id.link.complement)},
                     {"linking_numbers", linking},
                     {"jones", known(id.link.jones)},
                     {"split", id.link.split},
                     {"holds_together", id.link.holdsTogether ? QJsonValue(*id.link.holdsTogether)
                                                              : QJsonValue(QJsonValue::Null)}};
    QJsonObject root{{"cords", cords}, {"link", link}};
    // Indented JSON already ends in a newline, so none is added.
    std::fputs(QJsonDocument(root).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
