#include "document/DocumentEdits.h"

namespace zindle {

namespace {

constexpr DocumentParts kDrawing = kCellsPart | kNotationsPart;
// The work replaced whole, with a new history.
constexpr DocumentParts kWholeWork = kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart;

}  // namespace

// A switch rather than a table in the order of Edit, so that the compiler
// names an edit left out.
EditEntry editEntry(Edit edit) {
    using enum SignatureStep;
    switch (edit) {
    case Edit::PlaceTile: return {"Place Tile", true, ComputeAndShow, kDrawing | kSparPart | kSignaturePart};
    case Edit::PickTile:
    case Edit::SelectTile:
    case Edit::SelectCord: return {nullptr, false, Keep, kCurrentPart};
    // A spar arrow, Draw Cord and the nudges leave the signature and the
    // overs index as they were until the next computation.
    case Edit::MoveSpar: return {"Move Spar", true, Keep, kDrawing | kSparPart};
    case Edit::DrawCord1: return {"Draw Cord #1", true, Keep, kDrawing};
    case Edit::DrawCord2: return {"Draw Cord #2", true, Keep, kDrawing};
    case Edit::DrawCord3: return {"Draw Cord #3", true, Keep, kDrawing};
    // Only the signature itself: a following "Find" looks up the current
    // cells even though the fields still show the older one.
    case Edit::ComputeSignature: return {nullptr, false, Compute, 0};
    case Edit::SwapHand: return {"Swap Hand", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::NudgeUp: return {"Nudge Up", true, Keep, kDrawing};
    case Edit::NudgeDown: return {"Nudge Down", true, Keep, kDrawing};
    case Edit::NudgeLeft: return {"Nudge Left", true, Keep, kDrawing};
    case Edit::NudgeRight: return {"Nudge Right", true, Keep, kDrawing};
    case Edit::Type: return {nullptr, false, Keep, kNotationsPart | kTextsPart};
    // New shows no signature rather than the last knot's, which Find
    // would look up for an empty grid.
    case Edit::NewWork: return {nullptr, true, Clear, kWholeWork};
    case Edit::OpenFile:
    case Edit::NewFromTemplate: return {nullptr, true, ComputeAndShow, kWholeWork};
    case Edit::Save: return {nullptr, false, Keep, kFilePart};
    case Edit::NameFile: return {nullptr, false, Keep, kFilePart};
    // The drawing tools and the selection change cells as clicks do, and
    // show the signature as a click does; Place's drag moves a spar band
    // as its click does. Captions are single-byte text (an en dash, a
    // degree).
    case Edit::ToolStroke: return {nullptr, true, ComputeAndShow, kDrawing | kSparPart | kSignaturePart};
    case Edit::Paste: return {"Paste", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::Cut: return {"Cut", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::Delete: return {"Delete", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::MirrorLeftRight: return {"Mirror Left\x96" "Right", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::MirrorTopBottom: return {"Mirror Top\x96" "Bottom", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::RotateClockwise: return {"Rotate 90\xb0", true, ComputeAndShow, kDrawing | kSignaturePart};
    case Edit::MakeAlternating: return {"Make Alternating", true, ComputeAndShow, kDrawing | kSignaturePart};
    }
    // Only a value outside the enumeration comes here.
    return {nullptr, false, Keep, 0};
}

}  // namespace zindle
