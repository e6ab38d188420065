#!/bin/sh
# Installiert den Bau wie die README fuer einen Benutzer nach ~/.local und prueft, was ein Desktop
# dort erwartet; entfernt ihn dann wie die README. Das Paket (Praefix /usr) behaelt den blanken
# Programmnamen im Desktop-Eintrag.
set -eu
bau=$1
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}

DESTDIR=$ziel/paket cmake --install "$bau" --prefix /usr >/dev/null
grep -qx 'Exec=kettenruf' "$ziel/paket/usr/share/applications/kettenruf.desktop" ||
    falsch "Exec des Pakets ist nicht kettenruf"

# Ein Heimordner mit Zeichen, die im Exec maskiert sein muessen.
heim="$ziel/Max \$Muster\"\`"
praefix=$heim/.local
mkdir "$heim"
cmake --install "$bau" --prefix "$praefix" >/dev/null

[ -f "$praefix/bin/kettenruf" ] && [ -x "$praefix/bin/kettenruf" ] ||
    falsch "bin/kettenruf fehlt oder ist nicht ausfuehrbar"

eintrag=$praefix/share/applications/kettenruf.desktop
if [ ! -f "$eintrag" ]; then
    falsch "share/applications/kettenruf.desktop fehlt"
elif ! command -v desktop-file-validate >/dev/null; then
    falsch "desktop-file-validate fehlt (Paket desktop-file-utils)"
else
    # Der Pruefer meldet Hinweise auch bei Erfolg; jede Ausgabe zaehlt als Fehler.
    ausgabe=$(desktop-file-validate "$eintrag" 2>&1) || falsch "desktop-file-validate scheitert"
    [ -z "$ausgabe" ] || falsch "desktop-file-validate: $ausgabe"
    # Icon muss auf das verweisen, was daneben installiert ist; Exec startet der Menueeintrag
    # unten, die Aktionen rufen dasselbe Programm.
    grep -qx 'Icon=kettenruf' "$eintrag" || falsch "Icon ist nicht kettenruf"
    [ "$(sed -n 's/^Exec=\("[^"]*"\|[^ ]*\).*/\1/p' "$eintrag" | sort -u | wc -l)" = 1 ] ||
        falsch "die Aktionen rufen ein anderes Programm: $(grep '^Exec=' "$eintrag")"
fi

symbole=$praefix/share/icons/hicolor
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
[ -f "$praefix/share/kettenruf/installiert" ] || falsch "share/kettenruf/installiert fehlt"
env -u XDG_CONFIG_HOME HOME="$heim" "$praefix/bin/kettenruf" --help >/dev/null ||
    falsch "kettenruf --help scheitert"
[ "$(ls -A "$heim")" = .local ] || falsch "--help legt etwas an: $(ls -A "$heim")"
# Der Menueeintrag startet das Programm mit dem PATH einer frischen Anmeldung.
env -i HOME="$heim" PATH=/usr/local/bin:/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    gio launch "$eintrag" >/dev/null 2>&1 || falsch "gio launch scheitert am Desktop-Eintrag"
datei=$heim/.config/kettenruf/setup.cfg
for _ in $(seq 100); do
    [ -s "$datei" ] && break
    sleep 0.1
done
# gio nennt die Nummer des Programms nicht: es ist der Prozess mit genau dieser Programmdatei.
for prozess in /proc/[0-9]*; do
    [ "$(readlink "$prozess/exe" 2>/dev/null)" = "$praefix/bin/kettenruf" ] &&
        kill "${prozess#/proc/}" 2>/dev/null
done
[ "$(ls -A "$praefix/bin")" = kettenruf ] || falsch "neben dem Programm liegt: $(ls -A "$praefix/bin")"
if [ -s "$datei" ]; then
    [ "$(stat -c %a "$datei")" = 600 ] || falsch "setup.cfg hat Modus $(stat -c %a "$datei")"
    [ "$(stat -c %a "$(dirname "$datei")")" = 700 ] || falsch "Konfigurationsordner nicht 0700"
else
    falsch "keine setup.cfg unter ~/.config/kettenruf"
fi

# Entfernen wie in der README: nichts von Kettenruf bleibt im Praefix.
(cd "$bau" && xargs -d '\n' rm -f -- <install_manifest.txt &&
    rmdir "$praefix/share/kettenruf" "$praefix/share/doc/kettenruf") || falsch "Entfernen scheitert"
rest=$(find "$praefix" -type f -o -name '*kettenruf*')
[ -z "$rest" ] || falsch "nach dem Entfernen noch da: $rest"

exit "$fehler"
