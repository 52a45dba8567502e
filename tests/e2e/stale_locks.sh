#!/usr/bin/env bash
# Whatever a crash, another machine or a stray program left as the settings folder's lock, the
# calculator starts, shows its window, and saves at the end: nothing in the lock's place blocks
# or hangs the start. Offscreen; each case ends the program with SIGTERM as a desktop's logout does.
# Then starts at the same moment on one folder: exactly one window, whatever was left there.
#   stale_locks.sh PROGRAM PICTURES
set -euo pipefail
exe=$1 img=$2
root=$(mktemp -d) && chmod 755 "$root"
app= apps=()
trap '[ -n "$app" ] && kill -9 "$app" 2>/dev/null; [ ${#apps[@]} -gt 0 ] && kill -9 "${apps[@]}" 2>/dev/null; rm -rf "$root"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0 failed=0
as=()  # what the calculator is run through: nothing, or a switch to a plain user

folder() {  # folder DIR: a settings folder beside a copy of the program, its setup without troops
  mkdir "$1" && cp "$exe" "$1/battlecalc" && ln -s "$img" "$1/img"
  printf '[Parameters]\nmoat=10\nbasewall=120\n' >"$1/options.ini"
}

check() {  # check NAME COMMAND...: the command leaves the lock in a fresh folder
  local name=$1 dir=$root/$1 code=0; shift
  folder "$dir"
  (cd "$dir" && "$@")
  if [ ${#as[@]} -gt 0 ]; then  # the folder becomes the player's; what the command left stays as it is
    rm "$dir/img" && cp -r "$img" "$dir/img"  # the build's own folder may be closed to the player
    chown -R "$player" "$dir/img" && chown "$player" "$dir" "$dir/battlecalc" "$dir/options.ini"
  fi
  (cd "$dir" && exec "${as[@]}" ./battlecalc >"$dir/output.log" 2>&1) &
  app=$!
  sleep 2
  kill -TERM "$app" 2>/dev/null || true
  timeout 10 tail --pid="$app" -f /dev/null || { kill -9 "$app"; code=124; }
  wait "$app" || code=$?
  app=
  # The save at the end, of the setup the start read.
  if [ "$code" -eq 0 ] && grep -qx "Troops=320" "$dir/options.ini" && grep -qx "basewall=120" "$dir/options.ini"; then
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
check hard_link ln options.ini battlecalc.lock
# A plain user's folder where root's lock names a live process of root's that is no calculator (as
# after the calculator once ran there as root and its process number was taken again): no lock of
# the player's. Needs root to be that user for a while.
if [ "$(id -u)" -eq 0 ]; then
  player=nobody:$(id -gn nobody)
  mkdir -m 700 "$root/player-runtime" && chown "$player" "$root/player-runtime"
  as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups env XDG_RUNTIME_DIR="$root/player-runtime")
  check root_lock_of_a_live_process sh -c "printf '%s\nbattlecalc\n%s\n' $$ \"\$(uname -n)\" >battlecalc.lock"
  as=()
else
  echo "skipped: root_lock_of_a_live_process (needs root to run the calculator as a plain user)"
fi

# The processes among the given ones that have a window: each listens, once its window is up, for
# later starts on its folder that ask it to come forward.
windows() {
  local sockets pid
  sockets=$(awk '$4 == "00010000" && $8 ~ /^@battlecalc-/ { print "socket:[" $7 "]" }' /proc/net/unix)
  for pid in "$@"; do
    [ -n "$sockets" ] && find "/proc/$pid/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | grep -qxF "$sockets" &&
      echo "$pid"
  done
  return 0
}

together() {  # together NAME STARTS COMMAND...: STARTS starts at once after the command
  local name=$1 starts=$2 dir=$root/$1 i shown=0 waited=0 code=0; shift 2
  folder "$dir"
  (cd "$dir" && "$@")
  for ((i = 0; i < starts; i++)); do
    (cd "$dir" && exec ./battlecalc >"$dir/output.$i.log" 2>&1) &
    apps+=($!)
  done
  # The window of a loaded machine may be slow to come: wait for one, then a while for any other.
  until [ "$shown" -gt 0 ] && [ "$waited" -ge 30 ] || [ "$waited" -ge 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$shown" -gt 0 ] || { [ -n "$(windows "${apps[@]}")" ] && shown=1 && waited=0; }
  done
  shown=$(windows "${apps[@]}" | wc -l)
  kill -TERM "${apps[@]}" 2>/dev/null || true
  for i in "${apps[@]}"; do
    timeout 10 tail --pid="$i" -f /dev/null || { kill -9 "$i"; code=124; }
    wait "$i" || code=$?
  done
  apps=()
  if [ "$code" -eq 0 ] && [ "$shown" -eq 1 ] && grep -qx "Troops=320" "$dir/options.ini" &&
    grep -qx "basewall=120" "$dir/options.ini"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $name: $shown windows, exit $code, $(tr '\n' ' ' <"$dir/options.ini")"
    cat "$dir"/output.*.log
  fi
}

# A calculator that was killed: its lock stays behind with its process number.
killed() {
  ./battlecalc >/dev/null 2>&1 &
  local pid=$! waited=0
  until [ -n "$(windows "$pid")" ] || [ "$waited" -ge 300 ]; do sleep 0.1; waited=$((waited + 1)); done
  kill -9 "$pid" && wait "$pid" 2>/dev/null || true
  [ -e battlecalc.lock ]
}

together folder_with_contents_twice 2 sh -c "mkdir battlecalc.lock && touch battlecalc.lock/x"
together dead_calculator_three 3 killed
together garbage_three 3 sh -c "printf 'x\0\377\n\n' >battlecalc.lock"
together nothing_eight 8 true
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
