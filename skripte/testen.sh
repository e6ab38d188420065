#!/usr/bin/env bash
# Richtet ein, baut und fuehrt alle Tests aus: einmal normal, einmal mit AddressSanitizer
# und UndefinedBehaviorSanitizer (jeder Befund laesst den Lauf scheitern).
set -euo pipefail
cd "$(dirname "$0")/.."

skripte/einrichten.sh build
(cd build && ctest --output-on-failure -j2)

skripte/einrichten.sh build-san -DKETTENRUF_SANITIZE=ON -DKETTENRUF_BENCH=OFF
(cd build-san && ctest --output-on-failure -j2)

# Jedes libFuzzer-Ziel eine Minute; ein Fund laesst den Lauf scheitern.
skripte/fuzzen.sh 60
