#!/usr/bin/env bash
# Draws docs/screenshot.png: the calculator under Xvfb with the worked example's castle and two
# attacking waves. Usage: scripts/screenshot.sh [BUILD_DIR], default build/ (which scripts/run.sh
# and scripts/test.sh make).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(cd "${1:-build}" && pwd)
# The X server, xwd and ImageMagick come on top of what the calculator needs (apt-get update first).
bash scripts/setup.sh run imagemagick x11-apps xvfb xauth xdotool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/battlecalc" "$work/" && ln -s "$build/img" "$work/img"
cp "$repo/tests/data/worked_example.ini" "$work/options.ini"
cd "$work"
export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  ./battlecalc & app=$!
  for i in $(seq 50); do xdotool search --name "Battle calculator QT7" >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 1
  xwd -root -silent > shot.xwd
  kill -TERM $app; wait $app
'
# The window sits at its design place (265, 128) with no frame under Xvfb.
convert shot.xwd -crop 967x845+265+128 +repage "$repo/docs/screenshot.png"
echo "wrote docs/screenshot.png"
