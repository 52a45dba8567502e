#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus ASan and UBSan) and runs each in turn:
#   bash scripts/fuzz.sh [runs] [more libFuzzer options]      (runs per target: default 10000000)
#   FUZZ_TARGETS="link setup" bash scripts/fuzz.sh ...         (some of them only)
# ini: the INI text engine (read, write, read back); link: the setup link's codec (any fragment,
# any setup and back); setup: the settings document (load any options.ini and custom.ini, save,
# load the saved setup again, save again unchanged).
# Not part of the tests or of set-up: it needs clang and its runtime (Debian: clang,
# libclang-rt-14-dev). Findings are written to build-fuzz/ as TARGET-crash-*, -leak-* or -timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found; install clang and libclang-rt-14-dev to fuzz" >&2
  exit 1
fi
out=build-fuzz
targets=${FUZZ_TARGETS:-ini link setup}
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -Wpedantic -fno-sanitize-recover=all -I.
       -DBATTLECALC_VERSION='"fuzz"')
# The layers are compiled here with the fuzzer's coverage instrumentation, which the normal build
# of the libraries does not carry; once into objects that every target links.
mkdir -p "$out/objects"
sources=$(ls engine/*.cpp catalogue/*.cpp settings/*.cpp calculator/*.cpp)
printf '%s\n' $sources | xargs -P "$(nproc)" -I{} sh -c \
  'clang++ "$@" -fsanitize=fuzzer-no-link,address,undefined -c {} -o "'"$out"'/objects/$(echo {} | tr / -).o"' \
  sh "${flags[@]}"
link() {  # link TARGET SOURCE
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "$2" "$out"/objects/*.o -o "$out/$1_fuzz"
}
link ini tests/settings/ini_fuzz.cpp
link link tests/calculator/link_fuzz.cpp
link setup tests/calculator/setup_fuzz.cpp

# Seeds, each written once. ini: section, key, value, another section, another key (each ended
# by "\ "), then the file.
seed() {  # seed TARGET NAME BYTES
  mkdir -p "$out/$1-corpus"
  [ -e "$out/$1-corpus/$2" ] || printf "$3" >"$out/$1-corpus/$2"
}
seed ini crlf 'Parameters\\ basewall\\ 120\\ Off\\ Demon horror\\ [Parameters]\r\nbasewall=100\r\n\r\n[Off]\r\nDemon horror=500\r\n'
seed ini cr 'P\\ k\\ 0x1F\\ Q\\ j\\ \xef\xbb\xbf[p]\rK = 7\r; note\r\r[Q]\rj='
seed ini nul 'New\\ key\\ -5\\ P\\ k\\ [P]\nk=1\0\nk=2'
seed link setup '#s1=320_-30_100_50_________3_4_~_!_12%%2C5_0x1F___2'
seed link file '[Parameters]\nTroops=320\nbalance=-30\nmoat=10\nmnumber1=150\n[Tools type]\ntooltype1=3\n'
# setup: custom.ini (ended by "\ "), then options.ini.
seed setup units '[Off]\nDemon horror=500\n\\ [Parameters]\nTroops=320\nbasewall=100\nmnumber1=150\nrnumber2=1x\n[Off type]\nmofftype1=2\n[Def]\nmdeftype=1\n'
seed setup bad '\\ [Parameters]\r\nTroops=12a\r\nmoat=0x7FFFFFFF\r\n[Tools type]\r\ntooltype1=-3\r\nSample=Sample\r\n'

runs=${1:-10000000}
shift $(($# > 0 ? 1 : 0))
for target in $targets; do
  options=(-runs="$runs" -max_len=8192 -artifact_prefix="$out/$target-")
  [ "$target" = ini ] && options+=(-dict=tests/settings/ini_fuzz.dict)
  "$out/${target}_fuzz" "${options[@]}" "$@" "$out/$target-corpus"
done
