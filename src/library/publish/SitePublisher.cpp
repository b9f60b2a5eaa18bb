#include "library/publish/SitePublisher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

#include "files/CypherDocument.h"
#include "files/qt/FileBytes.h"
#include "library/folder/LibraryFolder.h"
#include "library/site/PublishedSite.h"
#include "library/site/SiteState.h"
#include "output/layout/SvgPicture.h"
#include "parallel/ParallelFor.h"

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

// Whether `dir` can be published into `out`: a library folder to read, and
// a site's folder outside it, made if need be, to write in.
bool canPublish(const fs::path& dir, const fs::path& out, QString& error) {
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
    return true;
}

// One publishing of a library folder into a site's folder that is open
// and locked, a phase a method, called in the order publishSite lists
// them. The index pages are made on a thread of their own from
// startIndexPages() to finishIndexPages(), beside the phases between.
class SitePublishing {
public:
    SitePublishing(const fs::path& dir, const SiteFolder& site, const std::string& title, PublishResult& result)
        : dir_(dir), site_(site), title_(title), result_(result) {}

    // Reads the state the last publishing left and the library folder, and
    // decides what to make: the files to draw and copy again, the
    // signatures whose pages change, and whether the index pages do.
    void plan(const Descriptor& stateFile);
    // Saves the folder's state for the next publishing, when it changed.
    void saveFolderState();
    // Makes the pages over every knot, when they change, from the new index
    // alone.
    void makeIndexPages();
    // Draws the picture and writes the copy of every file to make again.
    void publishPictures();
    // Writes the page of every signature that changed, or whose page the
    // last publishing failed to write, or all of them under a new title.
    void publishSignaturePages();
    // Lists what the last publishing wrote and this one does not: the files
    // of knots that left, of those whose picture moved, the list pages no
    // longer needed, and the leftovers the last one failed to remove.
    void listGone();
    // Frees the last index: tens of thousands of entries, freed while the
    // pages over every knot are still being made.
    void freeLastIndex();
    // Frees the folder, once its state is saved.
    void freeFolder() { folder_.reset(); }
    // Removes the files listed gone, now that no page links them, and the
    // folders they leave empty; never a path outside the site or through a
    // link. What cannot be removed is tried again next time.
    void removeGone();
    // Counts the files left as they were, and writes the state the next
    // publishing starts from, when it differs from the one read.
    void writeState();

private:
    // A signature whose page and index pieces are made again.
    bool changedGroup(std::span<const LibraryEntry> group) const {
        return !restored_ || changed_.contains(group.front().canonical);
    }
    // Whether the last publishing failed to write one of a signature's pages.
    bool unwrittenPage(std::span<const LibraryEntry> group) const {
        const std::vector<std::string> pages = siteSignaturePagePaths(group.front(), group.size());
        return std::any_of(pages.begin(), pages.end(), [&](const std::string& page) { return unwritten_.contains(page); });
    }
    // Notes site files that were not written and why; a link refused is
    // said once whatever lies below it.
    void failed(std::initializer_list<std::string> paths, const QString& failure, bool link = false);
    // Writes a file unless the last publishing wrote the same bytes there.
    bool publish(const std::string& path, std::string_view bytes, bool wasPublished);

    const fs::path& dir_;
    const SiteFolder& site_;
    const std::string& title_;
    PublishResult& result_;

    std::optional<std::string> saved_;  // the state file as read
    SiteState previous_;                // views into saved_
    std::optional<LibraryFolder> folder_;
    // The index the site was last published from, which tells its files:
    // when the folder's state is taken, only the files that changed since
    // are read again and looked at here.
    LibraryIndex was_;
    bool restored_ = false;
    std::vector<std::string> changedPaths_;
    bool folderSame_ = false;  // nothing to save: the folder's state is as it was
    LibraryIndex index_;
    bool known_ = false;  // what the site held is known, to remove what left
    bool sameTitle_ = false;
    std::unordered_set<std::string_view> unwritten_;
    std::vector<const LibraryEntry*> fresh_;       // the files to draw and copy again
    std::unordered_set<std::string_view> changed_;  // canonical signatures whose pages change
    // The knots of the files that changed, as was_ and index_ name them: the
    // pages of their other drawings and mirror images list those files.
    std::unordered_set<std::string_view> changedKnots_;
    std::vector<std::span<const LibraryEntry>> groups_;
    bool makeIndexes_ = false;

    std::mutex lock_;  // guards nextUnwritten_, failedFiles_, linksRefused_ and result_
    std::vector<std::string> nextUnwritten_;
    std::size_t failedFiles_ = 0;
    std::set<QString> linksRefused_;


    std::size_t indexFiles_ = 0;  // the pages over every knot, in number
    std::vector<std::string> gone_;
    std::vector<std::string> leftovers_;
    std::optional<std::string> nextFolder_;  // the folder's state saved, when it changed
};

void SitePublishing::plan(const Descriptor& stateFile) {
    struct stat stateStatus {};
    saved_ = ::fstat(stateFile.get(), &stateStatus) == 0 ? readWhole(stateFile.get(), stateStatus) : std::nullopt;
    if (!saved_ || !readSiteState(*saved_, previous_)) previous_ = {};
    const auto start = std::chrono::steady_clock::now();
    folder_.emplace(dir_);
    folder_->restoreAndRefresh(previous_.folder, was_, restored_);
    result_.indexSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    changedPaths_ = folder_->lastChanged();
    folderSame_ = restored_ && changedPaths_.empty();
    index_ = std::move(*folder_).takeIndex();
    known_ = restored_;
    if (!restored_ && !previous_.folder.empty()) {
        // Another folder, or one moved: every file is made again, but what
        // the site held is still known, to remove what left.
        if (auto old = LibraryFolder::indexOfState(previous_.folder)) {
            was_ = std::move(*old);
            known_ = true;
        }
    }
    for (const LibraryEntry& e : index_.unreadable())
        result_.unreadable.push_back(shown(fs::path(e.path)) + QStringLiteral(": ") + QString::fromStdString(e.error));
    result_.knots = index_.entries().size();
    sameTitle_ = known_ && previous_.title == title_;
    if (known_) unwritten_.insert(previous_.unwritten.begin(), previous_.unwritten.end());

    if (restored_) {
        for (const std::string& path : changedPaths_) {
            if (const LibraryEntry* e = was_.find(path)) {
                changed_.insert(e->canonical);
                if (!e->sameKnot.empty()) changedKnots_.insert(e->sameKnot);
            }
            if (const LibraryEntry* e = index_.find(path)) {
                changed_.insert(e->canonical);
                if (!e->sameKnot.empty()) changedKnots_.insert(e->sameKnot);
                fresh_.push_back(e);
            }
        }
        for (const std::string_view path : unwritten_)
            if (path.starts_with("cyp/"))
                if (const LibraryEntry* e = index_.find(path.substr(4))) fresh_.push_back(e);
        std::sort(fresh_.begin(), fresh_.end());
        fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
    } else {
        for (const LibraryEntry& e : index_.entries()) fresh_.push_back(&e);
    }
    groups_ = siteGroups(index_);
    makeIndexes_ = !restored_ || !sameTitle_ || !changed_.empty() ||
                   std::any_of(unwritten_.begin(), unwritten_.end(), isSiteIndexPath);
}

void SitePublishing::failed(std::initializer_list<std::string> paths, const QString& failure, bool link) {
    std::lock_guard guard(lock_);
    if (!link || linksRefused_.insert(failure).second) result_.failures.push_back(failure);
    for (const std::string& path : paths) nextUnwritten_.push_back(path);
    failedFiles_ += paths.size();
}

bool SitePublishing::publish(const std::string& path, std::string_view bytes, bool wasPublished) {
    if (wasPublished && !unwritten_.contains(path) && holds(site_, path, bytes)) return true;
    WriteFailure failure;
    if (!writeSiteFile(site_, path, bytes, failure)) {
        failed({path}, failure.message, failure.link);
        return false;
    }
    std::lock_guard guard(lock_);
    ++result_.written;
    return true;
}

void SitePublishing::saveFolderState() {
    if (!folderSame_) nextFolder_ = folder_->saveState();
}

void SitePublishing::makeIndexPages() {
    // Made whole each time: they are small, and only those whose bytes
    // change are written.
    if (!makeIndexes_) return;
    const auto pages = siteIndexes(index_, title_);
    parallelFor(pages.size(), [&](std::size_t k) { publish(pages[k].path, pages[k].bytes, known_); }, 4);
}

void SitePublishing::publishPictures() {
    parallelFor(
        fresh_.size(),
        [this](std::size_t k) {
            const LibraryEntry& e = *fresh_[k];
            const std::string picture = sitePicturePath(e), copy = siteCypherPath(e);
            QString failure;
            const auto bytes = readFileBytes(dir_ / fs::path(e.path), failure);
            if (!bytes) {
                failed({picture, copy}, shown(fs::path(e.path)) + QStringLiteral(": ") + failure);
                return;
            }
            const LibraryEntry* old = known_ ? was_.find(e.path) : nullptr;
            const RebuiltCypher opened = rebuildCypher(*bytes, SparPositions{12, 0});
            const PictureInput input{opened.cells, opened.spar, PictureOptions{}, pictureArea(opened.cells, false)};
            const bool drawn = publish(picture, svgPicture(input), old && sitePicturePath(*old) == picture);
            // The copy names the file to make again next time.
            if (publish(copy, *bytes, old != nullptr) && !drawn) {
                std::lock_guard guard(lock_);
                nextUnwritten_.push_back(copy);
            }
        },
        8);
}

void SitePublishing::publishSignaturePages() {
    std::vector<std::size_t> pages;
    for (std::size_t k = 0; k < groups_.size(); ++k)
        if (!sameTitle_ || changedGroup(groups_[k]) ||
            (!unwritten_.empty() && unwrittenPage(groups_[k])) ||
            (!changedKnots_.empty() && std::any_of(groups_[k].begin(), groups_[k].end(), [&](const LibraryEntry& e) {
                 return changedKnots_.contains(e.sameKnot);
             })))
            pages.push_back(k);
    parallelFor(
        pages.size(),
        [&](std::size_t k) {
            const bool was = known_ && !was_.lookup(groups_[pages[k]].front().canonical).empty();
            for (const SiteFile& page : siteSignaturePages(index_, groups_[pages[k]], title_)) publish(page.path, page.bytes, was);
        },
        8);
}

void SitePublishing::listGone() {
    std::unordered_set<std::string> siteNow;  // every file of the site, where the changes alone cannot tell
    const auto everyFile = [&]() -> const std::unordered_set<std::string>& {
        if (siteNow.empty())
            for (std::string& path : siteFiles(index_)) siteNow.insert(std::move(path));
        return siteNow;
    };
    const std::vector<std::string> indexPaths = siteIndexPaths(index_);
    indexFiles_ = indexPaths.size();
    if (restored_ && makeIndexes_) {
        // The list pages of a section that shrank.
        const std::unordered_set<std::string_view> now(indexPaths.begin(), indexPaths.end());
        for (std::string& path : siteIndexPaths(was_))
            if (!now.contains(path)) gone_.push_back(std::move(path));
    }
    if (restored_) {
        for (const std::string& path : changedPaths_) {
            const LibraryEntry* old = was_.find(path);
            if (!old) continue;
            const LibraryEntry* now = index_.find(path);
            if (!now || sitePicturePath(*now) != sitePicturePath(*old)) gone_.push_back(sitePicturePath(*old));
            if (!now) gone_.push_back(siteCypherPath(*old));
            // The pages of its signature beyond those it still has.
            const std::vector<std::string> pages = siteSignaturePagePaths(*old, was_.lookup(old->canonical).size());
            const std::size_t kept = index_.lookup(old->canonical).empty()
                                         ? 0
                                         : siteSignaturePagePaths(*old, index_.lookup(old->canonical).size()).size();
            for (std::size_t k = kept; k < pages.size(); ++k) gone_.push_back(pages[k]);
        }
    } else if (known_) {
        for (std::string& path : siteFiles(was_))
            if (!everyFile().contains(path)) gone_.push_back(std::move(path));
    }
    if (known_)
        for (const std::string_view path : previous_.leftovers)
            if (!everyFile().contains(std::string(path))) gone_.emplace_back(path);
    std::sort(gone_.begin(), gone_.end());
    gone_.erase(std::unique(gone_.begin(), gone_.end()), gone_.end());
}

void SitePublishing::freeLastIndex() {
    changed_.clear();
    changedKnots_.clear();
    was_ = LibraryIndex();
}

void SitePublishing::removeGone() {
    std::set<std::string> emptied;
    for (const std::string& path : gone_) {
        // Only a path below the site's folder, whatever the state says,
        // and never one through a link: what lies there is not the site's.
        if (!isSitePath(path)) continue;
        const Descriptor folder = site_.folderOf(path, false);
        const int code = !folder ? errno
                         : ::unlinkat(folder.get(), std::string(leafOf(path)).c_str(), 0) != 0 ? errno
                                                                                                  : 0;
        if (code) {
            if (code != ENOENT && code != ENOTDIR && code != ELOOP) {
                result_.failures.push_back(
                    QStringLiteral("Cannot remove %1: %2").arg(shown(site_.path() / fs::path(path)), systemError(code)));
                leftovers_.push_back(path);  // tried again next time
            }
            continue;
        }
        ++result_.removed;
        for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1))
            emptied.insert(path.substr(0, slash));
    }
    // Deepest first; a folder that still holds anything stays.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
        if (const Descriptor folder = site_.folderOf(*it, false))
            ::unlinkat(folder.get(), std::string(leafOf(*it)).c_str(), AT_REMOVEDIR);
}

void SitePublishing::writeState() {
    std::size_t signaturePages = 0;
    for (const std::span<const LibraryEntry> group : groups_) signaturePages += (group.size() + kSiteFilesAPage - 1) / kSiteFilesAPage;
    const std::size_t siteSize = indexFiles_ + 2 * index_.entries().size() + signaturePages;
    result_.unchanged = siteSize - std::min(siteSize, result_.written + failedFiles_);

    SiteState next;
    static const std::string kNone;
    next.folder = folderSame_ ? previous_.folder : std::string_view(nextFolder_ ? *nextFolder_ : kNone);
    next.title = title_;
    next.unwritten.assign(nextUnwritten_.begin(), nextUnwritten_.end());
    next.leftovers.assign(leftovers_.begin(), leftovers_.end());
    const std::string state = saveSiteState(next);
    WriteFailure failure;
    if ((!saved_ || state != *saved_) && !writeSiteFile(site_, kPublishStateFile, state, failure))
        result_.failures.push_back(failure.message);
}

}  // namespace

bool publishSite(const fs::path& dir, const fs::path& out, const std::string& title, PublishResult& result,
                 QString& error) {
    try {
        if (!canPublish(dir, out, error)) return false;
        const SiteFolder site(out);
        if (site.fd() < 0) {
            error = QStringLiteral("cannot open %1: %2").arg(shown(out), systemError(errno));
            return false;
        }
        const Descriptor stateLock = lockState(site, error);
        if (!stateLock) return false;

        SitePublishing publishing(dir, site, title, result);
        publishing.plan(stateLock);
        // The folder's state and the pages over every knot are made beside
        // the pictures and the signatures' pages, which read the last index
        // and then free it.
        runSideBySide({[&] { publishing.saveFolderState(); }, [&] { publishing.makeIndexPages(); },
                       [&] {
                           publishing.publishPictures();
                           publishing.publishSignaturePages();
                           publishing.listGone();
                           publishing.freeLastIndex();
                       }});
        publishing.freeFolder();
        publishing.removeGone();
        publishing.writeState();
        return true;
    } catch (const std::exception& e) {
        error = QStringLiteral("publishing %1 stopped: %2").arg(shown(out), QString::fromLocal8Bit(e.what()));
        return false;
    }
}

}  // namespace zindle
