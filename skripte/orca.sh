#!/usr/bin/env bash
# Hoert mit, was Orca im Hauptfenster und in den Optionen spricht: Jedes Feld sagt es mit seinem
# ganzen Wert. Nicht Teil der Tests: Orca 43 nennt unter Xvfb ohne Fenstermanager den Namen eines
# Felds nicht bei jedem Tab (das vermerkt das Skript nur), und jeder Lauf dauert eine halbe Minute.
# Aufruf: skripte/orca.sh [Bauverzeichnis, Standard build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
bau="$(realpath -m "${1:-build-test}")"

source skripte/pakete.sh
installiere_fehlende xvfb xdotool orca speech-dispatcher at-spi2-core dbus-daemon

arbeit="$(mktemp -d)"
pids=()
aufraeumen() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # BEHALTE=1 laesst Orcas Protokoll liegen.
  if [ -n "${BEHALTE:-}" ]; then echo "Protokoll: $arbeit/orca.log" >&2; else rm -rf "$arbeit"; fi
}
trap aufraeumen EXIT
fehler() { echo "orca: $*" >&2; [ ! -f "$arbeit/orca.log" ] || gesagt | tail -n 30 >&2; exit 1; }

export HOME="$arbeit" XDG_CONFIG_HOME="$arbeit/config" XDG_RUNTIME_DIR="$arbeit/lauf"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Sprachausgabe ohne Ton: ein Modul, das nichts spricht, auf ALSAs Nullgeraet. Orca schreibt
# trotzdem jede Aeusserung in sein Protokoll.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
printf '%s\n' 'AddModule "stumm" "sd_generic" "stumm.conf"' 'DefaultModule stumm' \
  'DefaultLanguage "de"' 'AudioOutputMethod "alsa"' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf '%s\n' 'GenericExecuteSynth "true"' 'AddVoice "de" "MALE1" "de"' \
  >"$XDG_CONFIG_HOME/speech-dispatcher/modules/stumm.conf"
printf '%s\n' 'pcm.!default { type null }' >"$HOME/.asoundrc"

exec {rohr}<> <(:)
Xvfb -displayfd "$rohr" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
pids+=($!)
read -r -u "$rohr" nummer
export DISPLAY=":$nummer" QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_ACCESSIBILITY
exec {bus}<> <(:)
dbus-daemon --session --nofork --print-address="$bus" &
pids+=($!)
read -r -u "$bus" DBUS_SESSION_BUS_ADDRESS
export DBUS_SESSION_BUS_ADDRESS

orca --replace --debug-file="$arbeit/orca.log" >/dev/null 2>&1 &
pids+=($!)

# Was Orca sprach, eine Aeusserung je Zeile.
gesagt() { grep -a "SPEECH OUTPUT" "$arbeit/orca.log" | sed "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/"; }
# Wartet, bis Orca in einer Aeusserung alle Texte zusammen sagte.
hoere() {
  local ende=$((SECONDS + ${warte:-20})) filter=(cat) text
  for text in "$@"; do filter+=("|" grep -F -- "$(printf %q "$text")"); done
  until gesagt 2>/dev/null | eval "${filter[*]}" | grep -q .; do
    ((SECONDS < ende)) || fehler "Orca sagte nicht zusammen: $*"
    sleep 0.2
  done
  echo "gehoert: $*"
}
# Wie hoere, aber ohne abzubrechen: Orca 43 nennt den Namen eines Felds nicht bei jedem
# Fokuswechsel (mal nur den markierten Wert), je nach Reihenfolge der Ereignisse.
vermerke() { (warte=5 hoere "$@" 2>/dev/null) || echo "nicht gehoert: $*"; }
# Wartet, bis Orca genau diesen Wert als eine Aeusserung sagte (markiert oder nicht).
wert() {
  local ende=$((SECONDS + 20))
  until gesagt 2>/dev/null | sed -E 's/\.$//; s/ (selected|unselected)$//' | grep -qxF -- "$1"; do
    ((SECONDS < ende)) || fehler "Orca sagte den Wert nicht ganz: $1"
    sleep 0.2
  done
  echo "Wert gehoert: $1"
}
fenster() {
  local kennung ende=$((SECONDS + 20))
  until kennung="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" &&
    [ -n "$kennung" ]; do
    ((SECONDS < ende)) || fehler "Fenster \"$1\" erscheint nicht"
    sleep 0.2
  done
  echo "$kennung"
}
taste() { xdotool windowfocus --sync "$1" key --clearmodifiers "${@:2}"; }

until [ -f "$arbeit/orca.log" ] && grep -aq "SPEECH OUTPUT" "$arbeit/orca.log"; do
  ((SECONDS < 30)) || fehler "Orca spricht nicht"
  sleep 0.2
done

mkdir "$arbeit/programm"
cp "$bau/kettenruf" "$arbeit/programm/"
"$arbeit/programm/kettenruf" >/dev/null 2>&1 &
pids+=($!)
hinweis="$(fenster Hinweis)"
# Der Hinweis ganz, in einem Fluss und einmal.
hoere "Hinweis" "Willkommen Sie benutzen" "groben Überblick" "zu bekommen. Viel Spaß"
[ "$(gesagt | grep -c "Sie benutzen dises Programm")" -eq 1 ] || fehler "Hinweis doppelt gelesen"
taste "$hinweis" alt+p
haupt="$(fenster Kettenruf)"
hoere "Normal starten" "push button"
taste "$haupt" Tab
hoere "Programm beenden" "push button"

# Optionen: Felder mit Namen und ganzem Wert, auch einem langen Pfad.
# Orca hoert jede Taste mit; kommt das Menue nicht, noch einmal.
for versuch in 1 2 3 4 5; do
  taste "$haupt" alt+b
  ende=$((SECONDS + 3))
  until [ "$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | wc -l)" -gt 1 ] ||
    ((SECONDS >= ende)); do
    sleep 0.2
  done
  [ "$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | wc -l)" -le 1 ] || break
  ((versuch < 5)) || fehler "Menue erscheint nicht"
done
xdotool key --clearmodifiers o
optionen="$(fenster Optionen)"
taste "$optionen" alt+b
# Orca nennt ein Feld nach seinem Etikett (samt Doppelpunkt) und sagt den markierten Wert danach;
# geprueft wird, dass der Wert ganz ankommt.
vermerke "Bezeichnung" "text"
wert "Normal starten"
xdotool key --clearmodifiers Tab
vermerke "Hilfe zu Bezeichnung" "push button"
xdotool key --clearmodifiers Tab
vermerke "Anmerkung" "text"
wert "Kommentar"
taste "$optionen" alt+w
vermerke "Programm" "text"
wert 'C:\Programme\Internet Explorer\IEXPLORE.EXE'
xdotool key --clearmodifiers Tab
vermerke "Hilfe zu Programm" "push button"
xdotool key --clearmodifiers Tab
vermerke "Durchsuchen" "push button"
xdotool key --clearmodifiers Tab
vermerke "Parameter" "text"
wert "DFÜ-Netzwerk"
echo "Orca sagte jeden Wert ganz."
