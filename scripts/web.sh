#!/usr/bin/env bash
# Builds the calculator's web page with Debian's emscripten into build-web/page (or the folder
# BATTLECALC_WEB_DIR names): index.html, its scripts and module beside it, the pictures, the manifest and the
# service worker. scripts/web.sh --open then opens it in the browser; the page needs no server. The
# desktop build never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
# A folder named relative to the repository, or an absolute one.
out=$(realpath -m -- "${BATTLECALC_WEB_DIR:-build-web}")
# What the desktop build needs (the pictures are drawn by its tool), and emscripten.
bash scripts/setup.sh run emscripten
# emscripten's own tools are node scripts that need Debian's node modules, which a node from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The pictures are drawn by the desktop's drawing tool, built on its own beside the page.
cmake -S . -B "$out/host" -G Ninja -DBATTLECALC_TESTS=OFF >/dev/null
ninja -C "$out/host" render_pictures
emcmake cmake -S web -B "$out" -G Ninja \
  -DBATTLECALC_RENDER_PICTURES="$out/host/tools/render_pictures" >/dev/null
ninja -C "$out" page
echo "web.sh: the page is $out/page/index.html"
if [ "${1:-}" = --open ]; then
  page=$out/page/index.html
  # A desktop's own opener where there is a desktop; browsers refuse to run as root, so root is
  # told instead. Without either, where the page is and how to open it.
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "$(id -u)" -ne 0 ] && command -v xdg-open >/dev/null &&
     xdg-open "$page" 2>/dev/null; then
    exit 0
  fi
  echo "web.sh: no browser could be opened here; open file://$page in a browser on this machine,"
  echo "web.sh: or copy $out/page/ to a web host (no server is needed on this machine)."
fi
