#!/usr/bin/env bash
# Installiert fehlende Debian-Pakete (Bauen und Testen) und baut einen Bau aus CMakePresets.json.
# Aufruf: einrichten.sh [Preset, Standard test]
set -euo pipefail
cd "$(dirname "$0")/.."

source skripte/pakete.sh
installiere_listen bauen testen

preset="${1:-test}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
