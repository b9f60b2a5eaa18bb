// Packs the census index's text, as make_census_index writes it, into the
// binary index the program maps into memory; an index packed already is
// checked and copied.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "identify/naming/CensusIndex.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pack_census_index INDEX.txt OUT.idx\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    zindle::CensusIndex index;
    std::string error;
    if (!index.parse(text, error)) {
        std::cerr << "pack_census_index: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    // Written beside and renamed over: a program with the old index mapped
    // keeps reading the old file, never a half-written one.
    const std::string temporary = std::string(argv[2]) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(index.bytes().data(), std::streamsize(index.bytes().size()));
        if (!out.flush()) {
            std::cerr << "cannot write " << temporary << "\n";
            return 1;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, argv[2], failed);
    if (failed) {
        std::cerr << "cannot write " << argv[2] << ": " << failed.message() << "\n";
        return 1;
    }
    return 0;
}
