#!/usr/bin/env bash
# Starts on one settings folder at the same moment, whatever was left there, give exactly one
# window: each row starts 2, 3 or 8 takers of the window's lock at once (released together from a
# pipe), many times over, and counts those that took it. Then the leftovers of another user.
#   one_window.sh PROBE [ROUNDS]      (ROUNDS per row: default 10)
set -euo pipefail
probe=$1 rounds=${2:-10}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
failed=0

# A calculator's lock left by a process that was killed while holding it.
dead_lock() {
  coproc holder { exec "$probe" "$1/battlecalc.lock"; }
  read -r taken <&"${holder[0]}"
  kill -9 "$holder_PID"
  wait "$holder_PID" 2>/dev/null || true
  [ "$taken" = taken ] && [ -s "$1/battlecalc.lock" ]
}

leave() {  # leave KIND DIR
  case $1 in
    none) ;;
    dead) dead_lock "$2" ;;
    garbage) printf 'x\0\377\n\n' >"$2/battlecalc.lock" ;;
    folder) mkdir "$2/battlecalc.lock" && touch "$2/battlecalc.lock/x" ;;
  esac
}

# race STARTS DIR: prints how many of STARTS takers released together took the lock. All wait on
# one pipe for a line each, written at once; they hold what they took until the pipe on their
# standard input closes, so none can end before all have tried.
race() {
  local starts=$1 dir=$2 i
  mkfifo "$dir/go" "$dir/hold"
  exec 3<>"$dir/go" 4<>"$dir/hold"
  for ((i = 0; i < starts; i++)); do
    { exec 3>&- 4>&-; read -r _ <"$dir/go"; exec "$probe" "$dir/battlecalc.lock" <"$dir/hold" >"$dir/said.$i"; } &
  done
  sleep 0.1
  printf '%*s' "$starts" '' | tr ' ' '\n' >&3
  # Open until each has read its line: one slow to open the pipe would wait for a writer for ever.
  for ((i = 0; i < starts; i++)); do
    until [ -s "$dir/said.$i" ]; do sleep 0.01; done
  done
  exec 3>&-
  cat "$dir"/said.* | grep -c '^taken$' || true
  exec 4>&-
  wait
}

for leftover in none dead garbage folder; do
  for starts in 2 3 8; do
    counts=()
    for ((round = 0; round < rounds; round++)); do
      dir=$root/$leftover-$starts-$round
      mkdir "$dir"
      leave "$leftover" "$dir"
      counts[$(race "$starts" "$dir")]+=x
      rm -rf "$dir"
    done
    summary=
    for n in "${!counts[@]}"; do summary+=" ${#counts[$n]}x$n"; done
    if [ "${#counts[@]}" -eq 1 ] && [ -n "${counts[1]:-}" ]; then
      echo "ok: $starts starts, $leftover left: one window in each of $rounds rounds"
    else
      echo "FAIL: $starts starts, $leftover left: windows per round (rounds x windows):$summary"
      failed=1
    fi
  done
done
exit "$failed"
