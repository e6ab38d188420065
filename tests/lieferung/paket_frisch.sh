#!/usr/bin/env bash
# Laeuft auf einem frischen Debian 12 (skripte/frisch.sh): installiert das Debian-Paket mit apt,
# startet kettenruf als gewoehnlicher Benutzer (offscreen), erwartet setup.cfg mit 69 Zeilen in
# ~/.config/kettenruf/ und findet nach apt-get purge nichts mehr vom Paket unter /usr.
# Aufruf: paket_frisch.sh PAKET.deb
set -euo pipefail
paket="$(realpath "$1")"
falsch() {
  echo "FEHLER: $*" >&2
  exit 1
}

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
vorher=$(dpkg-query -W -f='${Status}\n' | grep -c "install ok installed")
apt-get install -y -qq "$paket" >/dev/null
nachher=$(dpkg-query -W -f='${Status}\n' | grep -c "install ok installed")
command -v kettenruf >/dev/null || falsch "kettenruf ist nicht im PATH"
dateien=$(dpkg -L kettenruf)

useradd --create-home nutzer
runuser -u nutzer -- env -i HOME=/home/nutzer PATH=/usr/bin:/bin LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen kettenruf >/tmp/kettenruf.log 2>&1 &
programm=$!
setup=/home/nutzer/.config/kettenruf/setup.cfg
for ((i = 0; i < 100; i++)); do
  [ -f "$setup" ] && [ "$(tr -cd '\n' <"$setup" | wc -c)" -eq 69 ] && break
  sleep 0.2
done
sleep 1
kill -0 "$programm" 2>/dev/null || { cat /tmp/kettenruf.log; falsch "kettenruf lief nicht"; }
kill "$programm"
wait "$programm" 2>/dev/null || true
[ -f "$setup" ] || { cat /tmp/kettenruf.log; falsch "kein $setup"; }
[ "$(tr -cd '\n' <"$setup" | wc -c)" -eq 69 ] || falsch "$setup hat nicht 69 Zeilen"
[ "$(stat -c %U:%a "$(dirname "$setup")")" = "nutzer:700" ] || falsch "Konfigurationsordner nicht nutzer:700"

apt-get purge -y -qq kettenruf >/dev/null
while read -r datei; do
  case "$datei" in
  /usr/*) [ -d "$datei" ] || [ ! -e "$datei" ] || falsch "nach purge noch da: $datei" ;;
  esac
done <<<"$dateien"
[ ! -e /usr/share/doc/kettenruf ] || falsch "nach purge noch da: /usr/share/doc/kettenruf"
echo "Paket: $((nachher - vorher)) Pakete mit installiert, setup.cfg in ~/.config/kettenruf/, purge sauber"
