#!/usr/bin/env bash
# Baut die libFuzzer-Ziele mit clang in build-fuzz und laesst jedes eine Weile laufen.
# Aufruf: fuzzen.sh [Sekunden je Ziel, Standard 60]. Ende ungleich 0, wenn ein Ziel etwas fand.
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

bau=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$bau" -G Ninja -DKETTENRUF_FUZZ=ON -DKETTENRUF_TESTS=OFF \
  -DKETTENRUF_BENCH=OFF -DKETTENRUF_SANITIZE=OFF -DKETTENRUF_WERROR=ON >/dev/null
cmake --build "$bau" -j2

arbeit="$(mktemp -d "${TMPDIR:-/tmp}/kettenruf-fuzz-XXXXXX")"
# setup.cfg landet in TMPDIR; auf tmpfs kosten die fsyncs des sicheren Schreibens nichts.
dateien="$arbeit/dateien"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  dateien="$(mktemp -d /dev/shm/kettenruf-fuzz-XXXXXX)"
fi
mkdir -p "$dateien"
trap 'rm -rf "$dateien"' EXIT

ziele=()
for korpus in fuzz/korpus/fuzz_*/; do
  ziele+=("$(basename "$korpus")")
done

lauf() {
  local ziel="$1"
  local ordner="$arbeit/$ziel"
  mkdir -p "$ordner/funde"
  # Eine Kopie: der Lauf vergroessert den Korpus im Repo nicht.
  cp -r "fuzz/korpus/$ziel" "$ordner/korpus"
  local rc=0
  TMPDIR="$dateien" "$bau/fuzz/$ziel" "$ordner/korpus" -max_total_time="$sekunden" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$ordner/funde/" \
    >"$ordner/ausgabe.txt" 2>&1 || rc=$?
  echo "$rc" >"$ordner/rc"
}

for ziel in "${ziele[@]}"; do
  # Zwei Ziele zugleich, eins je Kern.
  while (($(jobs -rp | wc -l) >= 2)); do
    wait -n || true
  done
  lauf "$ziel" &
done
wait

fehler=0
for ziel in "${ziele[@]}"; do
  ordner="$arbeit/$ziel"
  ausgabe="$ordner/ausgabe.txt"
  rc="$(cat "$ordner/rc")"
  # Nach einem Fund fehlen die Schlusszahlen; dann gilt die letzte Statuszeile.
  letzte="$(grep -a -E '^#[0-9]+' "$ausgabe" | tail -1 || true)"
  laeufe="$(grep -a 'stat::number_of_executed_units' "$ausgabe" | awk '{print $2}' || true)"
  laeufe="${laeufe:-$(sed -E 's/^#([0-9]+).*/\1/' <<<"$letzte")}"
  jesek="$(grep -a 'stat::average_exec_per_sec' "$ausgabe" | awk '{print $2}' || true)"
  jesek="${jesek:-$(grep -o -E 'exec/s: [0-9]+' <<<"$letzte" | awk '{print $2}' || true)}"
  stand="$(grep -a -o -E 'cov: [0-9]+ ft: [0-9]+' "$ausgabe" | tail -1 || true)"
  funde=$(find "$ordner/funde" -type f | wc -l)
  zustand=ok
  if [ "$rc" != 0 ] || [ "$funde" != 0 ]; then
    zustand="FUND (Ende $rc)"
    fehler=1
  fi
  printf '%-18s %s  Ausfuehrungen: %s  exec/s: %s  %s\n' "$ziel" "$zustand" "${laeufe:-?}" \
    "${jesek:-?}" "${stand:-cov: ? ft: ?}"
  if [ "$zustand" != ok ]; then
    grep -a -m1 -E 'Orakel verletzt|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' \
      "$ausgabe" | sed 's/^/    /' || true
    find "$ordner/funde" -type f | sed 's/^/    Eingabe: /'
    echo "    Ausgabe: $ausgabe"
  fi
done

if ((fehler)); then
  echo "fuzzen.sh: mindestens ein Ziel hat etwas gefunden; Arbeitsverzeichnis bleibt: $arbeit" >&2
  exit 1
fi
rm -rf "$arbeit"
