#!/usr/bin/env bash
# Sets up, builds and starts the calculator window; the terminal stays with it until it closes.
# Only the two programs and their pictures are built: the tests wait for scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
# A build/ that scripts/test.sh configured keeps its tests; a new one leaves them out, so that
# neither the test libraries nor their build are needed before the window shows.
options=()
[ -f build/CMakeCache.txt ] || options=(-DBATTLECALC_TESTS=OFF)
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target battlecalc battlecalc-cli pictures
exec build/battlecalc
