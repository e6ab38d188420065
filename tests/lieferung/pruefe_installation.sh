#!/bin/sh
# Installiert den Bau in ein frisches Praefix und prueft, was ein Desktop dort erwartet.
set -eu
bau=$1
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}

cmake --install "$bau" --prefix "$ziel" >/dev/null

[ -f "$ziel/bin/kettenruf" ] && [ -x "$ziel/bin/kettenruf" ] ||
    falsch "bin/kettenruf fehlt oder ist nicht ausfuehrbar"

eintrag=$ziel/share/applications/kettenruf.desktop
if [ ! -f "$eintrag" ]; then
    falsch "share/applications/kettenruf.desktop fehlt"
elif ! command -v desktop-file-validate >/dev/null; then
    falsch "desktop-file-validate fehlt (Paket desktop-file-utils)"
else
    # Der Pruefer meldet Hinweise auch bei Erfolg; jede Ausgabe zaehlt als Fehler.
    ausgabe=$(desktop-file-validate "$eintrag" 2>&1) || falsch "desktop-file-validate scheitert"
    [ -z "$ausgabe" ] || falsch "desktop-file-validate: $ausgabe"
    # Exec und Icon muessen auf das verweisen, was daneben installiert ist.
    grep -qx 'Exec=kettenruf' "$eintrag" || falsch "Exec ist nicht kettenruf"
    grep -qx 'Icon=kettenruf' "$eintrag" || falsch "Icon ist nicht kettenruf"
fi

symbole=$ziel/share/icons/hicolor
[ -f "$symbole/scalable/apps/kettenruf.svg" ] || falsch "scalable/apps/kettenruf.svg fehlt"

anzahl=0
for png in "$symbole"/*x*/apps/kettenruf.png; do
    [ -f "$png" ] || continue
    anzahl=$((anzahl + 1))
    ordner=$(basename "$(dirname "$(dirname "$png")")")
    # Breite und Hoehe stehen im IHDR-Block ab Byte 16, je vier Byte big-endian.
    set -- $(od -An -tu1 -j16 -N8 "$png")
    breite=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
    hoehe=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    [ "${breite}x${hoehe}" = "$ordner" ] ||
        falsch "$ordner/apps/kettenruf.png ist ${breite}x${hoehe}"
done
[ "$anzahl" -ge 2 ] || falsch "weniger als zwei PNG-Symbole unter hicolor"

# Die installierte Kopie schreibt nie neben sich, auch nicht als root; --help legt nichts an.
[ -f "$ziel/share/kettenruf/installiert" ] || falsch "share/kettenruf/installiert fehlt"
heim=$ziel/heim
mkdir "$heim"
env -u XDG_CONFIG_HOME HOME="$heim" "$ziel/bin/kettenruf" --help >/dev/null ||
    falsch "kettenruf --help scheitert"
[ -z "$(ls -A "$heim")" ] || falsch "--help legt etwas an: $(ls -A "$heim")"
env -u XDG_CONFIG_HOME HOME="$heim" QT_QPA_PLATFORM=offscreen "$ziel/bin/kettenruf" \
    >/dev/null 2>&1 &
programm=$!
datei=$heim/.config/kettenruf/setup.cfg
for _ in $(seq 100); do
    [ -s "$datei" ] && break
    sleep 0.1
done
kill "$programm" 2>/dev/null || true
wait "$programm" 2>/dev/null || true
[ "$(ls -A "$ziel/bin")" = kettenruf ] || falsch "neben dem Programm liegt: $(ls -A "$ziel/bin")"
if [ -s "$datei" ]; then
    [ "$(stat -c %a "$datei")" = 600 ] || falsch "setup.cfg hat Modus $(stat -c %a "$datei")"
    [ "$(stat -c %a "$(dirname "$datei")")" = 700 ] || falsch "Konfigurationsordner nicht 0700"
else
    falsch "keine setup.cfg unter ~/.config/kettenruf"
fi

exit "$fehler"
