#include "library/publish/SitePublisher.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <unordered_set>
#include <utility>

#include "files/CypherDocument.h"
#include "files/qt/FileBytes.h"
#include "library/folder/LibraryFolder.h"
#include "library/site/PublishedSite.h"
#include "library/site/SiteState.h"
#include "output/PictureRender.h"

namespace fs = std::filesystem;

namespace zindle {

namespace {

QString shown(const fs::path& path) { return displayPath(path); }

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

class Descriptor {
public:
    explicit Descriptor(int fd = -1, bool owned = true) : fd_(fd), owned_(owned) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)), owned_(other.owned_) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        std::swap(owned_, other.owned_);
        return *this;
    }
    ~Descriptor() {
        if (owned_ && fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, for the error close() may report.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return !owned_ || ::close(fd) == 0;
    }

private:
    int fd_;
    bool owned_;
};

// The last name of a site path, and the folders before it.
std::string_view leafOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// The site's folder, opened once at the start. Every file below it is
// reached from there a folder at a time and never through a link, so that
// nothing outside the folder is written or removed, whatever a link made
// inside it leads to.
class SiteFolder {
public:
    explicit SiteFolder(const fs::path& out) : out_(out), fd_(::open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    int fd() const { return fd_.get(); }
    const fs::path& path() const { return out_; }

    // The folder that holds the site path `path`, its folders made when
    // `make`; none, with errno set, when it cannot be opened, and `link`
    // set to the folder that is a link when that is why.
    Descriptor folderOf(std::string_view path, bool make, std::string* link = nullptr) const {
        Descriptor at(fd_.get(), false);
        std::string name;
        for (std::size_t start = 0, slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1) {
            name.assign(path.substr(start, slash - start));
            constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
            int fd = ::openat(at.get(), name.c_str(), kFolder);
            if (fd < 0 && errno == ENOENT && make) {
                // Another thread may make it meanwhile.
                if (::mkdirat(at.get(), name.c_str(), 0777) == 0 || errno == EEXIST) fd = ::openat(at.get(), name.c_str(), kFolder);
            }
            if (fd < 0) {
                const int failure = errno;
                struct stat status {};
                if (link && ::fstatat(at.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
                    link->assign(path.substr(0, slash));
                errno = failure;
                return Descriptor();
            }
            at = Descriptor(fd);
        }
        return at;
    }

    // A file of the site for reading, never through a link.
    Descriptor openFile(std::string_view path) const {
        const Descriptor folder = folderOf(path, false);
        if (!folder) return Descriptor();
        return Descriptor(::openat(folder.get(), std::string(leafOf(path)).c_str(),
                                   O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    }

private:
    fs::path out_;
    Descriptor fd_;
};

// Whether the site's file at `path` holds exactly `bytes`: the size first,
// which tells most changes apart without reading.
bool holds(const SiteFolder& site, std::string_view path, std::string_view bytes) {
    const Descriptor fd = site.openFile(path);
    if (!fd) return false;
    struct stat status {};
    bool same = ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) && std::size_t(status.st_size) == bytes.size();
    std::string buffer(same ? std::min<std::size_t>(bytes.size(), 1 << 20) : 0, '\0');
    for (std::size_t done = 0; same && done < bytes.size();) {
        const ssize_t n = ::read(fd.get(), buffer.data(), std::min(buffer.size(), bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        same = n > 0 && bytes.compare(done, std::size_t(n), buffer.data(), std::size_t(n)) == 0;
        done += n > 0 ? std::size_t(n) : 0;
    }
    return same;
}

// A new file in `folder` under a short name of one length, so that it
// fits beside any name the file system takes. Readable by all, for the
// web server.
Descriptor createBeside(int folder, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".zindle-";
        for (int i = 0; i < 6; ++i) name += kLetters[random() % 36];
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd >= 0 || errno != EEXIST) return Descriptor(fd);
    }
    errno = EEXIST;
    return Descriptor();
}

// Why a site file was not written: a link where a folder of the site
// stands says so once for all the files below it.
struct WriteFailure {
    QString message;
    bool link = false;
};

// Written beside and renamed into place, as Save does, but not synced:
// a site is thousands of files that can always be published again, and a
// sync each would make publishing many times slower.
bool writeSiteFile(const SiteFolder& site, std::string_view path, std::string_view bytes, WriteFailure& failure) {
    const fs::path file = site.path() / fs::path(path);
    const auto fail = [&](int code) {
        failure.message = QStringLiteral("Cannot write %1: %2").arg(shown(file), systemError(code));
        return false;
    };
    std::string link;
    const Descriptor folder = site.folderOf(path, true, &link);
    if (!folder) {
        if (link.empty()) return fail(errno);
        failure.link = true;
        failure.message = QStringLiteral("Cannot write under %1: it is a symbolic link, and publishing follows "
                                         "no link inside the site's folder")
                              .arg(shown(site.path() / fs::path(link)));
        return false;
    }
    std::string temporary;
    Descriptor fd = createBeside(folder.get(), temporary);
    if (!fd) return fail(errno);
    int code = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    // Whatever the umask says.
    if (!code && ::fchmod(fd.get(), 0644) != 0) code = errno;
    if (!fd.close() && !code) code = errno;
    if (!code && ::renameat(folder.get(), temporary.c_str(), folder.get(), std::string(leafOf(path)).c_str()) != 0)
        code = errno;
    if (code) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return fail(code);
    }
    return true;
}

// An open file whole, or nothing when it is not a regular file.
// Not through readFileBytes: a large library's state and pages are more
// than the largest cypher file it takes.
std::optional<std::string> readWhole(int fd, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    std::string bytes(std::size_t(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

SiteFileStamp stampOf(const struct stat& status) {
    return {std::int64_t(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim),
            std::uint64_t(status.st_ino)};
}

// The stamp of one of the pages over every knot, at the top of the site.
SiteFileStamp stampOf(const SiteFolder& site, const char* page) {
    struct stat status {};
    if (::fstatat(site.fd(), page, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) return {};
    return stampOf(status);
}

// The parts of one of the pages over every knot as the last publishing
// wrote them, read back from the page; false when the page is not as it
// was written then, which its stamp tells before anything is read.
bool readPieces(const SiteFolder& site, const char* page, const SitePieces& pieces, std::string_view between,
                std::size_t groups, std::string& bytes, std::vector<std::string_view>& parts) {
    if (pieces.stamp.size < 0 || pieces.sizes.size() != groups) return false;
    const Descriptor fd = site.openFile(page);
    struct stat status {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || stampOf(status) != pieces.stamp)
        return false;
    auto read = readWhole(fd.get(), status);
    if (!read || read->size() != std::size_t(status.st_size)) return false;
    bytes = std::move(*read);
    const std::string_view text(bytes);
    std::size_t at = pieces.start;
    parts.clear();
    parts.reserve(groups);
    for (std::size_t k = 0; k < groups; ++k) {
        const std::size_t size = pieces.sizes[k];
        if (k) {
            if (at > text.size() || text.substr(at, between.size()) != between) return false;
            at += between.size();
        }
        if (at > text.size() || size > text.size() - at) return false;
        parts.push_back(text.substr(at, size));
        at += size;
    }
    return true;
}

// The state file, open and locked for this publishing alone: two at once
// would each remember only their own files, and the other's would stay in
// the site for good. None, with `error` saying why, when another process
// holds it or it cannot be opened.
Descriptor lockState(const SiteFolder& site, QString& error) {
    const QString file = shown(site.path() / kPublishStateFile);
    for (;;) {
        Descriptor fd(::openat(site.fd(), kPublishStateFile,
                               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
        struct stat held {}, named {};
        if (!fd || ::fstat(fd.get(), &held) != 0) {
            error = QStringLiteral("cannot open %1: %2").arg(file, systemError(errno));
            return Descriptor();
        }
        if (!S_ISREG(held.st_mode)) {
            error = QStringLiteral("cannot open %1: it is not a regular file").arg(file);
            return Descriptor();
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            error = errno == EWOULDBLOCK
                        ? QStringLiteral("%1 is being published by another process").arg(shown(site.path()))
                        : QStringLiteral("cannot lock %1: %2").arg(file, systemError(errno));
            return Descriptor();
        }
        // The last publishing may have put a new state in place between
        // the open and the lock: the lock must be on the file in place.
        if (::fstatat(site.fd(), kPublishStateFile, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            return fd;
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

// Only a path below the site's folder is ever removed, whatever the
// state file says.
bool isSitePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const fs::path& part : fs::path(path))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Runs `work(i)` for i below `count` on every core; the first exception
// any of them threw is thrown once they are all done.
template <typename Work>
void onAllCores(std::size_t count, Work work) {
    const std::size_t threads =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count / 8 + 1);
    std::atomic<std::size_t> next{0};
    std::exception_ptr thrown;
    std::mutex lock;
    auto run = [&] {
        try {
            for (std::size_t i; (i = next++) < count;) work(i);
        } catch (...) {
            next = count;
            std::lock_guard guard(lock);
            if (!thrown) thrown = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run);
        run();
    }
    if (thrown) std::rethrow_exception(thrown);
}

// Sets a promise when it goes, if nothing set it before: an exception
// must not leave the other side waiting for ever.
class PromiseGuard {
public:
    explicit PromiseGuard(std::promise<void>& promise) : promise_(promise) {}
    PromiseGuard(const PromiseGuard&) = delete;
    PromiseGuard& operator=(const PromiseGuard&) = delete;
    ~PromiseGuard() { set(); }
    void set() {
        if (!set_) promise_.set_value();
        set_ = true;
    }

private:
    std::promise<void>& promise_;
    bool set_ = false;
};
bool publishInto(const fs::path& dir, const fs::path& out, const std::string& title, PublishResult& result,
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
    const SiteFolder site(out);
    if (site.fd() < 0) {
        error = QStringLiteral("cannot open %1: %2").arg(shown(out), systemError(errno));
        return false;
    }
    const Descriptor stateLock = lockState(site, error);
    if (!stateLock) return false;

    struct stat stateStatus {};
    const std::optional<std::string> saved =
        ::fstat(stateLock.get(), &stateStatus) == 0 ? readWhole(stateLock.get(), stateStatus) : std::nullopt;
    SiteState previous;
    if (!saved || !readSiteState(*saved, previous)) previous = {};
    std::optional<LibraryFolder> folder(std::in_place, dir);
    // The index the site was last published from, which tells its files:
    // when the folder's state is taken, only the files that changed since
    // are read again and looked at here.
    LibraryIndex was;
    bool restored = false;
    folder->restoreAndRefresh(previous.folder, was, restored);
    const std::vector<std::string> changedPaths = folder->lastChanged();
    const bool folderSame = restored && changedPaths.empty();  // nothing to save: the folder's state is as it was
    std::future<std::string> folderState;
    if (!folderSame) folderState = std::async(std::launch::async, [&] { return folder->saveState(); });
    const LibraryIndex index = std::move(*folder).takeIndex();
    bool known = restored;
    if (!restored && !previous.folder.empty()) {
        // Another folder, or one moved: every file is made again, but what
        // the site held is still known, to remove what left.
        if (auto old = LibraryFolder::indexOfState(previous.folder)) {
            was = std::move(*old);
            known = true;
        }
    }
    for (const LibraryEntry& e : index.unreadable())
        result.unreadable.push_back(shown(fs::path(e.path)) + QStringLiteral(": ") + QString::fromStdString(e.error));
    result.knots = index.entries().size();
    const bool sameTitle = known && previous.title == title;
    std::unordered_set<std::string_view> unwritten;
    if (known) unwritten.insert(previous.unwritten.begin(), previous.unwritten.end());

    // The files to draw and copy again, and the signatures whose pages change.
    std::vector<const LibraryEntry*> fresh;
    std::unordered_set<std::string_view> changed;  // canonical signatures
    if (restored) {
        for (const std::string& path : changedPaths) {
            if (const LibraryEntry* e = was.find(path)) changed.insert(e->canonical);
            if (const LibraryEntry* e = index.find(path)) {
                changed.insert(e->canonical);
                fresh.push_back(e);
            }
        }
        for (const std::string_view path : unwritten)
            if (path.starts_with("cyp/"))
                if (const LibraryEntry* e = index.find(path.substr(4))) fresh.push_back(e);
        std::sort(fresh.begin(), fresh.end());
        fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    } else {
        for (const LibraryEntry& e : index.entries()) fresh.push_back(&e);
    }
    const auto changedGroup = [&](std::span<const LibraryEntry> group) {
        return !restored || changed.contains(group.front().canonical);
    };

    std::vector<std::string> nextUnwritten;
    std::size_t failedFiles = 0;
    std::set<QString> linksRefused;
    std::mutex lock;  // guards nextUnwritten, failedFiles, linksRefused and result
    const auto failed = [&](std::initializer_list<std::string> paths, const QString& failure, bool link = false) {
        std::lock_guard guard(lock);
        if (!link || linksRefused.insert(failure).second) result.failures.push_back(failure);
        for (const std::string& path : paths) nextUnwritten.push_back(path);
        failedFiles += paths.size();
    };
    // Writes a file unless the last publishing wrote the same bytes there.
    const auto publish = [&](const std::string& path, std::string_view bytes, bool wasPublished) {
        if (wasPublished && !unwritten.contains(path) && holds(site, path, bytes)) return true;
        WriteFailure failure;
        if (!writeSiteFile(site, path, bytes, failure)) {
            failed({path}, failure.message, failure.link);
            return false;
        }
        std::lock_guard guard(lock);
        ++result.written;
        return true;
    };

    // The pages over every knot, the largest work when one file changed,
    // are made meanwhile, from the parts of the signatures that did not
    // change as the pages hold them and the parts of those that did.
    const auto groups = siteGroups(index);
    const bool makeIndexes = !restored || !sameTitle || !changed.empty() ||
                             std::any_of(std::begin(kSiteIndexFiles), std::end(kSiteIndexFiles),
                                         [&](const char* path) { return unwritten.contains(path); });
    SiteIndexStarts starts;
    std::vector<std::size_t> htmlSizes, jsonSizes;  // each group's piece, as written
    std::promise<void> wasRead;  // the index pages are done with `was` and `changed`
    std::future<void> wasDone = wasRead.get_future();
    std::future<void> indexPages;
    if (!makeIndexes) wasRead.set_value();
    if (makeIndexes) {
        indexPages = std::async(std::launch::async, [&] {
            PromiseGuard wasReadSet(wasRead);
            // The lists of names take longest: begun first.
            auto names = std::async(std::launch::async, [&] { return siteNames(index); });
            std::vector<std::string_view> html(groups.size()), json(groups.size());
            const auto wasGroups = siteGroups(was);
            std::string wasHtmlBytes, wasJsonBytes;
            std::vector<std::string_view> wasHtml, wasJson;
            const bool kept = restored &&
                              readPieces(site, "index.html", previous.html, {}, wasGroups.size(), wasHtmlBytes, wasHtml) &&
                              readPieces(site, "knots.json", previous.json, kSiteJsonBetween, wasGroups.size(),
                                         wasJsonBytes, wasJson);
            std::vector<std::size_t> unmade;
            for (std::size_t k = 0; k < groups.size(); ++k) {
                if (!kept || changedGroup(groups[k])) {
                    unmade.push_back(k);
                    continue;
                }
                const auto same = was.lookup(groups[k].front().canonical);
                const auto at = std::lower_bound(
                    wasGroups.begin(), wasGroups.end(), same.data(),
                    [](std::span<const LibraryEntry> g, const LibraryEntry* p) { return g.data() < p; });
                html[k] = wasHtml[std::size_t(at - wasGroups.begin())];
                json[k] = wasJson[std::size_t(at - wasGroups.begin())];
            }
            wasReadSet.set();
            std::vector<SiteIndexPiece> made(unmade.size());
            onAllCores(unmade.size(), [&](std::size_t i) {
                made[i] = siteIndexPiece(groups[unmade[i]]);
                html[unmade[i]] = made[i].html;
                json[unmade[i]] = made[i].json;
            });
            const auto pages = siteIndexes(index, html, json, names.get(), title, &starts);
            for (std::size_t k = 0; k < groups.size(); ++k) {
                htmlSizes.push_back(html[k].size());
                jsonSizes.push_back(json[k].size());
            }
            // Megabytes each: written side by side.
            std::vector<std::future<void>> writes;
            for (const SiteFile& page : pages)
                writes.push_back(std::async(std::launch::async, [&] { publish(page.path, page.bytes, known); }));
        });
    }

    onAllCores(fresh.size(), [&](std::size_t k) {
        const LibraryEntry& e = *fresh[k];
        const std::string picture = sitePicturePath(e), copy = siteCypherPath(e);
        QString failure;
        const auto bytes = readFileBytes(dir / fs::path(e.path), failure);
        if (!bytes) {
            failed({picture, copy}, shown(fs::path(e.path)) + QStringLiteral(": ") + failure);
            return;
        }
        const LibraryEntry* old = known ? was.find(e.path) : nullptr;
        const RebuiltCypher opened = rebuildCypher(*bytes, SparPositions{12, 0});
        const PictureInput input{opened.cells, opened.spar, PictureOptions{}, pictureArea(opened.cells, false)};
        const QByteArray svg = svgBytes(input, QPainterCanvas::GatherRuns);
        const bool drawn = publish(picture, std::string_view(svg.constData(), std::size_t(svg.size())),
                                   old && sitePicturePath(*old) == picture);
        // The copy names the file to make again next time.
        if (publish(copy, *bytes, old != nullptr) && !drawn) {
            std::lock_guard guard(lock);
            nextUnwritten.push_back(copy);
        }
    });

    std::vector<std::size_t> pages;
    for (std::size_t k = 0; k < groups.size(); ++k)
        if (!sameTitle || changedGroup(groups[k]) ||
            (!unwritten.empty() && unwritten.contains(sitePagePath(groups[k].front()))))
            pages.push_back(k);
    onAllCores(pages.size(), [&](std::size_t k) {
        const SiteFile page = siteSignaturePage(groups[pages[k]], title);
        publish(page.path, page.bytes, known && !was.lookup(groups[pages[k]].front().canonical).empty());
    });

    // What the last publishing wrote and this one did not: knots that left.
    std::vector<std::string> gone;
    std::unordered_set<std::string> siteNow;  // every file of the site, where the changes alone cannot tell
    const auto everyFile = [&]() -> const std::unordered_set<std::string>& {
        if (siteNow.empty())
            for (std::string& path : siteFiles(index)) siteNow.insert(std::move(path));
        return siteNow;
    };
    if (restored) {
        for (const std::string& path : changedPaths) {
            const LibraryEntry* old = was.find(path);
            if (!old) continue;
            const LibraryEntry* now = index.find(path);
            if (!now || sitePicturePath(*now) != sitePicturePath(*old)) gone.push_back(sitePicturePath(*old));
            if (!now) gone.push_back(siteCypherPath(*old));
            if (index.lookup(old->canonical).empty()) gone.push_back(sitePagePath(*old));
        }
    } else if (known) {
        for (std::string& path : siteFiles(was))
            if (!everyFile().contains(path)) gone.push_back(std::move(path));
    }
    if (known)
        for (const std::string_view path : previous.leftovers)
            if (!everyFile().contains(std::string(path))) gone.emplace_back(path);
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());

    // Tens of thousands of entries to free, the folder's and the last
    // index's, while the pages over every knot are made.
    wasDone.get();
    changed.clear();
    was = LibraryIndex();
    if (folderState.valid()) folderState.wait();
    folder.reset();
    if (indexPages.valid()) indexPages.get();

    // Old files go once the pages that no longer link them are in place.
    std::vector<std::string> leftovers;
    std::set<std::string> emptied;
    for (const std::string& path : gone) {
        // Only a path below the site's folder, whatever the state says,
        // and never one through a link: what lies there is not the site's.
        if (!isSitePath(path)) continue;
        const Descriptor folder = site.folderOf(path, false);
        const int code = !folder ? errno
                         : ::unlinkat(folder.get(), std::string(leafOf(path)).c_str(), 0) != 0 ? errno
                                                                                                  : 0;
        if (code) {
            if (code != ENOENT && code != ENOTDIR && code != ELOOP) {
                result.failures.push_back(QStringLiteral("Cannot remove %1: %2").arg(shown(out / fs::path(path)), systemError(code)));
                leftovers.push_back(path);  // tried again next time
            }
            continue;
        }
        ++result.removed;
        for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1))
            emptied.insert(path.substr(0, slash));
    }
    // Deepest first; a folder that still holds anything stays.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
        if (const Descriptor folder = site.folderOf(*it, false))
            ::unlinkat(folder.get(), std::string(leafOf(*it)).c_str(), AT_REMOVEDIR);

    const std::size_t siteSize = 3 + 2 * index.entries().size() + groups.size();
    result.unchanged = siteSize - std::min(siteSize, result.written + failedFiles);

    const std::string nextFolder = folderState.valid() ? folderState.get() : std::string();
    SiteState next;
    next.folder = folderSame ? previous.folder : std::string_view(nextFolder);
    next.title = title;
    if (makeIndexes) {
        for (auto [pieces, sizes, start, page] : {std::tuple{&next.html, &htmlSizes, starts.html, "index.html"},
                                                  std::tuple{&next.json, &jsonSizes, starts.json, "knots.json"}}) {
            const bool written = std::find(nextUnwritten.begin(), nextUnwritten.end(), page) == nextUnwritten.end();
            pieces->stamp = written ? stampOf(site, page) : SiteFileStamp{};
            pieces->start = start;
            pieces->sizes = std::move(*sizes);
        }
    } else {
        next.html = previous.html;
        next.json = previous.json;
    }
    next.unwritten.assign(nextUnwritten.begin(), nextUnwritten.end());
    next.leftovers.assign(leftovers.begin(), leftovers.end());
    const std::string state = saveSiteState(next);
    WriteFailure failure;
    if ((!saved || state != *saved) && !writeSiteFile(site, kPublishStateFile, state, failure))
        result.failures.push_back(failure.message);
    return true;
}

}  // namespace

bool publishSite(const fs::path& dir, const fs::path& out, const std::string& title, PublishResult& result,
                 QString& error) {
    try {
        return publishInto(dir, out, title, result, error);
    } catch (const std::exception& e) {
        error = QStringLiteral("publishing %1 stopped: %2").arg(shown(out), QString::fromLocal8Bit(e.what()));
        return false;
    }
}

}  // namespace zindle
