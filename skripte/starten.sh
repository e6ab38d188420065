#!/usr/bin/env bash
# Richtet ein, baut und startet Kettenruf; setup.cfg liegt neben dem Programm in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
skripte/einrichten.sh build
exec build/kettenruf
