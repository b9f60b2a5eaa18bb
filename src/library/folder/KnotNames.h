#pragma once

#include <string>

#include "diagram/CellArray.h"
#include "identify/naming/KnotNamer.h"
#include "library/index/LibraryIndex.h"

namespace zindle {

// What the library keeps of an identification: each cord's knot by its
// names and image, and, when every cord is named, the key two files of the
// same knot share and each cord's tying runs.
KnotNaming knotNaming(const Identification& id);

// The cells identified as the editor's Knot panel does, with its default
// options, so that a file has the same name here as there whatever the
// machine's load.
KnotNaming nameKnots(const CellArray& cells);

// The knot's name for a page's footer, UTF-8: "figure-eight (4_1)", a
// chiral knot's image after it ("trefoil (3_1), left-handed"), each cord
// in turn where there are several; empty when no cord is named.
std::string identifiedName(const Identification& id);

// The knot's name on printed pages: the identified name where `id` names
// it, else the document's own name (line 2, a single-byte text), as UTF-8.
std::string printedKnotName(const Identification* id, std::string_view documentName);

}  // namespace zindle
