#pragma once

#include <vector>

#include <link/link.h>

namespace zindle {

// A knot diagram cut apart along every circle that meets it in just two
// points with crossings on both sides, until no such circle is left: the
// diagram of a sum mostly shows its parts so. The diagram itself when no
// such circle exists; nothing for a link of several components or a
// diagram without crossings. The parts keep the diagram's orientation and
// its crossings' signs, so each is the image drawn.
std::vector<regina::Link> diagramParts(const regina::Link& knot);

}  // namespace zindle
