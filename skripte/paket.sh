#!/usr/bin/env bash
# Baut das Debian-Paket (cpack -G DEB) und prueft es mit lintian; ein Fehler laesst den Lauf
# scheitern. Aufruf: skripte/paket.sh [Bauverzeichnis]. Ein noch leeres Bauverzeichnis wird als
# Release ohne Tests eingerichtet. Das Paket liegt danach im Bauverzeichnis.
set -euo pipefail
cd "$(dirname "$0")/.."

source skripte/pakete.sh
installiere_listen bauen paket

bau="${1:-build-paket}"
if [ ! -f "$bau/CMakeCache.txt" ]; then
  cmake --preset paket -B "$bau" >/dev/null
fi
cmake --build "$bau"
(cd "$bau" && cpack -G DEB >/dev/null)
paket="$(ls "$bau"/kettenruf_*.deb)"
echo "Paket: $paket"
# Nur Fehler (E:) zaehlen; Warnungen und Hinweise stehen in der Ausgabe.
lintian --no-tag-display-limit "$paket" | tee "$bau/lintian.txt"
if grep -q '^E:' "$bau/lintian.txt"; then
  echo "paket.sh: lintian meldet Fehler" >&2
  exit 1
fi
