#pragma once

#include <string>
#include <string_view>

#include "library/index/LibraryIndex.h"
#include "library/index/PageParts.h"

namespace zindle {

// Where the pages' links lead. `token` goes with the two requests that act
// (open a file, add the current knot), so that only these pages can make them.
struct PageLinks {
    std::string base;  // the scheme's root, e.g. "zindle-library:/"
    std::string token;

    std::string root() const;
    std::string root(std::string_view filter) const;
    std::string knot(std::string_view canonical) const;
    std::string image(std::string_view path) const;
    std::string open(std::string_view path) const;
    std::string add(std::string_view canonical) const;
};

// The whole library grouped by canonical signature, with a filter box;
// `filter` (UTF-8) keeps the files whose name, references, path,
// signature or knot's names ("4_1", "figure-eight") hold it, whatever the
// case of ASCII letters.
std::string rootPage(const LibraryIndex& index, const PageLinks& links, std::string_view folder,
                     std::string_view filter);

// Every file whose canonical signature is `canonical` (a byte text), or,
// when there is none, a plain statement of it and the offer to add the
// current knot.
std::string knotPage(const LibraryIndex& index, const PageLinks& links, std::string_view canonical);

// A page with a heading and one paragraph, both UTF-8.
std::string messagePage(const PageLinks& links, std::string_view title, std::string_view text);

}  // namespace zindle
