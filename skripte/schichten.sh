#!/usr/bin/env bash
# Includes laufen nur abwaerts: jeder Ordner unter src/ steht auf einem Stockwerk und nutzt nur
# tiefere. Die Fensterordner teilen eines und kennen einander nicht.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A stockwerk=(
  [base]=0 [settings]=1 [launch]=2 [fensterlogik]=3 [ui]=4
  [programme]=5 [startsoftware]=5 [options]=5 [help]=5 [hauptfenster]=5
  [app]=6)

fehler=0
for ordner in */; do
  ordner=${ordner%/}
  if [[ -z ${stockwerk[$ordner]+x} ]]; then
    echo "schichten.sh: Ordner src/$ordner hat kein Stockwerk" >&2
    fehler=1
    continue
  fi
  while IFS=: read -r datei ziel; do
    ziel=${ziel#*\"}
    ziel=${ziel%%/*}
    [[ $ziel == "$ordner" ]] && continue
    if [[ -z ${stockwerk[$ziel]+x} ]] || ((stockwerk[$ziel] >= stockwerk[$ordner])); then
      echo "schichten.sh: $ordner/$datei bindet $ziel ein" >&2
      fehler=1
    fi
  done < <(cd "$ordner" && grep -H '^#include "[a-z]*/' -- *.h *.cpp || true)
done
exit "$fehler"
