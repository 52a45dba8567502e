#!/usr/bin/env bash
# Sets up, builds and runs every test: the ASan+UBSan build, then the web page and the plain build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
bash scripts/build.sh build-asan -DBATTLECALC_SANITIZE=ON -DBATTLECALC_TESTS=ON
(cd build-asan && ctest --output-on-failure -j2)
# The web page, and the npm packages its browser test drives chromium with; its tests run in the
# plain tree. build/ may come from scripts/run.sh, which leaves the tests out.
bash scripts/web.sh
(cd tests/web && npm ci --no-audit --no-fund)
# A warning in this tree fails the build: none may be left.
bash scripts/build.sh build -DBATTLECALC_TESTS=ON -DBATTLECALC_WERROR=ON -DBATTLECALC_WEB_BUILD="$PWD/build-web"
cd build && ctest --output-on-failure -j2
