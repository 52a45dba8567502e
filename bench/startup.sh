#!/usr/bin/env bash
# Start-up of the calculator to its first shown window, against an empty Qt window, on Xvfb.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd) runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/battlecalc" "$work/" && ln -s "$build/img" "$work/img"
cd "$work"
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  '$build/bench/startup_time' $runs '$build/bench/empty_window'
  '$build/bench/startup_time' $runs ./battlecalc
"
