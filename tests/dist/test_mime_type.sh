#!/usr/bin/env bash
# The desktop's view of the MIME type: a file is a cypher by its name alone,
# "*.cyp" in lower case, as the editor's start-up open accepts it; never by
# its content. Usage: test_mime_type.sh MIME.xml SAMPLE.cyp
set -euo pipefail
mime_xml=$1 sample=$2

for tool in update-mime-database xdg-mime gio; do
  command -v "$tool" >/dev/null || { echo "$tool not found: scripts/install-deps.sh installs it" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime/packages" "$work/home" "$work/files"
# The system's own types too, so that a refused file falls to what a
# desktop would call it rather than to nothing.
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" 2>/dev/null

# xdg-mime asks GIO on GNOME; its generic fallback, File::MimeInfo, ignores
# case-sensitive globs and would call KNOT.CYP a cypher.
query() {
  XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$work/share" XDG_DATA_HOME="$work/home" \
    xdg-mime query filetype "$1"
}

cypher=application/x-zindle-cypher
failures=0
#      file name            a cypher?
while read -r name expected; do
  name=${name//_/ }
  cp "$sample" "$work/files/$name"
  got=$(query "$work/files/$name")
  if [[ $expected == yes && $got != "$cypher" ]] || [[ $expected == no && $got == "$cypher" ]]; then
    echo "FAIL: '$name' is $got; a cypher expected: $expected" >&2
    failures=$((failures + 1))
  else
    echo "ok: '$name' is $got"
  fi
done <<'CASES'
knot.cyp              yes
Figure_of_eight.cyp   yes
.hidden.cyp           yes
KNOT.CYP              no
knot.Cyp              no
knot                  no
knotcyp               no
knot.cyp.txt          no
knot.cyp~             no
CASES
exit $((failures > 0))
