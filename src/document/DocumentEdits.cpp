#include "document/DocumentEdits.h"

#include <array>

namespace zindle {

namespace {

constexpr DocumentParts kDrawing = kCellsPart | kNotationsPart;

// In the order of Edit.
constexpr std::array<EditEntry, 19> kEdits = {{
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
    {nullptr, true, SignatureStep::Keep, kDrawing | kSparPart | kTextsPart | kFilePart | kHistoryPart},
    {nullptr, true, SignatureStep::ComputeAndShow,
     kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart},
    {nullptr, true, SignatureStep::ComputeAndShow,
     kDrawing | kSparPart | kTextsPart | kSignaturePart | kFilePart | kHistoryPart},
    {nullptr, false, SignatureStep::Keep, kFilePart},
}};
static_assert(kEdits.size() == static_cast<std::size_t>(Edit::Save) + 1);

}  // namespace

const EditEntry& editEntry(Edit edit) { return kEdits[static_cast<std::size_t>(edit)]; }

}  // namespace zindle
