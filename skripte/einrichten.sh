#!/usr/bin/env bash
# Installiert fehlende Debian-Pakete und baut Kettenruf. Aufruf: einrichten.sh [Bauverzeichnis] [CMake-Optionen...]
set -euo pipefail
cd "$(dirname "$0")/.."

pakete=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libssl-dev libgtest-dev
        libbenchmark-dev xvfb xdotool xdg-utils fonts-liberation2 fonts-dejavu-core
        libx11-dev clang libclang-rt-14-dev desktop-file-utils)
fehlend=()
for paket in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done
if ((${#fehlend[@]})); then
  als_root=()
  [ "$(id -u)" -eq 0 ] || als_root=(sudo)
  "${als_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi

bau="${1:-build}"
shift || true
cmake -S . -B "$bau" -G Ninja "$@" >/dev/null
cmake --build "$bau"
