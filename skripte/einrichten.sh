#!/usr/bin/env bash
# Installiert fehlende Debian-Pakete (Bauen und Testen) und baut alles: Programm, Tests,
# Benchmarks. Aufruf: einrichten.sh [Bauverzeichnis] [CMake-Optionen...]
set -euo pipefail
cd "$(dirname "$0")/.."

source skripte/pakete.sh
installiere_listen bauen testen

bau="${1:-build-test}"
shift || true
cmake -S . -B "$bau" -G Ninja "$@" >/dev/null
cmake --build "$bau"
