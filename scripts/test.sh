#!/usr/bin/env bash
# Builds everything and runs every test: the full build with the windows;
# then the Qt-free core and the census index with CMake's default
# generator; then everything but the benchmarks and the package's checks
# again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, the window tests included (offscreen); then the libFuzzer
# targets, each fuzzing briefly from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Once with CMake's default generator (Unix Makefiles): Ninja makes an
# output's folder by itself and would hide a rule that forgets to.
cmake -S . -B build-make -DCMAKE_BUILD_TYPE=Release \
  -DZINDLE_GUI=OFF -DZINDLE_CLI=OFF -DZINDLE_TESTS=OFF -DZINDLE_BENCH=OFF
cmake --build build-make -j "$jobs"

# The sanitizer options, suppressions included, are set per test by CMake.
# The knot census index is the one build/ made: indexing it again would
# only cost time.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZINDLE_SANITIZE=ON -DZINDLE_BENCH=OFF \
  -DZINDLE_CENSUS_INDEX_FILE="$PWD/build/share/zindle/knot-census.idx"
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZINDLE_FUZZ=ON \
  -DZINDLE_GUI=OFF -DZINDLE_CLI=OFF -DZINDLE_TESTS=OFF -DZINDLE_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
