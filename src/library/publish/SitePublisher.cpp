#include "library/publish/SitePublisher.h"

#include <QCryptographicHash>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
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

constexpr std::string_view kSiteFormat = "zindle-site 1\n";

std::string digest(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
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

std::optional<std::string> readWhole(const fs::path& file) {
    QString ignored;
    return readFileBytes(file, ignored);
}

// The last publishing's state: the folder's, then each file of the site
// with the digest of its bytes. Each text is its length, a colon and its bytes.
struct SiteState {
    std::string saved;  // the state file as it was read
    std::string folder;
    std::map<std::string, std::string> files;  // site path -> digest
};

void put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

bool take(std::string_view& in, std::string& field) {
    const std::size_t colon = in.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 12) return false;
    std::size_t size = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (in[i] < '0' || in[i] > '9') return false;
        size = size * 10 + std::size_t(in[i] - '0');
    }
    if (size > in.size() - colon - 1) return false;
    field.assign(in.substr(colon + 1, size));
    in.remove_prefix(colon + 1 + size);
    return true;
}

std::string saveState(const SiteState& state) {
    std::string out(kSiteFormat);
    put(out, state.folder);
    for (const auto& [path, hash] : state.files) {
        put(out, path);
        put(out, hash);
    }
    return out;
}

// A state that cannot be read counts as none: everything is written again.
SiteState loadState(const fs::path& file) {
    SiteState state;
    const auto bytes = readWhole(file);
    if (!bytes || !bytes->starts_with(kSiteFormat)) return state;
    std::string_view in(*bytes);
    in.remove_prefix(kSiteFormat.size());
    SiteState read;
    read.saved = *bytes;
    if (!take(in, read.folder)) return state;
    std::string path, hash;
    while (!in.empty()) {
        if (!take(in, path) || !take(in, hash)) return state;
        read.files[path] = hash;
    }
    return read;
}

bool inside(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    const fs::path a = fs::weakly_canonical(inner, error);
    const fs::path b = fs::weakly_canonical(outer, error);
    if (error) return false;
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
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
    const SiteState previous = loadState(stateFile);
    LibraryFolder folder(dir);
    // Only the files that changed since are read again.
    folder.restoreState(previous.folder);
    folder.refresh();
    const LibraryIndex& index = folder.index();
    for (const LibraryEntry& e : index.unreadable())
        result.unreadable.push_back(shown(fs::path(e.path)) + QStringLiteral(": ") + QString::fromStdString(e.error));
    result.knots = index.entries().size();
    const std::unordered_set<std::string> reread(folder.lastRead().begin(), folder.lastRead().end());

    SiteState next;
    next.folder = folder.saveState();
    std::mutex lock;  // guards next.files and result
    const auto record = [&](const std::string& path, std::string hash, bool wrote, const QString& failure) {
        std::lock_guard guard(lock);
        if (!failure.isEmpty()) {
            result.failures.push_back(failure);
            return;  // not recorded: written again next time
        }
        next.files[path] = std::move(hash);
        ++(wrote ? result.written : result.unchanged);
    };
    const auto publish = [&](const std::string& path, std::string_view bytes) {
        std::string hash = digest(bytes);
        const auto old = previous.files.find(path);
        if (old != previous.files.end() && old->second == hash) {
            record(path, std::move(hash), false, {});
            return;
        }
        QString failure;
        writeSiteFile(out / fs::path(path), bytes, failure);
        record(path, std::move(hash), true, failure);
    };

    // Pictures and copies of the files read anew, or missing from the site.
    const auto entries = index.entries();
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LibraryEntry& e = entries[i];
        const std::string picture = sitePicturePath(e), copy = siteCypherPath(e);
        if (reread.contains(e.path) || !previous.files.contains(picture) || !previous.files.contains(copy)) {
            fresh.push_back(i);
        } else {
            record(picture, previous.files.at(picture), false, {});
            record(copy, previous.files.at(copy), false, {});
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
        const QByteArray svg = svgBytes(input);
        publish(sitePicturePath(e), std::string_view(svg.constData(), std::size_t(svg.size())));
        publish(siteCypherPath(e), *bytes);
    });

    const std::vector<SiteFile> pages = sitePages(index, title);
    onAllCores(pages.size(), [&](std::size_t k) { publish(pages[k].path, pages[k].bytes); });

    // What the last publishing wrote and this one did not: knots that left.
    std::set<fs::path> emptied;
    for (const auto& [path, hash] : previous.files) {
        if (next.files.contains(path)) continue;
        const fs::path file = out / fs::path(path);
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            result.failures.push_back(QStringLiteral("Cannot remove %1: %2").arg(shown(file), systemError(errno)));
            next.files[path] = hash;  // tried again next time
            continue;
        }
        ++result.removed;
        for (fs::path parent = fs::path(path).parent_path(); !parent.empty(); parent = parent.parent_path())
            emptied.insert(parent);
    }
    // Deepest first; a folder that still holds anything stays.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) ::rmdir((out / *it).c_str());

    QString failure;
    const std::string state = saveState(next);
    if (state != previous.saved && !writeSiteFile(stateFile, state, failure)) result.failures.push_back(failure);
    return true;
}

}  // namespace zindle
