#!/usr/bin/env bash
# Installiert nur, was Bauen und Starten brauchen, baut nur das Programm und startet es.
# setup.cfg liegt dann neben dem Programm in build/. Argumente gehen an kettenruf.
set -euo pipefail
cd "$(dirname "$0")/.."

source skripte/pakete.sh
installiere_listen bauen

cmake --preset programm >/dev/null
cmake --build --preset programm
exec build/kettenruf "$@"
