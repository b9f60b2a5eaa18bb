#!/usr/bin/env bash
# Every command, operation and option that zindle-cli's usage names is in
# its manual page, and both pages give what a reader looks for there.
# Usage: test_manpages.sh ZINDLE_CLI MAN_FOLDER ZINDLE
set -euo pipefail
cli=$1 man=$2 editor=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The roff source without its escaped hyphens, as the page reads.
text() { sed 's/\\-/-/g' "$man/$1"; }

usage=$("$cli" --help)
words=$(grep -oE '(^|[][ ,|])(--?[a-z][a-z-]*|[a-z]+(-[a-z]+)+)' <<<"$usage" | tr -d '[]|, ' | sort -u)
commands=$(grep -oE 'zindle-cli [a-z]+' <<<"$usage" | awk '{print $2}' | sort -u)
[[ -n $commands ]] || fail "no commands found in the usage: $usage"
page=$(text zindle-cli.1)
for word in $words $commands; do
  grep -qF -- "$word" <<<"$page" || fail "zindle-cli.1 does not mention '$word'"
done
for section in NAME SYNOPSIS DESCRIPTION COMMANDS 'EXIT STATUS' ENVIRONMENT 'SEE ALSO'; do
  grep -qx "\.SH \"\?$section\"\?" <<<"$page" || fail "zindle-cli.1 has no $section section"
done
for status in 0 1 2; do
  grep -A1 -x '\.TP' <<<"$page" | grep -qx "\.B $status" || fail "zindle-cli.1 does not give exit status $status"
done

page=$(text zindle.1)
# zindle --help needs no display.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$editor" --help)
for word in $(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$usage" | tr -d ', ' | sort -u); do
  grep -qF -- "$word" <<<"$page" || fail "zindle.1 does not mention '$word'"
done
grep -qx '\.SH OPTIONS' <<<"$page" || fail "zindle.1 has no OPTIONS section"
for word in FILE.cyp ZINDLE_LIBRARY_BASE ZINDLE_LIBRARY_DIR ZINDLE_BROWSER_MODULE zindle-browser.so zindle-naming.so \
  zindle-print.so; do
  grep -qF -- "$word" <<<"$page" || fail "zindle.1 does not mention '$word'"
done
! grep -q '@[A-Z_]*@' <<<"$page" || fail "zindle.1 has an unreplaced @VARIABLE@"

[[ $failures -eq 0 ]] && echo "ok: $(wc -w <<<"$words $commands") words of the usage are in zindle-cli.1"
exit $((failures > 0))
