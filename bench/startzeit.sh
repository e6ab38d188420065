#!/usr/bin/env bash
# Startzeit (vom Start bis das Fenster abgebildet ist), die bis dahin verbrauchte Rechenzeit (haengt
# kaum von fremder Last ab) und Spitzen-RSS (VmHWM 250 ms danach) des ganzen Prozesses, Kettenruf abwechselnd mit dem Nachbau nur des Hauptfensters (Untergrenze) und
# einem leeren Qt-Fenster, unter einem eigenen Xvfb. Fuer belastbare Zahlen ein Release-Bau.
# Zuletzt: ob Zeit und RSS hoechstens 1,05-mal so gross sind wie beim Nachbau.
# Aufruf: bench/startzeit.sh [Bauverzeichnis] [Wiederholungen] [normal|erststart|passwort]
#   normal     setup.cfg vorhanden, kein Passwort: gemessen bis zum Hauptfenster
#   erststart  setup.cfg fehlt vor jedem Lauf: gemessen bis zum Hinweis
#   passwort   setup.cfg mit Passwort: gemessen bis zur Abfrage
# Im Fall normal prueft das Skript zuletzt, dass Hauptfenster und Nachbau Pixel fuer Pixel gleich sind.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
bau="$(realpath "${1:-build-test}")"
laeufe="${2:-21}"
fall="${3:-normal}"
# Installiert wird hier nichts: die Pakete stehen in skripte/pakete/testen.txt.
for befehl in Xvfb xdotool import; do
  command -v "$befehl" >/dev/null || {
    echo "startzeit.sh: $befehl fehlt (Paketliste skripte/pakete/testen.txt, skripte/einrichten.sh)" >&2
    exit 1
  }
done

uhr="$bau/bench/bench_startuhr"
nachbau="$bau/bench/bench_hauptfensternachbau"
leer="$bau/bench/bench_leeresfenster"
arbeit="$(mktemp -d)"
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$arbeit"' EXIT

exec {rohr}<> <(:)
Xvfb -displayfd "$rohr" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
xvfb=$!
read -r -u "$rohr" nummer
export DISPLAY=":$nummer"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
export QT_QPA_PLATFORM=xcb

cp "$bau/kettenruf" "$arbeit/kettenruf"
case "$fall" in
normal)
  titel="Kettenruf"
  (cd "$arbeit" && "$uhr" Hinweis ./kettenruf >/dev/null 2>>"$arbeit/fehler.txt")
  ;;
erststart) titel="Hinweis" ;;
passwort)
  titel="Passwort"
  cp "$wurzel/doku/setups/passwort.cfg" "$arbeit/setup.cfg"
  ;;
*) echo "unbekannter Fall: $fall" >&2; exit 2 ;;
esac

# Je ein Lauf; Ausgabe "ms-bis-abgebildet ms-Rechenzeit KiB Titel".
kettenruf() {
  [ "$fall" != erststart ] || rm -f "$arbeit/setup.cfg"
  (cd "$arbeit" && "$uhr" "$titel" ./kettenruf 2>>"$arbeit/fehler.txt")
}
floor() { "$uhr" Kettenruf "$nachbau" 2>>"$arbeit/fehler.txt"; }
leeres() { "$uhr" Leer "$leer" 2>>"$arbeit/fehler.txt"; }

# Aufwaermen, dann abwechselnd, die Reihenfolge in jeder Wiederholung gedreht.
kettenruf >/dev/null; floor >/dev/null; leeres >/dev/null
for ((i = 0; i < laeufe; i++)); do
  if ((i % 2)); then
    k="$(kettenruf)"; n="$(floor)"; l="$(leeres)"
  else
    l="$(leeres)"; n="$(floor)"; k="$(kettenruf)"
  fi
  echo "${k% *} ${n% *} ${l% *}"
done >"$arbeit/laeufe.txt"

awk -v fall="$fall" -v ziel=1.05 '
function median(a, n,   b, i, j, t) {
  for (i = 1; i <= n; i++) b[i] = a[i]
  for (i = 2; i <= n; i++) { t = b[i]; for (j = i - 1; j >= 1 && b[j] > t; j--) b[j + 1] = b[j]; b[j + 1] = t }
  return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
}
function spanne(a, n, f,   i, lo, hi) {
  lo = hi = a[1]; for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
  return sprintf(f "-" f, lo * s, hi * s)
}
function urteil(q) { return q <= ziel ? "erreicht" : "verfehlt" }
function zeile(name, z, c, r) {
  s = 1; printf "%-21s Zeit %6.1f ms (%s), Rechenzeit %6.1f ms (%s),", name, median(z, n), spanne(z, n, "%.1f"), median(c, n), spanne(c, n, "%.1f")
  s = 1 / 1024; printf " RSS %5.1f MiB (%s)\n", median(r, n) / 1024, spanne(r, n, "%.1f")
}
# Je Zeile: Kettenruf, Nachbau, leeres Fenster mit je Zeit, Rechenzeit, KiB.
{ kz[NR] = $1; kc[NR] = $2; kr[NR] = $3; nz[NR] = $4; nc[NR] = $5; nr[NR] = $6; lz[NR] = $7; lc[NR] = $8; lr[NR] = $9
  qz[NR] = $1 / $4; qc[NR] = $2 / $5; qr[NR] = $3 / $6 }
END {
  n = NR
  printf "Fall %s, %d Wiederholungen abwechselnd (Zeit bis abgebildet, Spitzen-RSS 250 ms danach)\n", fall, n
  zeile("Kettenruf:", kz, kc, kr)
  zeile("Nachbau Hauptfenster:", nz, nc, nr)
  zeile("Leeres Qt-Fenster:", lz, lc, lr)
  s = 1
  printf "Kettenruf / Nachbau:  Zeit %.2fx, Rechenzeit %.2fx, RSS %.2fx (Verhaeltnis der Mediane)\n", median(kz, n) / median(nz, n), median(kc, n) / median(nc, n), median(kr, n) / median(nr, n)
  printf "je Wiederholung:      Zeit %.2fx (%s), Rechenzeit %.2fx (%s), RSS %.2fx (%s)\n", median(qz, n), spanne(qz, n, "%.2f"), median(qc, n), spanne(qc, n, "%.2f"), median(qr, n), spanne(qr, n, "%.2f")
  printf "Zeitverhaeltnisse:   "; for (i = 1; i <= n; i++) printf " %.2f", qz[i]; printf "\n"
  printf "Ziel hoechstens %.2fx (Mediane): Zeit %s, RSS %s\n", ziel, urteil(median(kz, n) / median(nz, n)), urteil(median(kr, n) / median(nr, n))
}' "$arbeit/laeufe.txt"

[ "$fall" = normal ] || exit 0
# Bildvergleich: das Hauptfenster und sein Nachbau muessen dieselben Pixel zeigen.
abbild() {
  local programm pid kennung
  programm="$1"
  (cd "$arbeit" && exec "$programm") 2>/dev/null &
  pid=$!
  until kennung="$(xdotool search --onlyvisible --name '^Kettenruf$' 2>/dev/null | head -n 1)" &&
    [ -n "$kennung" ]; do sleep 0.05; done
  sleep 0.3
  import -window "$kennung" ppm:- | md5sum
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
if [ "$(abbild "$arbeit/kettenruf")" = "$(abbild "$nachbau")" ]; then
  echo "Bildvergleich: Hauptfenster und Nachbau sind Pixel fuer Pixel gleich"
else
  echo "Bildvergleich: Hauptfenster und Nachbau UNTERSCHEIDEN sich" >&2
  exit 1
fi
