#!/usr/bin/env bash
# Richtet ein, baut und fuehrt alle Tests aus.
set -euo pipefail
cd "$(dirname "$0")/.."
skripte/einrichten.sh build
cd build
ctest --output-on-failure -j2
