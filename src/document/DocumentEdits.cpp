#include "document/DocumentEdits.h"

#include <array>

namespace zindle {

namespace {

constexpr DocumentParts kDrawing = kCellsPart | kNotationsPart;

// In the order of Edit.
constexpr std::array<EditEntry, 29> kEdits = {{
    {"Place Tile", true, SignatureStep::ComputeAndShow, kDrawing | kSparPart | kSignaturePart},
    {nullptr, false, SignatureStep::Keep, kCurrentPart},
    {nullptr, false, SignatureStep::Keep, kCurrentPart},
    {nullptr, false, SignatureStep::Keep, kCurrentPart},
    // A spar arrow, Draw Cord and the nudges leave the signature and the
    // overs index as they were until the next computation.
    {"Move Spar", true, SignatureStep::Keep, kDrawing | kSparPart},
    {"Draw Cord #1", true, SignatureStep::Keep, kDrawing},
    {"Draw Cord #2", true, SignatureStep::Keep, kDrawing},
    {"Draw Cord #3", true, SignatureStep::Keep, kDrawing},
    // Only the signature itself: a following "Find" looks up the current
    // cells even though the fields still show the older one.
    {nullptr, false, SignatureStep::Compute, 0},
    {"Swap Hand", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Nudge Up", true, SignatureStep::Keep, kDrawing},
    {"Nudge Down", true, SignatureStep::Keep, kDrawing},
    {"Nudge Left", true, SignatureStep::Keep, kDrawing},
    {"Nudge Right", true, SignatureStep::Keep, kDrawing},
    {nullptr, false, SignatureStep::Keep, kNotationsPart | kTextsPart},
    // New shows no signature rather than the last knot's, which Find
    // would look up for an empty grid.
    {nullptr, true, SignatureStep::Clear,
     kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart},
    {nullptr, true, SignatureStep::ComputeAndShow,
     kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart},
    {nullptr, true, SignatureStep::ComputeAndShow,
     kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart},
    {nullptr, false, SignatureStep::Keep, kFilePart},
    // The drawing tools change cells as clicks do, and show the signature
    // as a click does. Captions are single-byte text (an en dash, a degree).
    {"Draw Path", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Erase", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Flip Crossing", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Paste", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Cut", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Delete", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Mirror Left\x96" "Right", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Mirror Top\x96" "Bottom", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Rotate 90\xb0", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
    {"Make Alternating", true, SignatureStep::ComputeAndShow, kDrawing | kSignaturePart},
}};
static_assert(kEdits.size() == static_cast<std::size_t>(Edit::MakeAlternating) + 1);

}  // namespace

const EditEntry& editEntry(Edit edit) { return kEdits[static_cast<std::size_t>(edit)]; }

}  // namespace zindle
