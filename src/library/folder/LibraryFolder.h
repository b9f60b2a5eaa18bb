#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/index/LibraryIndex.h"

namespace zindle {

// A folder of cypher files, sub-folders included, and its index. Files are
// read again only when their size or time changed, so bringing the index
// up to date after a few edits costs little more than listing the folder.
class LibraryFolder {
public:
    explicit LibraryFolder(QString path);
    // The folder named by the file system's bytes, which a QString cannot
    // carry when they are not UTF-8.
    explicit LibraryFolder(std::filesystem::path root);

    // The folder for messages and links.
    const QString& path() const { return path_; }
    const std::filesystem::path& root() const { return root_; }
    const LibraryIndex& index() const { return index_; }
    // The index handed over, so that the rest of the folder can be freed
    // apart from it: the folder is then only to be destroyed.
    LibraryIndex takeIndex() && { return std::move(index_); }

    // Makes the folder if it is not there yet.
    bool create(QString& error) const;

    // Reads new and changed files and forgets removed ones. A missing
    // folder gives an empty index. Returns whether the index changed.
    bool refresh();
    // The same, handing over the index as it was to `was` rather than
    // leaving it to be copied beforehand.
    bool refresh(LibraryIndex& was);
    // restoreState(state) and then refresh(was), the folder listed while
    // the state is read.
    bool restoreAndRefresh(std::string_view state, LibraryIndex& was, bool& restored);

    // The file of the index at `relative` (as the index has it),
    // checked once more to lie inside the folder; empty when it is not a
    // readable file of the index.
    QString resolve(std::string_view relative) const;

    // Saves a cypher file's bytes as a new file in the folder, named after
    // the knot (line 2), with " (2)", " (3)"... when the name is taken: an
    // existing file is never replaced. Returns the path relative to the
    // folder (UTF-8), or nothing with `error` saying why.
    std::optional<std::string> addCypher(std::string_view bytes, QString& error);
    // The same, named `named` made fit as knotFileStem makes it.
    std::optional<std::string> addCypher(std::string_view bytes, const QString& named, QString& error);

    // The paths (as the index has them) whose entry the last refresh may
    // have changed: files new, changed, removed or turned unreadable.
    const std::vector<std::string>& lastChanged() const { return lastChanged_; }

    // What the folder knows of its files, as bytes, so that another process
    // can start from it and read only what changed since (a published site
    // keeps it). restoreState takes only a state saved by this format for
    // this folder, and returns whether it took it.
    std::string saveState() const;
    bool restoreState(std::string_view state);
    // The index a state holds, whatever folder saved it; nothing when the
    // state cannot be read.
    static std::optional<LibraryIndex> indexOfState(std::string_view state);

private:
    // What the file system says of a file; a change of any part means
    // the file is read again.
    struct Stamp {
        std::int64_t size = -1;
        std::int64_t modified = 0;  // nanoseconds
        std::int64_t changed = 0;   // status change, nanoseconds
        std::uint64_t inode = 0;
        std::string problem;  // found before reading: a link gone wrong, not a file
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Cached {
        Stamp stamp;
        LibraryEntry entry;
        unsigned seen = 0;  // the refresh that last found the file
    };

    std::filesystem::path root_;
    QString path_;
    std::string canonical_;  // the folder with links resolved, for the inside test
    std::unordered_map<std::string, Cached> cache_;  // by path relative to the folder
    unsigned refreshes_ = 0;
    LibraryIndex index_;
    std::vector<std::string> lastChanged_;

    // What a look at the folder found, before the cache is consulted.
    struct Listed {
        std::string relative;
        std::filesystem::path absolute;
        Stamp stamp;
    };
    struct Listing {
        std::string canonical;
        std::vector<Listed> files;
    };
    using Cache = std::unordered_map<std::string, Cached>;
    static std::optional<Cache> readState(std::string_view state, std::string_view root);
    Listing list() const;
    bool apply(Listing listing, LibraryIndex* was);
    bool refreshInto(LibraryIndex* was);
};

// A file name for a knot: characters that file systems or shells trip on
// become "_", no leading dot, at most 100 characters, "Untitled knot" for none.
QString knotFileStem(const QString& name);

}  // namespace zindle
