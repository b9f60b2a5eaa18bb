#!/usr/bin/env bash
# Installs what Zindle needs to build and test, from Debian packages only.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config
  qt6-base-dev qt6-svg-dev qt6-webengine-dev libgl-dev
  zlib1g-dev
  regina-normal-dev regina-normal
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth fonts-dejavu-core poppler-utils
  dpkg-dev file lintian shared-mime-info xdg-utils libglib2.0-bin
  chromium
  # bench_site's yardstick: a static site generator making as many pages.
  hugo
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
# sudo would drop the variable from the environment.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
