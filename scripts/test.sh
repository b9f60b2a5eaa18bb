#!/usr/bin/env bash
# Builds everything and runs every test: the full build with the windows,
# then everything but the benchmarks again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, the window tests included
# (offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer options, suppressions included, are set per test by CMake.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZINDLE_SANITIZE=ON -DZINDLE_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

