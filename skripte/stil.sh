#!/usr/bin/env bash
# Stilpruefung im Testbefehl: jede eingecheckte C++-Datei so, wie clang-format sie schreibt,
# Includes nur abwaerts (schichten.sh) und clang-tidy (.clang-tidy) ohne Befund ueber den Quellen
# der Logik ohne Qt.
# Aufruf: stil.sh [Bauordner mit compile_commands.json, Standard build-test]
set -euo pipefail
cd "$(dirname "$0")/.."

bau="${1:-build-test}"
if [ ! -f "$bau/compile_commands.json" ]; then
  echo "stil.sh: $bau/compile_commands.json fehlt (erst cmake --preset test)" >&2
  exit 2
fi

beginn=$SECONDS
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: $((SECONDS - beginn)) s"
skripte/schichten.sh

# Die Quellen von kettenruf_logik, wie CMake sie uebersetzt; run-clang-tidy nimmt Suchmuster.
mapfile -t logik < <(python3 - "$bau/compile_commands.json" <<'PY'
import json, re, sys
for eintrag in json.load(open(sys.argv[1])):
    if "kettenruf_logik.dir" in eintrag["command"]:
        print("^" + re.escape(eintrag["file"]) + "$")
PY
)
if [ "${#logik[@]}" -eq 0 ]; then
  echo "stil.sh: keine Quelle von kettenruf_logik in $bau/compile_commands.json" >&2
  exit 2
fi
beginn=$SECONDS
# Ein Lauf je Kern. Ohne die Aufrufzeilen und ohne "N warnings generated." (das zaehlt auch, was
# clang-tidy in fremden Koepfen unterdrueckt).
run-clang-tidy -quiet -j 2 -p "$bau" "${logik[@]}" 2>&1 |
  { grep -v -e " generated\.$" -e "^[^ ]*clang-tidy[^ ]* .*-p=" || true; }
echo "clang-tidy: ${#logik[@]} Dateien, $((SECONDS - beginn)) s"
