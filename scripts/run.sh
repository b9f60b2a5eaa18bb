#!/usr/bin/env bash
# Builds Zindle and starts the editor; arguments go to the editor (a
# cypher file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target zindle
exec build/src/shell/zindle "$@"
