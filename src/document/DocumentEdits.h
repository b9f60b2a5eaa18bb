#pragma once

#include <cstdint>
#include <string>

namespace zindle {

// The parts of a document an edit changes, so that whoever shows it shows
// again only those.
enum DocumentPart : std::uint32_t {
    kCellsPart = 1 << 0,      // the cells: the drawing
    kSparPart = 1 << 1,       // the two spar positions
    kNotationsPart = 1 << 2,  // the three cords' notations
    kSignaturePart = 1 << 3,  // the signature shown, its overs index, whether Find may look it up
    kTextsPart = 1 << 4,      // name, references, the overs index line
    kCurrentPart = 1 << 5,    // the current tool and cord
    kFilePart = 1 << 6,       // the file name and the header line read
    kHistoryPart = 1 << 7,    // what Undo and Redo would do
};
using DocumentParts = std::uint32_t;

// Every edit of a document, each named once. editEntry() gives its caption
// and what it brings up to date.
enum class Edit {
    PlaceTile,         // left click in the drawing area
    PickTile,          // right click
    SelectTile,        // a palette image
    SelectCord,        // a click in a notation field
    MoveSpar,          // a spar arrow
    DrawCord1,         // "Draw Cord #n", one a cord
    DrawCord2,
    DrawCord3,
    ComputeSignature,  // the "Overs Index" label
    SwapHand,
    NudgeUp,
    NudgeDown,
    NudgeLeft,
    NudgeRight,
    Type,              // typing into a field
    NewWork,           // New: the work replaced by an empty one
    OpenFile,          // Open: the work replaced by a file's
    NewFromTemplate,   // New from Template: the work replaced by a template's cells
    Save,              // the work written to a file
    NameFile,          // a file name given to the work, nothing written (a start-up file not there yet)
    ToolStroke,        // a click or drag of a drawing tool, captioned by the tool
    Paste,             // a paste placed
    Cut,               // the selection cut
    Delete,            // the selection emptied
    MirrorLeftRight,   // the selection mirrored or turned
    MirrorTopBottom,
    RotateClockwise,
    MakeAlternating,   // every crossing set so that each cord alternates
};

inline constexpr Edit drawCordEdit(int cord) { return static_cast<Edit>(static_cast<int>(Edit::DrawCord1) + cord); }

// What an edit does beyond its own change.
enum class SignatureStep {
    Keep,            // the signature and its overs index stay as they were
    Compute,         // computed for a following Find, not shown
    ComputeAndShow,  // computed and shown
    Clear,           // emptied, with nothing for Find to look up
};

struct EditEntry {
    // The Edit menu's name of the step ("Undo Place Tile"); null for an
    // edit that is never a step of the history, or that is named by its
    // drawing tool.
    const char* caption;
    // The cords' notations written again from the cells, which drops a
    // notation typed and not drawn.
    bool rebuildsNotations;
    SignatureStep signature;
    DocumentParts parts;
};

EditEntry editEntry(Edit edit);

}  // namespace zindle
