#!/usr/bin/env bash
# Installiert fehlende Debian-Pakete und baut Kettenruf. Aufruf: einrichten.sh [Bauverzeichnis] [CMake-Optionen...]
set -euo pipefail
cd "$(dirname "$0")/.."

source skripte/pakete.sh
installiere_fehlende cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libssl-dev \
  libgtest-dev libbenchmark-dev xvfb xdotool xdg-utils fonts-liberation2 fonts-dejavu-core \
  libx11-dev clang libclang-rt-14-dev desktop-file-utils

bau="${1:-build}"
shift || true
cmake -S . -B "$bau" -G Ninja "$@" >/dev/null
cmake --build "$bau"
