#!/usr/bin/env bash
# Instructions a byte that the load of options.ini costs above a file holding the setup alone, for
# each place the user's own lines can lie (the rows of ini_bench's BM_LoadSetup), counted by
# valgrind's callgrind inside one load each (not the writing of the file): (instructions with LINES
# lines - without) / (their bytes - without). Also each row's heap peak per byte of the file.
# Builds nothing, asserts nothing.
# Usage: bench/ini_instructions.sh BUILD_DIR [LINES=100000]
set -euo pipefail
build=$(cd "$1" && pwd) lines=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=("own section first" "own section last" "small sections first" "unknown keys first")
run() {  # placement, lines: prints instructions, file bytes, heap peak per file byte
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="CalculatorSession::Load*" \
    "$build/bench/ini_bench" \
    --benchmark_filter="^BM_LoadSetup/placement:$1/lines:$2\$" --benchmark_min_time=0 \
    --benchmark_format=json >"$work/json" 2>/dev/null
  python3 - "$work/out" "$work/json" <<'PY'
import json, sys
ir = next(int(l.split()[1]) for l in open(sys.argv[1]) if l.startswith('summary:'))
row = json.load(open(sys.argv[2]))['benchmarks'][0]
print(ir, int(row['file_bytes']), row['heap_peak_per_file_byte'])
PY
}
for placement in 0 1 2 3; do
  read -r small small_bytes _ < <(run "$placement" 0)
  read -r large large_bytes peak < <(run "$placement" "$lines")
  awk -v n="${names[placement]}" -v i=$((large - small)) -v b=$((large_bytes - small_bytes)) -v p="$peak" \
    -v f="$large_bytes" 'BEGIN { printf "%-22s %9d bytes  %6.1f instructions a byte above the setup alone  heap peak %.2fx the file\n", n, f, i / b, p }'
done
