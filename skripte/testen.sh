#!/usr/bin/env bash
# Richtet ein, baut und fuehrt alle Tests aus, Warnungen als Fehler: einmal optimiert (Release),
# einmal mit AddressSanitizer und UndefinedBehaviorSanitizer (jeder Befund laesst den Lauf
# scheitern); dann die libFuzzer-Ziele und das Debian-Paket mit lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

skripte/einrichten.sh build-test -DCMAKE_BUILD_TYPE=Release -DKETTENRUF_WERROR=ON
(cd build-test && ctest --output-on-failure -j2)

skripte/einrichten.sh build-san -DKETTENRUF_SANITIZE=ON -DKETTENRUF_BENCH=OFF -DKETTENRUF_WERROR=ON
(cd build-san && ctest --output-on-failure -j2)

# Jedes libFuzzer-Ziel eine Minute; ein Fund laesst den Lauf scheitern.
skripte/fuzzen.sh 60

# Das Debian-Paket aus dem optimierten Bau; lintian darf keinen Fehler finden.
skripte/paket.sh build-test
