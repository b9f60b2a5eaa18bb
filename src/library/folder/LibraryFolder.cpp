#include "library/folder/LibraryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "files/qt/QtByteText.h"
#include "library/folder/KnotNames.h"
#include "files/qt/FileBytes.h"
#include "files/CypherFile.h"
#include "library/index/LengthFields.h"
#include "library/index/LibraryPages.h"
#include "parallel/ParallelFor.h"

namespace fs = std::filesystem;

namespace zindle {

namespace {

bool inside(const std::string& canonicalfile, const std::string& canonicalfolder) {
    return !canonicalfolder.empty() && canonicalfile.size() > canonicalfolder.size() + 1 &&
           canonicalfile.compare(0, canonicalfolder.size(), canonicalfolder) == 0 &&
           canonicalfile[canonicalfolder.size()] == '/';
}

std::string canonicalPath(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? std::string() : canonical.string();
}

bool isCypher(const fs::path& path) {
    return asciiLower(path.extension().string()) == ".cyp";
}

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

LibraryEntry readEntry(const std::string& relative, const fs::path& absolute) {
    QString error;
    // The name as the folder holds it: a QString cannot carry one that is not UTF-8.
    auto bytes = readFileBytes(absolute, error);
    if (!bytes) return unreadableCypher(relative, error.toStdString());
    return indexCypher(relative, *bytes, nameKnots);
}

struct Pending {
    std::string relative;
    fs::path absolute;
    LibraryEntry* entry;
};

// Files are read and their cords rebuilt side by side: a first index of a
// large library is otherwise seconds of work.
void readall(std::vector<Pending>& pending) {
    parallelFor(
        pending.size(),
        [&](std::size_t i) { *pending[i].entry = readEntry(pending[i].relative, pending[i].absolute); }, 32);
}

}  // namespace

LibraryFolder::LibraryFolder(QString path) : LibraryFolder(fileSystemPath(QDir::cleanPath(path))) {}

LibraryFolder::LibraryFolder(fs::path root) : root_(std::move(root)), path_(displayPath(root_)) {}

bool LibraryFolder::create(QString& error) const {
    std::error_code made;
    fs::create_directories(root_, made);
    if (!made) return true;
    error = QStringLiteral("Cannot make the library folder %1.").arg(path_);
    return false;
}

bool LibraryFolder::refresh() { return refreshInto(nullptr); }

bool LibraryFolder::refresh(LibraryIndex& was) { return refreshInto(&was); }

LibraryFolder::Listing LibraryFolder::list() const {
    Listing listing;
    listing.canonical = canonicalPath(root_);
    std::error_code error;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, error);
    const std::size_t prefix = it == fs::recursive_directory_iterator() ? 0 : it->path().parent_path().native().size() + 1;
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& item = *it;
        const std::string& path = item.path().native();
        const std::size_t slash = path.rfind('/');
        const bool hidden = path.compare(slash + 1, 1, ".") == 0;
        std::error_code typeerror;
        const bool link = item.is_symlink(typeerror);
        if (!link && item.is_directory(typeerror)) {
            if (hidden) it.disable_recursion_pending();
            continue;
        }
        if (hidden || !isCypher(item.path())) continue;

        Stamp stamp;
        if (link) {
            const std::string target = canonicalPath(item.path());
            if (target.empty())
                stamp.problem = "the link leads to no file";
            else if (!inside(target, listing.canonical))
                stamp.problem = "the link leads outside the library folder";
        }
        struct stat status {};
        if (stamp.problem.empty()) {
            if (::stat(path.c_str(), &status) != 0)
                stamp.problem = "cannot be looked at";
            else if (!S_ISREG(status.st_mode))
                stamp.problem = "not a regular file";
        }
        if (stamp.problem.empty()) {
            stamp.size = status.st_size;
            stamp.modified = nanoseconds(status.st_mtim);
            stamp.changed = nanoseconds(status.st_ctim);
            stamp.inode = status.st_ino;
        }
        listing.files.push_back({path.substr(prefix), item.path(), std::move(stamp)});
    }
    return listing;
}

bool LibraryFolder::restoreAndRefresh(std::string_view state, LibraryIndex& was, bool& restored) {
    // The folder is listed meanwhile: both take about as long.
    Listing listing;
    runSideBySide({[&] { listing = list(); }, [&] { restored = restoreState(state); }});
    return apply(std::move(listing), &was);
}

bool LibraryFolder::refreshInto(LibraryIndex* was) { return apply(list(), was); }

bool LibraryFolder::apply(Listing listing, LibraryIndex* was) {
    canonical_ = std::move(listing.canonical);
    const unsigned now = ++refreshes_;
    std::vector<Pending> pending;
    lastChanged_.clear();
    for (Listed& file : listing.files) {
        auto [slot, fresh] = cache_.try_emplace(std::move(file.relative));
        Cached& cached = slot->second;
        cached.seen = now;
        if (!fresh && cached.stamp == file.stamp) continue;
        lastChanged_.push_back(slot->first);
        cached.stamp = std::move(file.stamp);
        if (!cached.stamp.problem.empty())
            cached.entry = unreadableCypher(slot->first, cached.stamp.problem);
        else
            pending.push_back({slot->first, std::move(file.absolute), &cached.entry});
    }
    // The map's elements stay in place as it grows, so the pointers hold.
    readall(pending);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.seen == now) {
            ++it;
            continue;
        }
        lastChanged_.push_back(it->first);
        it = cache_.erase(it);
    }

    const bool changed = !lastChanged_.empty();
    if (changed) {
        std::vector<LibraryEntry> entries;
        entries.reserve(cache_.size());
        for (const auto& [relative, cached] : cache_) entries.push_back(cached.entry);
        if (was) *was = std::move(index_);
        index_ = LibraryIndex(std::move(entries));
    } else if (was) {
        *was = index_;
    }
    return changed;
}

namespace {

// The state's first line; a state of any other form is not taken, so a
// change of what an entry holds means reading every file once more.
constexpr std::string_view kStateFormat = "zindle-library-state 4\n";

}  // namespace

std::string LibraryFolder::saveState() const {
    // Every field of LibraryEntry: a field added there goes here and into
    // restoreState too, with a new kStateFormat.
    static_assert(sizeof(LibraryEntry) == 10 * sizeof(std::string) + 2 * sizeof(std::vector<std::string>) +
                      sizeof(std::vector<KnotTitle>),
                  "LibraryEntry changed: save its new fields");
    std::string out(kStateFormat);
    putField(out, canonicalPath(root_));
    putNumber(out, std::int64_t(cache_.size()));
    // In order of path, so that an unchanged folder saves the same bytes.
    std::vector<const std::pair<const std::string, Cached>*> items;
    items.reserve(cache_.size());
    for (const auto& item : cache_) items.push_back(&item);
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* item : items) {
        const std::string& relative = item->first;
        const Cached& cached = item->second;
        const Stamp& s = cached.stamp;
        const LibraryEntry& e = cached.entry;
        putField(out, relative);
        for (std::int64_t n : {s.size, s.modified, s.changed, std::int64_t(s.inode)}) putNumber(out, n);
        for (const std::string* f : {&s.problem, &e.path, &e.name, &e.references, &e.signature, &e.canonical,
                                     &e.oversIndex, &e.warning, &e.error, &e.sameKnot, &e.knotImage})
            putField(out, *f);
        putNumber(out, std::int64_t(e.knotNames.size()));
        for (const std::string& name : e.knotNames) putField(out, name);
        putNumber(out, std::int64_t(e.knotTitles.size()));
        for (const KnotTitle& t : e.knotTitles)
            for (const std::string* f : {&t.classical, &t.commonName, &t.chirality}) putField(out, *f);
        putNumber(out, std::int64_t(e.tyingRuns.size()));
        for (const std::string& line : e.tyingRuns) putField(out, line);
    }
    return out;
}

bool LibraryFolder::restoreState(std::string_view state) {
    auto cache = readState(state, canonicalPath(root_));
    if (!cache) return false;
    cache_ = std::move(*cache);
    std::vector<LibraryEntry> entries;
    entries.reserve(cache_.size());
    for (const auto& [relative, cached] : cache_) entries.push_back(cached.entry);
    index_ = LibraryIndex(std::move(entries));
    return true;
}

std::optional<LibraryIndex> LibraryFolder::indexOfState(std::string_view state) {
    auto cache = readState(state, {});
    if (!cache) return std::nullopt;
    std::vector<LibraryEntry> entries;
    entries.reserve(cache->size());
    for (auto& [relative, cached] : *cache) entries.push_back(std::move(cached.entry));
    return LibraryIndex(std::move(entries));
}

// An empty `root` takes the state of any folder.
std::optional<LibraryFolder::Cache> LibraryFolder::readState(std::string_view state, std::string_view root) {
    if (!state.starts_with(kStateFormat)) return std::nullopt;
    FieldReader in{state.substr(kStateFormat.size())};
    const std::string_view saved = in.view();
    if (!in.ok || (!root.empty() && saved != root)) return std::nullopt;
    const std::int64_t count = in.number();
    if (!in.ok || count < 0) return std::nullopt;
    Cache cache;
    cache.reserve(std::size_t(std::min<std::int64_t>(count, std::int64_t(in.rest.size()))));
    for (std::int64_t i = 0; i < count && in.ok; ++i) {
        std::string relative = in.text();
        Cached cached;
        Stamp& s = cached.stamp;
        LibraryEntry& e = cached.entry;
        s.size = in.number();
        s.modified = in.number();
        s.changed = in.number();
        s.inode = std::uint64_t(in.number());
        for (std::string* f : {&s.problem, &e.path, &e.name, &e.references, &e.signature, &e.canonical, &e.oversIndex,
                               &e.warning, &e.error, &e.sameKnot, &e.knotImage})
            *f = in.text();
        const std::int64_t names = in.number();
        if (!in.ok || names < 0 || names > 3) return std::nullopt;
        for (std::int64_t n = 0; n < names && in.ok; ++n) e.knotNames.push_back(in.text());
        const std::int64_t titles = in.number();
        if (!in.ok || titles < 0 || titles > 3) return std::nullopt;
        for (std::int64_t n = 0; n < titles && in.ok; ++n) {
            KnotTitle& t = e.knotTitles.emplace_back();
            for (std::string* f : {&t.classical, &t.commonName, &t.chirality}) *f = in.text();
        }
        const std::int64_t tying = in.number();
        if (!in.ok || tying < 0 || tying > 3) return std::nullopt;
        for (std::int64_t n = 0; n < tying && in.ok; ++n) e.tyingRuns.push_back(in.text());
        cache.emplace(std::move(relative), std::move(cached));
    }
    if (!in.ok || !in.rest.empty()) return std::nullopt;
    return cache;
}

QString LibraryFolder::resolve(std::string_view relative) const {
    if (!index_.find(relative)) return {};
    const fs::path file = root_ / fs::path(std::string(relative));
    // The path checked is the path read: a link swapped in afterwards
    // cannot lead outside.
    const std::string canonical = canonicalPath(file);
    if (!inside(canonical, canonical_)) return {};
    return QFile::decodeName(canonical.c_str());
}

QString knotFileStem(const QString& name) {
    QString stem;
    for (QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        stem += bad ? QLatin1Char('_') : c;
    }
    stem = stem.trimmed();
    while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
    stem = stem.left(100).trimmed();
    while (stem.endsWith(QLatin1Char('.'))) stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("Untitled knot") : stem;
}

std::optional<std::string> LibraryFolder::addCypher(std::string_view bytes, QString& error) {
    return addCypher(bytes, toQString(readCypherLines(bytes).name()), error);
}

std::optional<std::string> LibraryFolder::addCypher(std::string_view bytes, const QString& named, QString& error) {
    if (!create(error)) return std::nullopt;
    // New files are made through QFile, which takes the folder as text.
    if (fileSystemPath(path_) != root_) {
        error = QStringLiteral("Cannot add to the library folder %1: its name is not UTF-8.").arg(path_);
        return std::nullopt;
    }
    const QDir dir(path_);
    const QString stem = knotFileStem(named);
    for (int n = 1; n <= 10000; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".cyp") : QStringLiteral("%1 (%2).cyp").arg(stem).arg(n);
        QFile file(dir.filePath(name));
        // NewOnly fails when the name is taken, even if another program
        // takes it in the meantime.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo(file.fileName()).exists() || QFileInfo(file.fileName()).isSymLink()) continue;
            error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
            return std::nullopt;
        }
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(bytes.data(), size) != size || !file.flush()) {
            error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
            file.close();
            file.remove();
            return std::nullopt;
        }
        file.close();
        return QFile::encodeName(name).toStdString();
    }
    error = QStringLiteral("Cannot find a free file name for %1 in %2.").arg(stem, path_);
    return std::nullopt;
}

}  // namespace zindle
