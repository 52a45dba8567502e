#!/usr/bin/env bash
# The command line's chart on a full disk: a small tmpfs, filled up. The old chart stays whole,
# no new empty or cut file appears, and the exit code says it failed. Skipped (code 77) where no
# tmpfs can be mounted (not root, or no permission in this container).
#   full_disk.sh BATTLECALC_CLI WORKED_EXAMPLE
set -euo pipefail
cli=$1 example=$2
disk=$(mktemp -d)
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$disk"' EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: cannot mount a small tmpfs here"
  exit 77
fi
cp "$example" "$disk/options.ini"
"$cli" --dir "$disk" --plot "$disk/chart.svg" >/dev/null
before=$(sha256sum <"$disk/chart.svg")
head -c 1000000 /dev/zero >"$disk/filler" 2>/dev/null || true  # until the disk is full
failed=0
check() { echo "FAIL: $*"; failed=$((failed + 1)); }
code=0; "$cli" --dir "$disk" --plot "$disk/chart.svg" >/dev/null 2>&1 || code=$?
[ "$code" -eq 1 ] || check "exit $code writing over the chart on a full disk"
[ "$(sha256sum <"$disk/chart.svg")" = "$before" ] || check "the old chart was changed"
code=0; "$cli" --dir "$disk" --plot "$disk/new.svg" >/dev/null 2>&1 || code=$?
[ "$code" -eq 1 ] || check "exit $code writing a new chart on a full disk"
[ ! -e "$disk/new.svg" ] || check "a new chart of $(stat -c %s "$disk/new.svg") bytes was left"
leftovers=$(ls -A "$disk" | grep -vx -e options.ini -e chart.svg -e filler || true)
[ -z "$leftovers" ] || check "files left behind: $leftovers"
echo "$((5 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
