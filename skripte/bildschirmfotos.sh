#!/usr/bin/env bash
# Bildschirmfotos aller Fenster fuer die README, unter einem eigenen Xvfb aus den vorbereiteten
# Einstellungen in doku/setups/. Aufruf: skripte/bildschirmfotos.sh [Bauverzeichnis]
# Installiert fehlende Werkzeuge (Xvfb, xdotool, ImageMagick), baut das Programm und ersetzt die
# PNGs in doku/bilder/; jedes zeigt nur sein Fenster.
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel="$PWD"
bau="$(realpath -m "${1:-build}")"
setups="$wurzel/doku/setups"
bilder="$wurzel/doku/bilder"

source skripte/pakete.sh
installiere_fehlende xvfb xdotool imagemagick

# Ein noch leeres Bauverzeichnis wird wie der Startbefehl eingerichtet; gebraucht wird nur das Programm.
installiere_listen bauen
[ -f "$bau/CMakeCache.txt" ] || cmake --preset programm -B "$bau" >/dev/null
cmake --build "$bau" --target kettenruf

arbeit="$(mktemp -d)"
xvfb=""
programm=""
aufraeumen() {
  [ -z "$programm" ] || kill "$programm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$arbeit"
}
trap aufraeumen EXIT

exec {rohr}<> <(:)
Xvfb -displayfd "$rohr" -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null &
xvfb=$!
read -r -u "$rohr" nummer
export DISPLAY=":$nummer"
# Kein Desktop-Thema und keine Skalierung von aussen: jedes Bild sieht ueberall gleich aus.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
export QT_QPA_PLATFORM=xcb

fehler() { echo "bildschirmfotos: $*" >&2; exit 1; }

# Wartet auf das sichtbare Fenster mit genau diesem Titel und gibt seine Kennung aus.
fenster() {
  local titel="$1" kennung ende=$((SECONDS + 15))
  until kennung="$(xdotool search --onlyvisible --name "^${titel}\$" 2>/dev/null | head -n 1)" &&
    [ -n "$kennung" ]; do
    ((SECONDS < ende)) || fehler "Fenster \"$titel\" erscheint nicht"
    kill -0 "$programm" 2>/dev/null || fehler "Kettenruf endete vor \"$titel\""
    sleep 0.1
  done
  echo "$kennung"
}

# Wartet, bis die Innenhoehe des Fensters stimmt (Gruppen, die das Fenster wachsen lassen).
innenhoehe() {
  local kennung="$1" soll="$2" ende=$((SECONDS + 15)) HEIGHT=0
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$kennung" | grep '^HEIGHT=')"
    [ "$HEIGHT" -ne "$soll" ] || return 0
    ((SECONDS < ende)) || fehler "Fenster $kennung bleibt $HEIGHT statt $soll hoch"
    sleep 0.1
  done
}

taste() {
  local kennung="$1"
  shift
  xdotool windowfocus --sync "$kennung" key --clearmodifiers "$@"
}

tippe() {
  xdotool windowfocus --sync "$1" type --delay 20 "$2"
}

# Ein aufgeklapptes Menue ist ein eigenes Fenster ohne Titel; gewartet wird auf das n-te.
warte_auf_menue() {
  local anzahl="${1:-1}" ende=$((SECONDS + 15))
  until [ "$(xdotool search --onlyvisible --pid "$programm" 2>/dev/null | wc -l)" -gt "$anzahl" ]; do
    ((SECONDS < ende)) || fehler "Menue erscheint nicht"
    sleep 0.1
  done
}

abbild() { import -window "$1" ppm:- | md5sum; }

# Wartet, bis das Fenster anders aussieht als das Abbild vorher, und dann zur Ruhe kommt.
warte_auf_aenderung() {
  local kennung="$1" vorher="$2" anlass="$3" ende=$((SECONDS + 15))
  while [ "$(abbild "$kennung")" = "$vorher" ]; do
    ((SECONDS < ende)) || fehler "Fenster $kennung aendert sich nicht nach $anlass"
    sleep 0.1
  done
  ruhig "$kennung"
}

# Tasten an ein Fenster, das dabei sichtbar anders wird: wartet, bis es das ist.
aendere() {
  local kennung="$1" vorher
  shift
  vorher="$(abbild "$kennung")"
  taste "$kennung" "$@"
  warte_auf_aenderung "$kennung" "$vorher" "$*"
}

# Mausklick, der das Fenster sichtbar aendert; danach steht die Maus auf freier Flaeche.
klicke() {
  local kennung="$1" vorher
  vorher="$(abbild "$kennung")"
  xdotool mousemove --window "$kennung" "$2" "$3" click 1 mousemove --window "$kennung" "$4" "$5"
  warte_auf_aenderung "$kennung" "$vorher" "dem Klick"
}

# Wartet, bis zwei Aufnahmen im Abstand von 0,2 s gleich sind: fertig gemalt, kein gedrueckter
# Knopf mehr (ein Alt+Buchstabe klickt erst nach 0,1 s).
ruhig() {
  local kennung="$1" vorher="" jetzt ende=$((SECONDS + 15))
  while :; do
    jetzt="$(abbild "$kennung")"
    [ "$jetzt" != "$vorher" ] || return 0
    ((SECONDS < ende)) || fehler "Fenster $kennung kommt nicht zur Ruhe"
    vorher="$jetzt"
    sleep 0.2
  done
}

foto() {
  ruhig "$1"
  import -window "$1" -strip -define png:exclude-chunks=date,time "$bilder_neu/$2.png"
  echo "doku/bilder/$2.png"
}

# Frisches Verzeichnis mit einer Kopie des Programms und der vorbereiteten setup.cfg (oder keiner).
starte() {
  local setup="$1" verzeichnis
  verzeichnis="$(mktemp -d "$arbeit/sitzung-XXXXXX")"
  cp "$bau/kettenruf" "$verzeichnis/kettenruf"
  [ -z "$setup" ] || cp "$setups/$setup" "$verzeichnis/setup.cfg"
  (cd "$verzeichnis" && exec ./kettenruf) >"$verzeichnis/ausgabe.txt" 2>&1 &
  programm=$!
}

# Ende einer Sitzung: gespeichert wird beim Beenden ohnehin nichts.
beende() {
  kill "$programm"
  wait "$programm" 2>/dev/null || true
  programm=""
}

# Oeffnet ueber das Menue des Hauptfensters: Alt+Menuebuchstabe, dann der Eintrag.
menue() {
  local haupt
  haupt="$(fenster Kettenruf)"
  taste "$haupt" "alt+$1"
  warte_auf_menue
  xdotool key --clearmodifiers "$2"
}

# Untermenue "Hinzufügen" im Menue "&Bearbeiten", dann der Eintrag.
hinzufuegen() {
  local haupt
  haupt="$(fenster Kettenruf)"
  taste "$haupt" alt+b
  warte_auf_menue
  xdotool key --clearmodifiers Right
  warte_auf_menue 2
  xdotool key --clearmodifiers "$1"
}

# Jedes Bild in einer eigenen Sitzung; die Bilder ersetzen die alten erst, wenn alle gelungen sind.
bilder_neu="$arbeit/bilder"
mkdir -p "$bilder_neu"

# Erster Start: ohne setup.cfg begruesst der Hinweis.
starte ""
hinweis="$(fenster Hinweis)"
foto "$hinweis" hinweis
beende

# Startpasswort ("Sesam42"): die Abfrage, schon etwas getippt; Tab nimmt den Fokus vom Feld.
starte passwort.cfg
abfrage="$(fenster Passwort)"
tippe "$abfrage" "Sesam"
aendere "$abfrage" Tab
foto "$abfrage" passwort
beende

# Drei Zugaenge mit Kommentaren, vier Programme.
starte beispiel.cfg
haupt="$(fenster Kettenruf)"
foto "$haupt" hauptfenster
beende

# Hohe Pixeldichte: dasselbe Hauptfenster doppelt skaliert, als Ganzes vergroessert.
QT_SCALE_FACTOR=2 starte beispiel.cfg
haupt="$(fenster Kettenruf)"
foto "$haupt" hauptfenster-2x
beende

# Programmliste mit geoeffneten Entfernoptionen (Animation aus: sofort offen); in der Platzbox
# ("5", darunter 4 bis 1) waehlt Pfeil ab das vierte Programm, Tab nimmt den Schreibzeiger mit.
starte beispiel.cfg
hinzufuegen p
editor="$(fenster "Programme hinzufügen")"
taste "$editor" alt+e
innenhoehe "$editor" 270
klicke "$editor" 128 114 200 5
aendere "$editor" Down
aendere "$editor" Tab
foto "$editor" programme
beende

# Zwei Zugaenge: der Editor oeffnet ohne Meldung auf dem freien dritten Platz; Pfeil ab in der
# Nummernbox zeigt den zweiten Zugang.
starte zwei_zugaenge.cfg
hinzufuegen t
editor="$(fenster "Telefongeselschaften hinzufügen")"
taste "$editor" alt+e
innenhoehe "$editor" 255
klicke "$editor" 220 91 200 5
aendere "$editor" Down
aendere "$editor" Tab
foto "$editor" startsoftware
beende

# Optionen geschlossen, mit Beschriftung, und "Er&weitert" an ihrer Stelle.
starte beispiel.cfg
menue b o
optionen="$(fenster Optionen)"
foto "$optionen" optionen
taste "$optionen" alt+b
innenhoehe "$optionen" 335
foto "$optionen" optionen-beschriftung
aendere "$optionen" alt+w
foto "$optionen" optionen-dfue
beende

starte beispiel.cfg
menue b o
optionen="$(fenster Optionen)"
taste "$optionen" alt+p
innenhoehe "$optionen" 335
foto "$optionen" optionen-passwort
beende

starte beispiel.cfg
menue b o
optionen="$(fenster Optionen)"
taste "$optionen" alt+t
standard="$(fenster Standard)"
foto "$standard" standard
beende

# Hilfe ueber "Bedie&nung des Programms", dann zwei weitere Themen per Mausklick. Die Maus geht
# danach auf freie Flaeche (sonst bleibt ein Thema unterstrichen). Der Fokus steht auf dem
# Thema, also blinkt kein Schreibzeiger in der Seite.
starte beispiel.cfg
menue h n
hilfe="$(fenster Hilfe)"
xdotool mousemove --window "$hilfe" 150 410
foto "$hilfe" hilfe-seite1
for thema in 2 4; do
  klicke "$hilfe" 40 $((36 + 24 * thema + 6)) 150 410
  foto "$hilfe" "hilfe-seite$thema"
done
beende

starte beispiel.cfg
menue h i
hilfe="$(fenster Hilfe)"
foto "$hilfe" hilfe-info
beende

mkdir -p "$bilder"
rm -f "$bilder"/*.png
mv "$bilder_neu"/*.png "$bilder"/
