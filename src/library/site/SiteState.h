#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zindle {

// What a publishing remembers of the site it wrote. The site's files are
// those of the index in `folder`, so the state names only the exceptions.
// Texts are views: into the bytes read, or into what is to be saved.
struct SiteState {
    std::string_view folder;  // the library folder's own state
    std::string_view title;
    std::vector<std::string_view> unwritten;  // site files that failed to be written
    std::vector<std::string_view> leftovers;  // site files that failed to be removed
};

std::string saveSiteState(const SiteState& state);
// False, `state` left unspecified, for bytes that are not a whole state
// of this format.
bool readSiteState(std::string_view bytes, SiteState& state);

}  // namespace zindle
