#!/bin/sh
# Rendert die PNG-Symbole aus kettenruf.svg neu; die Ergebnisse liegen im Repository.
set -eu
cd "$(dirname "$0")"
for n in 32 48 128 256; do
    mkdir -p "symbole/${n}x${n}"
    rsvg-convert -w "$n" -h "$n" kettenruf.svg -o "symbole/${n}x${n}/kettenruf.png"
done
