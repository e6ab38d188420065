#!/usr/bin/env bash
# Baut die libFuzzer-Ziele mit clang in build-fuzz und laesst jedes eine Weile laufen.
# Aufruf: fuzzen.sh [Sekunden je Ziel, Standard 60]. Ende ungleich 0, wenn ein Ziel etwas fand,
# keinen Startkorpus hat oder keine Eingabe ausfuehrte; Ausgabe und Funde liegen dann in
# build-fuzz/fuzz/laeufe/<Ziel>/.
set -euo pipefail
cd "$(dirname "$0")/.."

sekunden="${1:-60}"
if ! [[ "$sekunden" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzzen.sh: Sekunden je Ziel muessen eine positive Zahl sein, nicht '$sekunden'" >&2
  exit 2
fi
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzzen.sh: clang fehlt (Debian: clang und libclang-rt-14-dev, siehe einrichten.sh)" >&2
  exit 2
fi
laufzeit="$(clang++ --print-runtime-dir)"
if ! ls "$laufzeit"/libclang_rt.fuzzer-*.a >/dev/null 2>&1; then
  echo "fuzzen.sh: libFuzzer-Laufzeit fehlt in $laufzeit (Debian: libclang-rt-14-dev)" >&2
  exit 2
fi

# Jedes Ziel ist ein CTest-Test (Label fuzz), zwei laufen zugleich, eins je Kern.
cmake --preset fuzz -DKETTENRUF_FUZZ_SEKUNDEN="$sekunden" >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
