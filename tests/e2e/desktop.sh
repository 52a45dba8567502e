#!/usr/bin/env bash
# Runs a command on a desktop of its own: a fresh X server (Xvfb, on a display number nobody else
# holds) with a window manager (openbox), where windows get focus and activation as on a real
# desktop. Both are stopped by their PIDs when the command ends; its exit code is passed on.
set -euo pipefail
work=$(mktemp -d)
xvfb_pid= wm_pid=
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
mkfifo "$work/display"
# One desktop: the X server, then the window manager, which is up once it has claimed the screen's
# window-manager selection. Fails when either does not come up.
start_desktop() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 number <"$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
  export DISPLAY=:$number
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start"
  cat "$work/openbox.log"
  return 1
}
# Other X servers starting at the same moment can take the display from under a new one: a
# desktop that does not come up is started afresh, twice at most.
for attempt in 1 2 3; do
  start_desktop && break
  [ "$attempt" = 3 ] && exit 1
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  wm_pid= xvfb_pid=
done
status=0
"$@" || status=$?
exit "$status"
