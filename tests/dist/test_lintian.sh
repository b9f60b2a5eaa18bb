#!/usr/bin/env bash
# Debian's own checks of the package: no errors. Usage: test_lintian.sh DEB_FOLDER
set -euo pipefail
deb=$(echo "$1"/zindle_*.deb)
if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (Debian package lintian; scripts/install-deps.sh installs it)"
  exit 77
fi
lintian --fail-on error --info "$deb" 2>&1 | { grep -v '^running with root privileges' || true; }
