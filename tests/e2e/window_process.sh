#!/usr/bin/env bash
# The built calculator as a user meets it: a real desktop (run it through desktop.sh), a prepared
# options.ini beside the executable, a count typed into wave 1 and Enter, then the desktop ends
# the session (SIGTERM). The program must save what was typed, keep every other key, and exit 0.
set -euo pipefail
exe=$1 img=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/battlecalc"
ln -s "$img" "$work/img"
cat > "$work/options.ini" <<'INI'
; kept by the user
[Parameters]
Troops=320
mnumber1=5
[Off type]
mofftype1=1
[Off]
Demon horror=200
INI

cd "$work"
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
./battlecalc & app=$!
for i in $(seq 50); do xdotool search --onlyvisible --name "^Battle calculator QT7$" >/dev/null 2>&1 && break; sleep 0.2; done
window=$(xdotool search --onlyvisible --name "^Battle calculator QT7$" | head -n 1)
# Edit15, wave 1's melee count, lies at 296, 380 in the window.
xdotool mousemove --window "$window" 306 385 click 1
sleep 0.3
xdotool type --delay 50 "47"
xdotool key Return
sleep 0.5
kill -TERM $app
code=0
wait $app || code=$?
echo "exit=$code" > exit_code
grep -qx "exit=0" exit_code || { echo "exit code: $(cat exit_code)"; exit 1; }
grep -qx "mnumber1=47" options.ini || { echo "typed count not saved"; cat options.ini; exit 1; }
grep -qx "; kept by the user" options.ini || { echo "comment lost"; exit 1; }
grep -qx "Demon horror=200" options.ini || { echo "override lost"; exit 1; }
grep -qx "mofftype1=1" options.ini || { echo "attacker lost"; exit 1; }
grep -qx "Troops=320" options.ini || { echo "garrison lost"; exit 1; }
echo "window process: typed count saved, user keys kept, exit code 0"
