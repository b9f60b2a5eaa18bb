#include "library/publish/SitePublisher.h"

#include <algorithm>
#include <charconv>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

#include "files/CypherDocument.h"
#include "files/qt/FileBytes.h"
#include "library/folder/LibraryFolder.h"
#include "library/site/PublishedSite.h"
#include "output/PictureRender.h"

namespace fs = std::filesystem;

namespace zindle {

namespace {

constexpr std::string_view kSiteFormat = "zindle-site 2\n";

// Whether `file` holds exactly `bytes`: the size first, which tells most
// changes apart without reading.
bool holds(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat status {};
    bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && std::size_t(status.st_size) == bytes.size();
    std::string buffer(std::min<std::size_t>(bytes.size(), 1 << 20), '\0');
    for (std::size_t done = 0; same && done < bytes.size();) {
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        same = n > 0 && bytes.compare(done, std::size_t(n), buffer.data(), std::size_t(n)) == 0;
        done += n > 0 ? std::size_t(n) : 0;
    }
    ::close(fd);
    return same;
}

QString shown(const fs::path& path) { return displayPath(path); }

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Written beside and renamed into place, as Save does, but not synced:
// a site is thousands of files that can always be published again, and a
// sync each would make publishing many times slower. Readable by all, for
// the web server.
bool writeSiteFile(const fs::path& file, std::string_view bytes, QString& error) {
    std::error_code made;
    fs::create_directories(file.parent_path(), made);
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = QStringLiteral("Cannot write %1: %2").arg(shown(file), systemError(errno));
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    if (!failure && ::fchmod(fd, 0644) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temporary.c_str());
        error = QStringLiteral("Cannot write %1: %2").arg(shown(file), systemError(failure));
        return false;
    }
    return true;
}

// The state file whole. Not through readFileBytes: a large library's
// state is more than the largest cypher file it takes.
std::optional<std::string> readState(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace(std::size_t(status.st_size), '\0');
        std::size_t done = 0;
        while (done < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        bytes->resize(done);
    }
    ::close(fd);
    return bytes;
}

// The last publishing's state: the folder's, the title, the number of
// signature groups and each one's parts of index.html and knots.json,
// then each file of the site it wrote. Each text is its length, a colon
// and its bytes. Read in one piece, the texts left where they lie.
struct SiteState {
    std::string saved;  // the state file as it was read; the views below point into it
    std::string_view folder;
    std::string_view title;
    std::vector<std::string_view> html, json;  // in the order of siteGroups
    std::unordered_set<std::string_view> files;  // site paths
};

void put(std::string& out, std::string_view field) {
    char size[24];
    const auto end = std::to_chars(size, size + sizeof size, field.size()).ptr;
    out.append(size, end);
    out += ':';
    out += field;
}

bool take(std::string_view& in, std::string_view& field) {
    const std::size_t colon = in.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 12) return false;
    std::size_t size = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        size = size * 10 + std::size_t(in[i] - '0');
    }
    if (size > in.size() - colon - 1) return false;
    field = in.substr(colon + 1, size);
    in.remove_prefix(colon + 1 + size);
    return true;
}

std::string saveState(std::string_view folder, std::string_view title, std::span<const std::string_view> html,
                      std::span<const std::string_view> json, std::vector<std::string>& files) {
    // In order, so that the same site saves the same bytes.
    std::sort(files.begin(), files.end());
    std::size_t size = kSiteFormat.size() + folder.size() + title.size() + 64;
    for (std::size_t k = 0; k < html.size(); ++k) size += html[k].size() + json[k].size() + 16;
    for (const std::string& path : files) size += path.size() + 8;
    std::string out;
    out.reserve(size);
    out += kSiteFormat;
    put(out, folder);
    put(out, title);
    put(out, std::to_string(html.size()));
    for (std::size_t k = 0; k < html.size(); ++k) {
        put(out, html[k]);
        put(out, json[k]);
    }
    for (const std::string& path : files) put(out, path);
    return out;
}

// A state that cannot be read counts as none: everything is written again.
void loadState(const fs::path& file, SiteState& state) {
    auto bytes = readState(file);
    if (!bytes || !bytes->starts_with(kSiteFormat)) return;
    state.saved = std::move(*bytes);
    std::string_view in(state.saved);
    in.remove_prefix(kSiteFormat.size());
    const auto none = [&] {
        state.folder = state.title = {};
        state.html.clear();
        state.json.clear();
        state.files.clear();
    };
    std::string_view count;
    if (!take(in, state.folder) || !take(in, state.title) || !take(in, count)) return none();
    std::size_t groups = 0;
    if (count.empty() || std::from_chars(count.data(), count.data() + count.size(), groups).ptr != count.data() + count.size() ||
        groups > in.size() / 4)
        return none();
    state.html.resize(groups);
    state.json.resize(groups);
    for (std::size_t k = 0; k < groups; ++k)
        if (!take(in, state.html[k]) || !take(in, state.json[k])) return none();
    state.files.reserve(in.size() / 40);
    std::string_view path;
    while (!in.empty()) {
        if (!take(in, path)) return none();
        state.files.insert(path);
    }
}

bool inside(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    const fs::path a = fs::weakly_canonical(inner, error);
    const fs::path b = fs::weakly_canonical(outer, error);
    if (error) return false;
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

bool sameEntry(const LibraryEntry& a, const LibraryEntry& b) {
    static_assert(sizeof(LibraryEntry) == 9 * sizeof(std::string) + 2 * sizeof(std::vector<std::string>),
                  "LibraryEntry changed: compare its new fields");
    return a.path == b.path && a.name == b.name && a.references == b.references && a.signature == b.signature &&
           a.canonical == b.canonical && a.oversIndex == b.oversIndex && a.warning == b.warning && a.error == b.error &&
           a.knotNames == b.knotNames && a.sameKnot == b.sameKnot && a.tyingRuns == b.tyingRuns;
}

bool sameGroup(std::span<const LibraryEntry> a, std::span<const LibraryEntry> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameEntry);
}

// Only a path below the site's folder is ever removed, whatever the
// state file says.
bool isSitePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const fs::path& part : fs::path(path))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Runs `work(i)` for i below `count` on every core.
template <typename Work>
void onAllCores(std::size_t count, Work work) {
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count / 8 + 1);
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < count;) work(i);
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run);
    run();
}

}  // namespace

bool publishSite(const fs::path& dir, const fs::path& out, const std::string& title, PublishResult& result,
                 QString& error) {
    std::error_code status;
    if (!fs::is_directory(dir, status)) {
        error = QStringLiteral("no library folder at %1").arg(shown(dir));
        return false;
    }
    if (inside(out, dir)) {
        error = QStringLiteral("the site's folder %1 lies inside the library folder").arg(shown(out));
        return false;
    }
    fs::create_directories(out, status);
    if (!fs::is_directory(out, status)) {
        error = QStringLiteral("cannot make the folder %1").arg(shown(out));
        return false;
    }
    if (::access(out.c_str(), W_OK | X_OK) != 0) {
        error = QStringLiteral("cannot write in %1: %2").arg(shown(out), systemError(errno));
        return false;
    }

    const fs::path stateFile = out / kPublishStateFile;
    SiteState previous;
    loadState(stateFile, previous);
    LibraryFolder folder(dir);
    // Only the files that changed since are read again; `before` is what
    // the last publishing showed, to tell the pages that changed.
    LibraryIndex before;
    bool restored = false;
    folder.restoreAndRefresh(previous.folder, before, restored);
    const bool sameTitle = restored && previous.title == title;
    const LibraryIndex& index = folder.index();
    for (const LibraryEntry& e : index.unreadable())
        result.unreadable.push_back(shown(fs::path(e.path)) + QStringLiteral(": ") + QString::fromStdString(e.error));
    result.knots = index.entries().size();
    const std::unordered_set<std::string> reread(folder.lastRead().begin(), folder.lastRead().end());

    const std::string nextFolder = folder.saveState();
    std::vector<std::string> nextFiles;
    nextFiles.reserve(previous.files.size() + 16);
    // What the last publishing wrote and this one has not (yet).
    std::unordered_set<std::string_view> gone = previous.files;
    std::mutex lock;  // guards nextFiles, gone and result
    const auto record = [&](const std::string& path, bool wrote, const QString& failure) {
        std::lock_guard guard(lock);
        if (!failure.isEmpty()) {
            result.failures.push_back(failure);
            return;  // not recorded: written again next time
        }
        gone.erase(path);
        nextFiles.push_back(path);
        ++(wrote ? result.written : result.unchanged);
    };
    const auto publish = [&](const std::string& path, std::string_view bytes) {
        const fs::path file = out / fs::path(path);
        if (previous.files.contains(path) && holds(file, bytes)) {
            record(path, false, {});
            return;
        }
        QString failure;
        writeSiteFile(file, bytes, failure);
        record(path, true, failure);
    };

    // The page of a signature whose files all read as before is as it was,
    // and so are its parts of the pages over every knot.
    const auto groups = siteGroups(index);
    const auto beforeGroups = siteGroups(before);
    const bool piecesKept = restored && previous.html.size() == beforeGroups.size();
    std::vector<std::string_view> html(groups.size()), json(groups.size());
    std::vector<std::size_t> unmade;  // groups whose parts are made again
    std::vector<std::span<const LibraryEntry>> changedGroups;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const std::span<const LibraryEntry> group = groups[k];
        const std::span<const LibraryEntry> was = before.lookup(group.front().canonical);
        const bool same = restored && sameGroup(group, was);
        const std::string page = sitePageFolder(group.front()) + "/index.html";
        if (same && sameTitle && previous.files.contains(page))
            record(page, false, {});
        else
            changedGroups.push_back(group);
        if (same && piecesKept) {
            const auto at = std::lower_bound(beforeGroups.begin(), beforeGroups.end(), was.data(),
                                             [](std::span<const LibraryEntry> g, const LibraryEntry* p) { return g.data() < p; });
            const std::size_t j = std::size_t(at - beforeGroups.begin());
            html[k] = previous.html[j];
            json[k] = previous.json[j];
        } else {
            unmade.push_back(k);
        }
    }
    std::vector<SiteIndexPiece> made(groups.size());
    const auto makePieces = [&] {
        onAllCores(unmade.size(), [&](std::size_t i) {
            const std::size_t k = unmade[i];
            made[k] = siteIndexPiece(groups[k]);
            html[k] = made[k].html;
            json[k] = made[k].json;
        });
    };
    const bool anyGone = groups.size() != beforeGroups.size();
    const char* const indexes[] = {"index.html", "404.html", "knots.json"};
    const bool indexesKept = sameTitle && changedGroups.empty() && !anyGone &&
                             std::all_of(std::begin(indexes), std::end(indexes),
                                         [&](const char* path) { return previous.files.contains(path); });
    // The pages over every knot are the largest work when one file
    // changed; they are made meanwhile.
    std::future<void> indexPages;
    if (indexesKept) {
        makePieces();
        for (const char* path : indexes) record(path, false, {});
    } else {
        indexPages = std::async(std::launch::async, [&] {
            makePieces();
            for (const SiteFile& page : siteIndexes(index, html, json, title)) publish(page.path, page.bytes);
        });
    }

    // Pictures and copies of the files read anew, or missing from the site.
    const auto entries = index.entries();
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LibraryEntry& e = entries[i];
        const std::string picture = sitePicturePath(e), copy = siteCypherPath(e);
        if (reread.contains(e.path) || !previous.files.contains(picture) || !previous.files.contains(copy)) {
            fresh.push_back(i);
        } else {
            record(picture, false, {});
            record(copy, false, {});
        }
    }
    onAllCores(fresh.size(), [&](std::size_t k) {
        const LibraryEntry& e = entries[fresh[k]];
        QString failure;
        const auto bytes = readFileBytes(dir / fs::path(e.path), failure);
        if (!bytes) {
            std::lock_guard guard(lock);
            result.failures.push_back(shown(fs::path(e.path)) + QStringLiteral(": ") + failure);
            return;
        }
        const RebuiltCypher opened = rebuildCypher(*bytes, SparPositions{12, 0});
        const PictureInput input{opened.cells, opened.spar, PictureOptions{}, pictureArea(opened.cells, false)};
        const QByteArray svg = svgBytes(input, QPainterCanvas::GatherRuns);
        publish(sitePicturePath(e), std::string_view(svg.constData(), std::size_t(svg.size())));
        publish(siteCypherPath(e), *bytes);
    });

    onAllCores(changedGroups.size(), [&](std::size_t k) {
        const SiteFile page = siteSignaturePage(changedGroups[k], title);
        publish(page.path, page.bytes);
    });
    if (indexPages.valid()) indexPages.get();

    // What the last publishing wrote and this one did not: knots that left.
    std::set<fs::path> emptied;
    for (const std::string_view path : gone) {
        if (!isSitePath(path)) continue;
        const fs::path file = out / fs::path(path);
        if (::unlink(file.c_str()) != 0) {
            if (errno != ENOENT) {
                result.failures.push_back(QStringLiteral("Cannot remove %1: %2").arg(shown(file), systemError(errno)));
                nextFiles.emplace_back(path);  // tried again next time
            }
            continue;
        }
        ++result.removed;
        for (fs::path parent = fs::path(path).parent_path(); !parent.empty(); parent = parent.parent_path())
            emptied.insert(parent);
    }
    // Deepest first; a folder that still holds anything stays.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) ::rmdir((out / *it).c_str());

    QString failure;
    const std::string state = saveState(nextFolder, title, html, json, nextFiles);
    if (state != previous.saved && !writeSiteFile(stateFile, state, failure)) result.failures.push_back(failure);
    return true;
}

}  // namespace zindle
