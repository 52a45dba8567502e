#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: scripts/setup.sh run|test [more packages].
#   run:  what the calculator needs to build and start (scripts/run.sh), Qt's own translations included
#   test: that, plus the test and benchmark libraries, the X server the window tests start,
#         what the install test packs and checks the .deb (lintian), menu entry and AppStream data with,
#         and emscripten and chromium, which build the web page and drive it in its test
# Needs root or sudo; without either it names the packages to install and stops.
set -euo pipefail
run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-l10n-tools qt6-tools-dev
              qt6-translations-l10n fonts-noto-core fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
               xvfb xauth xdotool openbox x11-utils
               dpkg-dev file desktop-file-utils appstream lintian
               emscripten chromium nginx)
# The web page's tests install their npm packages with npm; a node from elsewhere brings its own.
command -v npm >/dev/null || test_packages+=(nodejs npm)
case ${1:-} in
  run)  packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)    echo "usage: scripts/setup.sh run|test [more packages]" >&2; exit 1 ;;
esac
packages+=("${@:2}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null; then
  as_root=(sudo env)
else
  echo "setup.sh: these Debian packages are missing and installing them needs root or sudo:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  echo "setup.sh: install them as root, then run this command again." >&2
  exit 1
fi
# env carries DEBIAN_FRONTEND past sudo, which would otherwise drop it.
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
