#!/usr/bin/env bash
# Builds the editor and zindle-cli and starts the editor; arguments go to
# the editor (a cypher file to open), as given from the folder it is
# started in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)" --target zindle zindle-cli
exec "$root/build/src/shell/zindle" "$@"
