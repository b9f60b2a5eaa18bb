#pragma once

namespace zindle {

// The URL scheme under which Zindle serves the knot library of the user's
// own cypher files.
inline constexpr char kLibraryScheme[] = "zindle-library";

}  // namespace zindle
