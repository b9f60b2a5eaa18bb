#include "library/site/SiteState.h"

#include "library/index/LengthFields.h"

namespace zindle {

namespace {

// A site of any other form is published as if for the first time.
constexpr std::string_view kFormat = "zindle-site 4\n";

// A count of items each at least two bytes long, or a size: never negative.
std::size_t count(FieldReader& in, std::size_t most) {
    const std::int64_t n = in.number();
    if (n < 0 || std::uint64_t(n) > most) in.ok = false;
    return in.ok ? std::size_t(n) : 0;
}

void putPaths(std::string& out, const std::vector<std::string_view>& paths) {
    putNumber(out, std::int64_t(paths.size()));
    for (std::string_view path : paths) putField(out, path);
}

void readPaths(FieldReader& in, std::vector<std::string_view>& paths) {
    paths.resize(count(in, in.rest.size() / 2));
    for (std::string_view& path : paths) path = in.view();
}

}  // namespace

std::string saveSiteState(const SiteState& state) {
    std::string out(kFormat);
    out.reserve(kFormat.size() + state.folder.size() + state.title.size() + 256);
    putField(out, state.folder);
    putField(out, state.title);
    putPaths(out, state.unwritten);
    putPaths(out, state.leftovers);
    return out;
}

bool readSiteState(std::string_view bytes, SiteState& state) {
    if (!bytes.starts_with(kFormat)) return false;
    FieldReader in{bytes.substr(kFormat.size())};
    state.folder = in.view();
    state.title = in.view();
    readPaths(in, state.unwritten);
    readPaths(in, state.leftovers);
    return in.ok && in.rest.empty();
}

}  // namespace zindle
