#!/usr/bin/env bash
# Start-up of the calculator to its first painted frame, against three yardsticks built the same
# way: a Qt window with one label (it loads a font and draws text, as any text window must), an empty
# Qt window, and the calculator's controls alone as Qt's own widgets (no pictures, settings or load:
# what the design itself costs). Each run is a fresh process, ended right after its first frame by
# the first_frame_exit library; it is timed from outside with bash's clock, its peak memory comes
# from /usr/bin/time.
# The programs run in turn (calculator, label, empty, controls, calculator, ...) so that a machine
# that slows down slows them all alike; the medians and the calculator's ratios are printed, offscreen
# and on Xvfb. With valgrind installed, also each program's instruction count to its first frame,
# which a busy machine does not change. The calculator starts with a saved setup. The yardsticks
# open at the size the calculator's window opens at on that screen (a window's picture in memory
# grows with its area), or at the design's 743x523 with YARDSTICK_SIZE=design. Offscreen, Qt's screen
# is smaller than the window, which then scrolls; OFFSCREEN_SCREEN=1280x1024 gives it Xvfb's screen.
# Usage: bench/startup.sh BUILD_DIR [RUNS] [offscreen|xvfb|both]
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-21} where=${3:-both}
if [ "$where" = both ]; then
  "$0" "$build" "$runs" offscreen
  exec "$0" "$build" "$runs" xvfb
fi
# -noreset keeps the server up between the runs, as a desktop's is: by default Xvfb resets after
# each last client, and that reset's work fell into every run.
if [ "$where" = xvfb ] && [ -z "${STARTUP_ON_XVFB:-}" ]; then
  STARTUP_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "$build" "$runs" xvfb
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/battlecalc" "$work/" && ln -s "$build/img" "$work/img"
cp "$(dirname "$0")/startup_options.ini" "$work/options.ini"
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ "$where" = offscreen ]; then
  export QT_QPA_PLATFORM=offscreen
  if [ -n "${OFFSCREEN_SCREEN:-}" ]; then
    printf '{"screens": [{"name": "screen", "width": %d, "height": %d}]}\n' \
      "${OFFSCREEN_SCREEN%x*}" "${OFFSCREEN_SCREEN#*x}" >"$work/screen.json"
    export QT_QPA_PLATFORM=offscreen:configfile=$work/screen.json
  fi
fi
cd "$work"
stop=$build/bench/libfirst_frame_exit.so
programs=(./battlecalc "$build/bench/label_window" "$build/bench/empty_window" "$build/bench/controls_window")
names=(calculator one-label empty controls)

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One run: milliseconds to the first frame and the peak memory in kB, added to the program's file.
run_once() {
  local start end file=$1
  shift
  # A run ended at its first frame leaves the calculator's lock behind; a normal start finds none.
  rm -f "$work/battlecalc.lock"
  start=$EPOCHREALTIME
  # The stop library goes to the program alone: preloaded into /usr/bin/time as well, it would load
  # Qt there too and add that time (about 20 ms here) to every run of every program.
  /usr/bin/time -f %M -o "$work/rss" env LD_PRELOAD="$stop" "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.2f", (e - s) * 1000}') $(cat "$work/rss")" >>"$file"
}

FIRST_FRAME_SIZE=$work/size run_once /dev/null "${programs[0]}"  # the files in the cache, the window's size
size=$(cat "$work/size")
[ "${YARDSTICK_SIZE:-}" = design ] && size="743 523"
echo "$where: yardsticks at ${size/ /x} (the calculator's window: $(tr ' ' x <"$work/size"))"
for p in 1 2 3; do run_once /dev/null "${programs[p]}" $size; done
for ((i = 0; i < runs; ++i)); do
  run_once "$work/runs.0" "${programs[0]}"
  for p in 1 2 3; do run_once "$work/runs.$p" "${programs[p]}" $size; done
done
for p in 0 1 2 3; do
  time_ms[p]=$(cut -d' ' -f1 "$work/runs.$p" | median)
  peak_kb[p]=$(cut -d' ' -f2 "$work/runs.$p" | median)
  printf '%-9s %-10s first frame %7.1f ms   peak %6.1f MB\n' "$where" "${names[p]}" "${time_ms[p]}" \
    "$(awk -v k="${peak_kb[p]}" 'BEGIN {print k / 1000}')"
done
# The ratios: each round's own (its runs ran back to back), then their median, so that a machine
# that speeds up or slows down between rounds moves no ratio.
ratio() { paste -d' ' "$work/runs.$1" "$work/runs.$2" | awk -v f="$3" '{print $f / $(f + 2)}' | median; }
printf '%-9s calculator / one-label: time %.3f, memory %.3f;  / empty: time %.3f, memory %.3f;  / controls: time %.3f, memory %.3f  (medians of %d rounds)\n' \
  "$where" "$(ratio 0 1 1)" "$(ratio 0 1 2)" "$(ratio 0 2 1)" "$(ratio 0 2 2)" "$(ratio 0 3 1)" "$(ratio 0 3 2)" "$runs"
printf '%-9s controls / one-label: time %.3f, memory %.3f\n' "$where" "$(ratio 3 1 1)" "$(ratio 3 1 2)"

if command -v valgrind >/dev/null; then
  for p in 0 1 2 3; do
    LD_PRELOAD=$stop valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$p" \
      "${programs[p]}" $([ "$p" = 0 ] || echo "$size") >/dev/null 2>&1 || true
    printf '%-9s %-10s instructions to the first frame %6.1f M\n' "$where" "${names[p]}" \
      "$(awk '/^totals:/ {print $2 / 1e6}' "$work/callgrind.$p")"
  done
fi
