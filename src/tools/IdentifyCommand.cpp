#include "tools/IdentifyCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "identify/naming/KnotNamer.h"
#include "tools/TerminalText.h"

namespace {

using namespace zindle;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

std::string escaped(std::string_view text) { return terminalText(text); }

const char* pathWord(PathKind kind) {
    switch (kind) {
    case PathKind::EndsJoined: return "ends joined over";
    case PathKind::ClosedLoop: return "closed loop";
    case PathKind::BreaksOff: return "breaks off";
    }
    return "";
}

QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const CordTying* tyingOf(const Identification& id, int cord) {
    for (const CordTying& t : id.tying)
        if (t.cord == cord) return &t;
    return nullptr;
}

QJsonObject cordJson(const Identification& id, const CordIdentity& c) {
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
    o["classical"] = text(c.classical);
    o["common_name"] = text(c.commonName);
    o["chirality"] = text(c.chirality);
    o["jones"] = text(c.jones);
    o["homfly"] = text(c.homfly);
    o["alexander"] = text(c.alexander);
    o["determinant"] = qint64(c.determinant);
    QJsonArray passes;
    double length = 0;
    if (const CordTying* t = tyingOf(id, c.cord)) {
        for (const TyingPass& p : t->passes) passes.append(text(p.runs));
        length = t->lengthMm;
    }
    o["passes"] = passes;
    o["length_mm"] = length;
    return o;
}

void printPlain(const Identification& id) {
    for (const CordIdentity& c : id.cords) {
        std::printf("Cord %d: %s", c.cord + 1, pathWord(c.kind));
        if (c.kind == PathKind::EndsJoined) std::printf(" (%s)", kEndsJoinedNote);
        std::printf("\n");
        if (c.breakAt) {
            std::printf("  breaks off at column %d, row %d: %s\n", c.breakAt->cell.column, c.breakAt->cell.row,
                        escaped(c.breakAt->reason).c_str());
            continue;
        }
        std::printf("  crossings: %d, after simplifying: %d\n", c.crossings, c.reducedCrossings);
        if (c.knot) std::printf("  knot: %s\n", escaped(*c.knot).c_str());
        if (!c.candidates.empty()) {
            std::printf("  candidates:");
            for (const std::string& n : c.candidates) std::printf(" %s", escaped(n).c_str());
            std::printf("\n");
        }
        if (!c.classical.empty()) std::printf("  classical: %s\n", c.classical.c_str());
        if (!c.commonName.empty()) std::printf("  common name: %s\n", escaped(c.commonName).c_str());
        if (!c.note.empty()) std::printf("  %s\n", escaped(c.note).c_str());
        if (!c.chirality.empty()) std::printf("  chirality: %s\n", c.chirality.c_str());
        if (!c.jones.empty()) std::printf("  Jones: %s\n", c.jones.c_str());
        if (!c.homfly.empty()) std::printf("  HOMFLY-PT: %s\n", c.homfly.c_str());
        if (!c.alexander.empty()) std::printf("  Alexander: %s\n", c.alexander.c_str());
        if (c.determinant) std::printf("  determinant: %lld\n", c.determinant);
        if (const CordTying* t = tyingOf(id, c.cord)) {
            std::printf("  tying from the working end, %d cells, %.0f mm:\n", t->pathCells, t->lengthMm);
            for (std::size_t i = 0; i < t->passes.size(); ++i) {
                std::printf("    pass %zu: %s", i + 1, t->passes[i].runs.empty() ? "-" : t->passes[i].runs.c_str());
                // The strand each crossing meets.
                const auto& crossings = t->passes[i].crossings;
                for (std::size_t j = 0; j < crossings.size(); ++j)
                    std::printf("%s%s cord %d pass %d", j == 0 ? "  (" : ", ", crossings[j].over ? "over" : "under",
                                crossings[j].otherCord + 1, crossings[j].otherPass + 1);
                std::printf("%s\n", t->passes[i].crossings.empty() ? "" : ")");
            }
        }
    }
    std::printf("Link: %d component%s%s\n", id.link.components, id.link.components == 1 ? "" : "s",
                id.link.split ? ", falls apart" : "");
    for (const LinkingNumber& l : id.link.linkingNumbers)
        std::printf("  linking number of cords %d and %d: %d\n", l.first + 1, l.second + 1, l.value);
    if (!id.link.jones.empty()) std::printf("  Jones: %s\n", id.link.jones.c_str());
    if (!id.link.note.empty()) std::printf("  %s\n", escaped(id.link.note).c_str());
    if (!id.trace.strayTiles.empty())
        std::printf("Tiles on no cord's path: %zu, the first at column %d, row %d\n", id.trace.strayTiles.size(),
                    id.trace.strayTiles[0].column, id.trace.strayTiles[0].row);
}

}  // namespace

int identifyCommand(const std::vector<std::string>& args, const CypherReader& read) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "zindle-cli: unknown option '%s'\nusage: zindle-cli identify [--json] FILE.cyp\n",
                         escaped(a).c_str());
            return kUsage;
        } else
            files.push_back(a);
    }
    if (files.size() != 1) {
        std::fputs("usage: zindle-cli identify [--json] FILE.cyp\n", stderr);
        return kUsage;
    }
    auto opened = read(std::filesystem::path(files[0]));
    if (!opened) return kFailed;
    std::string error;
    const CensusIndex& census = sharedCensus(&error);
    if (census.empty()) std::fprintf(stderr, "zindle-cli: no knot names: %s\n", escaped(error).c_str());
    const Identification id = identify(opened->cells, census);
    if (!json) {
        printPlain(id);
        return 0;
    }
    QJsonArray cords;
    for (const CordIdentity& c : id.cords) {
        cords.append(cordJson(id, c));
        if (!c.note.empty()) std::fprintf(stderr, "zindle-cli: cord %d: %s\n", c.cord + 1, escaped(c.note).c_str());
    }
    QJsonArray linking;
    for (const LinkingNumber& l : id.link.linkingNumbers)
        linking.append(QJsonObject{{"cords", QJsonArray{l.first + 1, l.second + 1}}, {"linking_number", l.value}});
    QJsonObject link{{"components", id.link.components},
                     {"linking_numbers", linking},
                     {"jones", text(id.link.jones)},
                     {"split", id.link.split}};
    QJsonObject root{{"cords", cords}, {"link", link}};
    std::fputs(QJsonDocument(root).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
