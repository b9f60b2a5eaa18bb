#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// One cypher file of the library folder, read as Open reads it.
// Knot texts (name, references, signatures, overs index) are the file's
// single-byte texts; path is the file system's bytes, relative to the
// folder; warning and error are UTF-8.
struct LibraryEntry {
    std::string path;  // relative to the folder, '/' between folders
    std::string name;
    std::string references;
    std::string signature;
    std::string canonical;  // the library page the file belongs to
    std::string oversIndex;
    std::string warning;  // the header warning or spar report; the file is still indexed
    std::string error;    // why the file could not be read; then nothing else is set
    // The knot each cord with tiles ties ("3a_1"; empty where none is
    // named), and what makes two files the same knot: those names and, for
    // several cords, their linking numbers. Empty when nothing named it.
    std::vector<std::string> knotNames;
    std::string sameKnot;
    // How to tie each named cord from its working end: "Cord 1: O1 U1 /
    // U1 O1", a pass between the slashes. Empty when nothing named it.
    std::vector<std::string> tyingRuns;

    bool readable() const { return error.empty(); }
};

// Reads a cypher file's bytes with the editor's Open (spar controls at
// 12 and 0 beforehand): the cords rebuilt from the notations, the
// signature computed from the cells.
// `namer`, when given, names the knots of the cells (the naming layer lies
// above this one).
struct KnotNaming {
    std::vector<std::string> names;
    std::string sameKnot;
    std::vector<std::string> tying;
};
using KnotNamer = KnotNaming (*)(const CellArray& cells);
LibraryEntry indexCypher(std::string path, std::string_view bytes, KnotNamer namer = nullptr);

// A file that could not be read at all.
LibraryEntry unreadableCypher(std::string path, std::string error);

// The files of a library by canonical signature. Readable files are kept
// in order of canonical signature, then path; unreadable ones by path.
class LibraryIndex {
public:
    LibraryIndex() = default;
    explicit LibraryIndex(std::vector<LibraryEntry> entries);

    std::span<const LibraryEntry> entries() const { return readable_; }
    std::span<const LibraryEntry> unreadable() const { return unreadable_; }

    // Every readable file whose canonical signature is `canonical`.
    std::span<const LibraryEntry> lookup(std::string_view canonical) const;
    // Other readable files of the same knot, drawn with another signature.
    std::vector<const LibraryEntry*> sameKnotElsewhere(const LibraryEntry& entry) const;
    // The readable file at `path`, or null.
    const LibraryEntry* find(std::string_view path) const;

private:
    std::vector<LibraryEntry> readable_;
    std::vector<LibraryEntry> unreadable_;
    std::vector<std::size_t> byPath_;  // indices into readable_, in order of path
};

}  // namespace zindle
