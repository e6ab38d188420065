#!/usr/bin/env bash
# Ein libFuzzer-Ziel als CTest-Test: laeuft SEKUNDEN lang auf einer Kopie seines Korpus (der Lauf
# vergroessert den Korpus im Repo nicht). Ein Ziel ohne Korpus scheitert, ebenso jeder Fund und ein
# Lauf, der keine einzige Eingabe ausfuehrte (etwa ein Ziel, das vorher mit 0 endet).
# Aufruf: lauf.sh ZIEL KORPUS SEKUNDEN ARBEITSORDNER
set -euo pipefail
ziel="$1" korpus="$2" sekunden="$3" arbeit="$4"
name="$(basename "$ziel")"

if [ ! -d "$korpus" ] || [ -z "$(ls -A "$korpus")" ]; then
  echo "$name: kein Startkorpus in $korpus" >&2
  exit 1
fi
rm -rf "$arbeit"
mkdir -p "$arbeit/funde"
cp -r "$korpus" "$arbeit/korpus"
# setup.cfg landet in TMPDIR; auf tmpfs kosten die fsyncs des sicheren Schreibens nichts.
dateien="$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/kettenruf-fuzz-XXXXXX")"
trap 'rm -rf "$dateien"' EXIT

ausgabe="$arbeit/ausgabe.txt"
rc=0
TMPDIR="$dateien" "$ziel" "$arbeit/korpus" -max_total_time="$sekunden" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$arbeit/funde/" >"$ausgabe" 2>&1 ||
  rc=$?

# Nach einem Fund fehlen die Schlusszahlen; dann gilt die letzte Statuszeile.
letzte="$(grep -a -E '^#[0-9]+' "$ausgabe" | tail -1 || true)"
ausgefuehrt="$(grep -a 'stat::number_of_executed_units' "$ausgabe" | awk '{print $2}' || true)"
laeufe="${ausgefuehrt:-$(sed -E 's/^#([0-9]+).*/\1/' <<<"$letzte")}"
jesek="$(grep -a 'stat::average_exec_per_sec' "$ausgabe" | awk '{print $2}' || true)"
stand="$(grep -a -o -E 'cov: [0-9]+ ft: [0-9]+' "$ausgabe" | tail -1 || true)"
funde=$(find "$arbeit/funde" -type f | wc -l)
echo "$name: Ausfuehrungen: ${laeufe:-?}  exec/s: ${jesek:-?}  ${stand:-cov: ? ft: ?}"
if [ "$rc" != 0 ] || [ "$funde" != 0 ]; then
  echo "$name: FUND (Ende $rc); Ausgabe: $ausgabe" >&2
  grep -a -m1 -E 'Orakel verletzt|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' \
    "$ausgabe" | sed 's/^/    /' >&2 || true
  find "$arbeit/funde" -type f | sed 's/^/    Eingabe: /' >&2
  exit 1
fi
# Ein sauberes Ende zaehlt nur mit Schlusszahlen und mindestens einer ausgefuehrten Eingabe.
if ! [[ "$ausgefuehrt" =~ ^[0-9]+$ ]] || [ "$ausgefuehrt" -eq 0 ]; then
  echo "$name: keine Eingabe ausgefuehrt (Ende $rc); Ausgabe: $ausgabe" >&2
  exit 1
fi
