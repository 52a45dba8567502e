#!/usr/bin/env bash
# Builds the INI engine's fuzz target with clang's libFuzzer (plus ASan and UBSan) and runs it:
#   bash scripts/fuzz.sh [runs] [more libFuzzer options]      (runs: default 10000000)
# Not part of the tests or of set-up: it needs clang and its runtime (Debian: clang,
# libclang-rt-14-dev). Findings are written to build-fuzz/ as crash-*, leak-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found; install clang and libclang-rt-14-dev to fuzz" >&2
  exit 1
fi
out=build-fuzz
mkdir -p "$out/corpus"
# The engine is compiled here with the fuzzer's coverage instrumentation, which the normal
# build of the library does not carry.
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -Wpedantic \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
  settings/ini_document.cpp tests/settings/ini_fuzz.cpp -o "$out/ini_fuzz"
# Seeds: section, key, value, another section, another key (each ended by "\ "), then the file.
if [ -z "$(ls -A "$out/corpus")" ]; then
  printf 'Parameters\\ basewall\\ 120\\ Off\\ Demon horror\\ [Parameters]\r\nbasewall=100\r\n\r\n[Off]\r\nDemon horror=500\r\n' > "$out/corpus/crlf"
  printf 'P\\ k\\ 0x1F\\ Q\\ j\\ \xef\xbb\xbf[p]\rK = 7\r; note\r\r[Q]\rj=' > "$out/corpus/cr"
  printf 'New\\ key\\ -5\\ P\\ k\\ [P]\nk=1\0\nk=2' > "$out/corpus/nul"
fi
runs=${1:-10000000}
shift $(($# > 0 ? 1 : 0))
exec "$out/ini_fuzz" -runs="$runs" -max_len=8192 -dict=tests/settings/ini_fuzz.dict \
  -artifact_prefix="$out/" "$@" "$out/corpus"
