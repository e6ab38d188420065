#!/usr/bin/env bash
# Zeit vom Start bis zum sichtbaren ersten Fenster und Spitzen-RSS, Kettenruf gegen ein leeres
# Qt-Fenster, unter einem eigenen Xvfb. Aufruf: bench/startzeit.sh [Bauverzeichnis] [Laeufe] [erststart]
# Mit "erststart" wird setup.cfg vor jedem Lauf geloescht (erster Start mit Anlegen der Datei),
# sonst startet Kettenruf wie gewohnt mit einer vorhandenen Datei.
set -euo pipefail
bau="$(realpath "${1:-build}")"
laeufe="${2:-20}"
erststart="${3:-}"
arbeit="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$arbeit"' EXIT

exec {rohr}<> <(:)
Xvfb -displayfd "$rohr" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
xvfb=$!
read -r -u "$rohr" nummer
export DISPLAY=":$nummer"

# Misst einen Lauf: Millisekunden bis das Fenster mit dem Titel sichtbar ist, dann VmHWM in KiB.
miss() {
  local programm="$1" titel="$2"
  local start ende pid rss
  start=$(date +%s%N)
  (cd "$arbeit" && exec "$programm") >/dev/null 2>"$arbeit/fehler.txt" &
  pid=$!
  until xdotool search --onlyvisible --name "^($titel)\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$programm endete vorzeitig:" >&2; cat "$arbeit/fehler.txt" >&2; exit 1; }
  done
  ende=$(date +%s%N)
  sleep 0.3
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (ende - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

cp "$bau/kettenruf" "$arbeit/kettenruf"
miss "$arbeit/kettenruf" "Kettenruf|Hinweis" >/dev/null
for ((i = 0; i < laeufe; i++)); do
  [ "$erststart" != erststart ] || rm -f "$arbeit/setup.cfg"
  miss "$arbeit/kettenruf" "Kettenruf|Hinweis"
done > "$arbeit/kettenruf.txt"
for ((i = 0; i < laeufe; i++)); do
  miss "$bau/bench/bench_leeresfenster" "Leer"
done > "$arbeit/leer.txt"
for ((i = 0; i < laeufe; i++)); do
  miss "$bau/bench/bench_fenstermittext" "Leer"
done > "$arbeit/text.txt"

k_zeit=$(cut -d' ' -f1 "$arbeit/kettenruf.txt" | median)
k_rss=$(cut -d' ' -f2 "$arbeit/kettenruf.txt" | median)
l_zeit=$(cut -d' ' -f1 "$arbeit/leer.txt" | median)
l_rss=$(cut -d' ' -f2 "$arbeit/leer.txt" | median)
t_zeit=$(cut -d' ' -f1 "$arbeit/text.txt" | median)
t_rss=$(cut -d' ' -f2 "$arbeit/text.txt" | median)
echo "Kettenruf:    ${k_zeit} ms bis sichtbar, ${k_rss} KiB Spitzen-RSS (Median aus $laeufe)"
echo "Leeres Qt:    ${l_zeit} ms bis sichtbar, ${l_rss} KiB Spitzen-RSS"
echo "Qt mit Text:  ${t_zeit} ms bis sichtbar, ${t_rss} KiB Spitzen-RSS"
awk -v a="$k_zeit" -v b="$l_zeit" -v c="$k_rss" -v d="$l_rss" \
  'BEGIN {printf "Verhaeltnis zum leeren Fenster:   Zeit %.2fx, RSS %.2fx\n", a / b, c / d}'
awk -v a="$k_zeit" -v b="$t_zeit" -v c="$k_rss" -v d="$t_rss" \
  'BEGIN {printf "Verhaeltnis zum Fenster mit Text: Zeit %.2fx, RSS %.2fx\n", a / b, c / d}'
