#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

enum class PathKind { EndsJoined, ClosedLoop, BreaksOff };

struct TraceBreak {
    CellPosition cell;
    std::string reason;
};

// One crossing of the link: a crossing tile passed by two strands, or a
// place where a joining arc passes over a strand or another arc.
struct LinkCrossing {
    int sign = 0;       // +1 right-handed, -1 left-handed
    int overCord = 0;   // 0..2
    int underCord = 0;
    bool onArc = false;  // made by a joining arc
    CellPosition cell;      // the tile's cell, or the cell nearest the arc's crossing
};

// A crossing met along a cord, in the order of travel.
struct Passage {
    int crossing = 0;  // index into LinkTrace::crossings
    bool over = false;
    bool onArc = false;  // met on this cord's own joining arc
    int pathIndex = 0;   // index into CordTrace::path of the cell, or of the standing end for the arc
};

struct CordTrace {
    int cord = 0;  // 0..2
    PathKind kind = PathKind::BreaksOff;
    std::optional<TraceBreak> breakAt;
    std::vector<CellPosition> path;      // the cells in order from the working end
    std::vector<Passage> passages;    // crossings met, the joining arc's last
};

// The link the cells draw, one component per cord with tiles.
struct LinkTrace {
    std::vector<CordTrace> cords;          // cord order, cords with tiles only
    std::vector<LinkCrossing> crossings;   // those of whole cords only
    std::vector<CellPosition> oneStrandCrossings;
    std::vector<CellPosition> strayTiles;     // tiles on no cord's path

    bool whole() const;  // no cord breaks off
    const CordTrace* cord(int k) const;
};

// Traces every cord along its path as the signature walk does, closing
// two-ended cords with an arc from the standing end back to the working
// end over everything else (where two cords' arcs cross, the lower cord's
// lies over). A broken cord keeps its path up to the break and takes no
// part in the crossings.
LinkTrace traceLink(const CellArray& cells);

// The sum of the signs of the crossings between cords a and b, halved.
int linkingNumber(const LinkTrace& trace, int a, int b);

// Crossings and signed passages of some of the cords, renumbered from 1
// in order of first meeting, as a link library takes them.
struct LinkData {
    std::vector<int> signs;
    std::vector<std::vector<int>> components;
};
LinkData linkData(const LinkTrace& trace, const std::vector<int>& cords);

// True when the diagram the data describes lies in the plane: every
// connected piece has Euler characteristic 2 with the faces its crossings'
// signs imply, and every crossing is passed once over and once under.
bool isPlanar(const LinkData& data);

}  // namespace zindle
