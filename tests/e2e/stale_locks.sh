#!/usr/bin/env bash
# Whatever a crash, another machine or a stray program left as the settings folder's lock, the
# calculator starts, shows its window, and saves at the end: nothing in the lock's place blocks
# or hangs the start. Offscreen; each case ends the program with SIGTERM as a desktop's logout does.
#   stale_locks.sh PROGRAM PICTURES
set -euo pipefail
exe=$1 img=$2
root=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill -9 "$app" 2>/dev/null; rm -rf "$root"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0 failed=0

check() {  # check NAME COMMAND...: the command leaves the lock in a fresh folder
  local name=$1 dir=$root/$1 code=0; shift
  mkdir "$dir" && cp "$exe" "$dir/battlecalc" && ln -s "$img" "$dir/img"
  printf '[Parameters]\nmoat=10\n' >"$dir/options.ini"
  (cd "$dir" && "$@")
  (cd "$dir" && exec ./battlecalc >"$dir/output.log" 2>&1) &
  app=$!
  sleep 2
  kill -TERM "$app" 2>/dev/null || true
  timeout 10 tail --pid="$app" -f /dev/null || { kill -9 "$app"; code=124; }
  wait "$app" || code=$?
  app=
  if [ "$code" -eq 0 ] && grep -qx "Troops=320" "$dir/options.ini"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name: exit $code, $(tr '\n' ' ' <"$dir/options.ini")"
    cat "$dir/output.log"
  fi
}

check empty touch battlecalc.lock
check garbage sh -c "printf 'x\0\377\n\n' >battlecalc.lock"
check large sh -c "head -c 10000000 /dev/zero | tr '\0' 7 >battlecalc.lock"
# The test's own shell is alive, but on no machine of this name.
check other_machine sh -c "printf '%s\nbattlecalc\nanother-machine\n' $$ >battlecalc.lock"
check folder mkdir battlecalc.lock
check pipe mkfifo battlecalc.lock
check endless_link ln -s /dev/zero battlecalc.lock
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
