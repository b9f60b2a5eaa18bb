#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/CellArray.h"

namespace zindle {

// What a cord's knot is called, beyond its census name: UTF-8, each empty
// where it has none.
struct KnotTitle {
    std::string classical;   // "4_1"; a sum's by its parts, "3_1 # 3_1*"
    std::string commonName;  // "figure-eight", "reef knot (square knot)"
    std::string chirality;   // "amphichiral", "mirror image", "right-handed"...
    friend bool operator==(const KnotTitle&, const KnotTitle&) = default;
};

// The name a reader knows a knot by: "figure-eight (4_1)", the census name
// where no classical name is known, the common name and the census name
// apart where they differ; empty when `census` is.
std::string knotTitle(std::string_view census, const KnotTitle& title);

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
    // named) and its other names, one for each; and what makes two files the
    // same knot or mirror images: those names, whichever image was drawn,
    // and, for several cords, their linking numbers. Empty when nothing named it.
    std::vector<std::string> knotNames;
    std::vector<KnotTitle> knotTitles;
    std::string sameKnot;
    // Which image each cord is, a character a cord: '+' and '-' the two
    // images of a chiral knot, '=' one that is its own mirror image, '?'
    // where it cannot be told.
    std::string knotImage;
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
    std::vector<KnotTitle> titles;
    std::string image;
};
using KnotNamer = KnotNaming (*)(const CellArray& cells);
LibraryEntry indexCypher(std::string path, std::string_view bytes, KnotNamer namer = nullptr);

// How two files' knots are related, by their names and images.
enum class KnotRelation {
    Other,         // not known to be the same knot, nor mirror images
    Same,
    Mirror,        // each chiral cord the other image
    SameOrMirror,  // the same knot, but which image could not be told
};
KnotRelation knotRelation(const LibraryEntry& a, const LibraryEntry& b);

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
    // Other readable files of the same knot, drawn with another signature:
    // the same image, or one of the two where neither can be told. A
    // mirror image is not the same knot. At most `most` of them, the first
    // in the order of entries().
    std::vector<const LibraryEntry*> sameKnotElsewhere(const LibraryEntry& entry, std::size_t most = SIZE_MAX) const;
    // The readable files of its mirror image, under any signature.
    std::vector<const LibraryEntry*> mirrorImages(const LibraryEntry& entry, std::size_t most = SIZE_MAX) const;
    // Every readable file whose knot is `sameKnot` (as LibraryEntry names
    // it), either image, as indices into entries() in their order.
    std::span<const std::size_t> knotFiles(std::string_view sameKnot) const;
    // Every named file, knot by knot, each knot's as knotFiles gives them.
    std::span<const std::size_t> filesByKnot() const { return byKnot_; }
    // The readable file at `path`, or null.
    const LibraryEntry* find(std::string_view path) const;

private:
    std::vector<LibraryEntry> readable_;
    std::vector<LibraryEntry> unreadable_;
    std::vector<std::size_t> byPath_;  // indices into readable_, in order of path
    // The named ones by knot, then in readable_'s order: a knot drawn in
    // thousands of files is found without looking through the others.
    std::vector<std::size_t> byKnot_;
};

}  // namespace zindle
