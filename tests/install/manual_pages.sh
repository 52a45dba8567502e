#!/usr/bin/env bash
# The manual pages name exactly the options each program's --help lists; the window's program
# answers its command line on a terminal without a display: help and version, and a refusal of
# what it does not take, before any window would open.
#   manual_pages.sh BATTLECALC BATTLECALC_CLI DOC_FOLDER
set -euo pipefail
window=$1 cli=$2 doc=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The long options a text names, one a line: "--name" from --help, "\-\-name" from a manual page.
options() { sed 's/\\-/-/g' | grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }

for program in "$window" "$cli"; do
  name=$(basename "$program")
  page=$(zcat "$doc/$name.1.gz")
  helped=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | options)
  paged=$(options <<<"$page")
  [ -n "$helped" ] || fail "$name --help names no option"
  [ "$helped" = "$paged" ] || fail "$name: --help and the manual page differ:
$(diff <(echo "$helped") <(echo "$paged") || true)"
done

# Without any display: each case's exit status, and a line its standard error (or output) starts
# with.
run() {  # run STATUS TEXT ARGUMENTS...
  local status=$1 text=$2 code=0; shift 2
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$window" "$@" 2>"$tmp") || code=$?
  [ "$code" = "$status" ] || fail "battlecalc $*: exit $code, not $status; $(cat "$tmp")"
  (printf '%s\n' "$out"; cat "$tmp") | cut -c1-${#text} | grep -qxF -- "$text" ||
    fail "battlecalc $*: no line '$text' in: $out $(cat "$tmp")"
  if [ "$status" != 0 ] && [ -n "$out" ]; then fail "battlecalc $*: printed '$out'"; fi
}
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
run 1 "battlecalc: unknown option '--bogus'" --bogus -x foo
run 1 "battlecalc: unknown option '-x'" -x foo
run 1 "battlecalc: unexpected argument 'foo'" foo
run 1 "Try 'battlecalc --help'." --fast
run 0 "Usage: battlecalc [options]" --help
run 0 "  --platform <name>             The window system plugin" --help-all
run 0 "battlecalc $(sed -n 's/^battlecalc-cli //p' <("$cli" --version))" --version
exit "$failed"
