#!/usr/bin/env bash
# The Debian package built from this build tree: what it installs and what
# its control file declares. Usage: test_debian_package.sh DEB_FOLDER LIBDIR
set -euo pipefail
deb=$(echo "$1"/zindle_*.deb)
libdir=$2
[[ -f $deb ]] || { echo "no package in $1" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

files=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}')
for path in \
  /usr/bin/zindle \
  /usr/bin/zindle-cli \
  "/usr/$libdir/zindle/zindle-browser.so" \
  "/usr/$libdir/zindle/zindle-naming.so" \
  "/usr/$libdir/zindle/zindle-print.so" \
  /usr/share/applications/org.zindle.Zindle.desktop \
  /usr/share/icons/hicolor/scalable/apps/org.zindle.Zindle.svg \
  /usr/share/mime/packages/org.zindle.Zindle.xml \
  /usr/share/man/man1/zindle.1.gz \
  /usr/share/man/man1/zindle-cli.1.gz \
  /usr/share/zindle/templates/overhand-knot.cyp \
  /usr/share/zindle/templates/turks-head-3x4.cyp \
  /usr/share/zindle/knot-census.idx \
  /usr/share/zindle/manual.md \
  /usr/share/doc/zindle/copyright \
  /usr/share/doc/zindle/changelog.gz; do
  grep -qxF "$path" <<<"$files" || fail "$path is not in the package"
done
outside=$(grep -v -e '^/usr/' -e '^/$' <<<"$files" || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"
! grep -q '^/usr/local/' <<<"$files" || fail "files under /usr/local"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zindle ]] || fail "Package is '$(field Package)'"
[[ $(field Version) =~ ^4\.2\.[0-9]+$ ]] || fail "Version is '$(field Version)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == graphics ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[[ $(field Homepage) =~ ^https?:// ]] || fail "Homepage is '$(field Homepage)'"
[[ $(field Description | wc -l) -gt 2 ]] || fail "Description has no long text"
depends=$(field Depends)
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 regina-normal; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# Each relation once, and a package bounded by versions not also named bare.
duplicates=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//' | sort | uniq -d)
[[ -z $duplicates ]] || fail "Depends lists twice: $duplicates"
for package in $(tr ',' '\n' <<<"$depends" | grep -F '(' | awk '{print $1}' | sort -u); do
  ! tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -qxF "$package" || fail "Depends names $package bare and with versions: $depends"
done

# dpkg-deb -I shows the control archive: no maintainer scripts are needed,
# since dpkg's triggers refresh the MIME, desktop and icon caches.
scripts=$(dpkg-deb -I "$deb" | grep -oE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(preinst|postinst|prerm|postrm)' || true)
[[ -z $scripts ]] || fail "maintainer scripts: $scripts"

[[ $failures -eq 0 ]] && echo "ok: $deb"
exit $((failures > 0))
