#!/usr/bin/env bash
# Richtet ein, baut und fuehrt alle Tests aus, Warnungen als Fehler: einmal optimiert (Release,
# mit einer Rauchprobe jedes Benchmarks, vorher Format und clang-tidy), einmal mit
# AddressSanitizer und UndefinedBehaviorSanitizer (jeder Befund laesst den Lauf scheitern); dann
# die libFuzzer-Ziele und das Debian-Paket mit lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

skripte/einrichten.sh test
skripte/stil.sh build-test
ctest --preset test

skripte/einrichten.sh sanitizer
ctest --preset sanitizer

# Jedes libFuzzer-Ziel eine Minute; ein Fund laesst den Lauf scheitern.
skripte/fuzzen.sh 60

# Das Debian-Paket aus dem optimierten Bau; lintian darf keinen Fehler finden.
skripte/paket.sh build-test
