#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "diagram/Editing.h"
#include "diagram/Transform.h"

// The edits of the diagram that the Edit menu undoes, with their captions.
struct DiagramEdit {
    enum class Kind { PlaceTile, DrawCord, SwapHand, Nudge, MoveSpar };
    Kind kind = Kind::PlaceTile;
    int cord = 0;  // of DrawCord
    zindle::Direction direction = zindle::Direction::Up;  // of Nudge

    // "Place Tile", "Draw Cord #2", "Nudge Up"...
    QString caption() const;
};

// What the window shows on one side of an edit, besides the cells.
// Texts that the refresh after the edit would give anyway are left out:
// a notation field is kept only while it holds a notation typed and not
// drawn, and the signature texts are shared between the steps that show
// the same one.
struct DiagramView {
    zindle::SparPositions spar;
    int cord = 0;
    int tool = 0;
    std::array<std::optional<std::string>, zindle::kCords> typedNotations;
    std::shared_ptr<const std::string> signature;       // of the last computation
    std::shared_ptr<const std::string> shownSignature;  // in the signature field
    std::string oversIndex;                            // in the overs index field
    // "Find", which follows the signature field but for its start greyed.
    bool findEnabled = false;
};
