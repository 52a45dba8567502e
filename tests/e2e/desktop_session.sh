#!/usr/bin/env bash
# The built calculator as a player meets it on a desktop with a window manager (run it through
# desktop.sh): real windows, real keys, the real message boxes. Each case prepares a folder with
# the program and its pictures, starts it there and checks what the player sees and what the
# settings file holds afterwards.
#   desktop_session.sh PROGRAM PICTURES SOURCE_ROOT BUILD_FOLDER WINDOW_PIXELS
set -euo pipefail
exe=$1 img=$2 source=$3 build=$4 pixels=$5
title="Battle calculator QT7"
root=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$root"' EXIT
export XDG_RUNTIME_DIR=$root/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; exit 1; }

folder() {  # folder NAME: a fresh folder with the program; options.ini from standard input
  local dir=$root/$1
  mkdir "$dir" && cp "$exe" "$dir/battlecalc" && ln -s "$img" "$dir/img"
  cat >"$dir/options.ini"
  echo "$dir"
}

start() {  # start DIR: runs the program there; its PID in $app
  (cd "$1" && exec ./battlecalc >>"$root/output.log" 2>&1) &
  app=$!
  pids+=("$app")
}

# Visible windows of the program: the calculator is wide, a message box is not.
windows() {  # windows wide|box
  local w width
  for w in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
    width=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    [ -n "$width" ] || continue
    if [ "$1" = wide ]; then [ "$width" -ge 700 ] && echo "$w"; else [ "$width" -lt 700 ] && echo "$w"; fi
  done
  return 0
}

wait_for() {  # wait_for wide|box: until one is up (10 s at most)
  for _ in $(seq 100); do
    [ -n "$(windows "$1")" ] && return 0
    sleep 0.1
  done
  fail "no $1 window came up"
}

# Dismisses every box as it comes, with the key a player would press, until none has come for
# two seconds; prints how many there were (a box that keeps coming back stops the count at 5).
dismiss_boxes() {
  local count=0 quiet=0
  while [ "$quiet" -lt 20 ] && [ "$count" -lt 5 ]; do
    if [ -n "$(windows box)" ]; then
      count=$((count + 1)); quiet=0
      xdotool key Return
      sleep 0.5
    else
      quiet=$((quiet + 1)); sleep 0.1
    fi
  done
  echo "$count"
}

ended() {  # ended PID: the program has exited (5 s at most) with code 0
  local code=0
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "the program did not end"
  wait "$1" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
}

close_window() {  # the window manager's close, as the title bar's close button does
  local w
  w=$(windows wide | head -n 1)
  [ -n "$w" ] || fail "no calculator window to close"
  xdotool windowactivate --sync "$w" key --clearmodifiers alt+F4
}

echo "case 1: a value the calculator refuses, then Enter: one box, and the window stays usable"
dir=$(folder refused <<'INI'
[Parameters]
Troops=320
INI
)
start "$dir"
wait_for wide
[ "$(dismiss_boxes)" -eq 0 ] || fail "a box at a clean start"
# The focus starts in the castle wall field.
xdotool key ctrl+a
xdotool type --delay 20 99999999999
xdotool key Return
wait_for box
[ "$(dismiss_boxes)" -eq 1 ] || fail "the refused value's box came back after it was closed"
xdotool type --delay 20 7
[ "$(dismiss_boxes)" -eq 0 ] || fail "typing brought a box"
close_window
ended "$app"
grep -qx "basewall=999999999997" "$dir/options.ini" || fail "the typed value was not saved: $(grep basewall "$dir/options.ini")"

echo "case 2: a start-up file with a bad garrison shows exactly one box"
dir=$(folder garrison <<'INI'
[Parameters]
Troops=12a
INI
)
start "$dir"
wait_for box
[ "$(dismiss_boxes)" -eq 1 ] || fail "not exactly one box for one bad garrison"
close_window
ended "$app"

echo "case 3: a second start on the same folder brings the open window forward and keeps its hands off the file"
dir=$(folder twice <<'INI'
[Parameters]
Troops=320
INI
)
start "$dir"
first=$app
wait_for wide
xdotool windowminimize --sync "$(windows wide | head -n 1)"
[ -z "$(windows wide)" ] || fail "the window could not be minimized"
before=$(md5sum <"$dir/options.ini")
start "$dir"
second=$app
wait_for box
wait_for wide
xdotool key Return
ended "$second"
[ "$(md5sum <"$dir/options.ini")" = "$before" ] || fail "the second start changed options.ini"
[ "$(windows wide | wc -l)" -eq 1 ] || fail "the second start opened a calculator window"
close_window
ended "$first"
grep -qx "Troops=320" "$dir/options.ini" || fail "the first window's setup was not saved"

echo "case 4: a termination signal while the start-up box is open closes it, and the window saves"
dir=$(folder signal <<'INI'
[Parameters]
Troops=12a
moat=110
[Def]
mdeftype=3
INI
)
start "$dir"
wait_for box
kill -TERM "$app"
ended "$app"
for line in Troops=12a moat=110 mdeftype=3; do
  grep -qx "$line" "$dir/options.ini" || fail "the save lost $line: $(cat "$dir/options.ini")"
done

# The calculator's window with its pictures drawn: wall slot 1 (at 220, 12, 60 by 52 in the
# window) shows many colours, not just the window's background.
pictures_drawn() {
  local colours
  colours=$("$pixels" "$(windows wide | head -n 1)" 220 12 60 52) || fail "could not read the window's pixels"
  [ "$colours" -ge 4 ] || fail "no picture drawn in wall slot 1 ($colours colours)"
}

# Runs COMMAND in DIR as a newcomer starts the calculator: the window comes up with its pictures
# and no box, and closes with exit code 0.
starts_clean() {  # starts_clean DIR COMMAND...
  local dir=$1; shift
  (cd "$dir" && exec "$@" >>"$root/output.log" 2>&1) &
  app=$!; pids+=("$app")
  wait_for wide
  [ "$(dismiss_boxes)" -eq 0 ] || fail "a box at the start of $*"
  pictures_drawn
  close_window
  ended "$app"
}

echo "case 5: the README's run command, from the repository's root, shows every picture and no box"
repo=$root/repo
mkdir -p "$repo/build"
ln -s "$source/img" "$repo/img"  # the pictures' sources, as in every clone
cp "$exe" "$repo/build/battlecalc" && ln -s "$img" "$repo/build/img"
run=$(sed -n 's/^exec //p' "$source/scripts/run.sh")
[ "$run" = build/battlecalc ] || fail "scripts/run.sh starts '$run', which this case does not know"
starts_clean "$repo" "$run"

echo "case 6: the installed program, started from a folder with an img folder of its own"
cmake --install "$build" --prefix "$root/prefix" >/dev/null
mkdir -p "$root/home/img" && touch "$root/home/img/holiday.png"
starts_clean "$root/home" env HOME="$root/home" XDG_CONFIG_HOME="$root/config" "$root/prefix/bin/battlecalc"
[ -f "$root/config/battlecalc/options.ini" ] || fail "the installed program kept no setup"

echo "6 passed, 0 failed"
