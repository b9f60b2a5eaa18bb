#pragma once

#include <string>

#include "diagram/CellArray.h"

namespace zindle {

// The editor's whole diagram state, owned by the main window. The spar
// positions are not here: they live in the window's two up-down controls,
// and the notations, name, references and overs index in its fields.
struct Diagram {
    // The text of the last signature computation (or the waiting message):
    // what the signature field shows after a recomputation and what the
    // library lookup reads.
    std::string signature;
    int currentRow = 0;   // cell of the last left click
    int currentColumn = 0;
    int currentTool = 0;  // the code a left click stores
    CellArray cells;
    std::string fileVersion;  // line 1 of the cypher file read last
    int currentCord = 0;      // 0..2
    bool startedWithFile = false;    // started with a file to open
};

}  // namespace zindle
