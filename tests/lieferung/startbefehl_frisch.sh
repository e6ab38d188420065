#!/usr/bin/env bash
# Laeuft auf einem frischen Debian 12 (skripte/frisch.sh): der Startbefehl der README bringt das
# Programm hoch, legt setup.cfg mit 69 Zeilen an und verlangt kein Paket, das nur die Tests
# oder das Debian-Paket brauchen. Gibt Zeit bis zum ersten Fenster und die Paketzahl aus.
set -euo pipefail
cd "$(dirname "$0")/../.."
source skripte/pakete.sh

vorher=$(dpkg-query -W -f='${Status}\n' | grep -c "install ok installed")
beginn=$(date +%s)
QT_QPA_PLATFORM=offscreen skripte/starten.sh >startbefehl.log 2>&1 &
start=$!
trap 'kill "$start" 2>/dev/null || true' EXIT

# setup.cfg entsteht beim ersten Zeigen des Hauptfensters, direkt vor dem Hinweis.
setup=build/setup.cfg
for ((i = 0; i < 1800; i++)); do
  [ -f "$setup" ] && [ "$(tr -cd '\n' <"$setup" | wc -c)" -eq 69 ] && break
  kill -0 "$start" 2>/dev/null || { cat startbefehl.log; echo "FEHLER: Startbefehl endete" >&2; exit 1; }
  sleep 0.5
done
dauer=$(($(date +%s) - beginn))
[ -f "$setup" ] || { cat startbefehl.log; echo "FEHLER: kein setup.cfg nach 15 Minuten" >&2; exit 1; }
zeilen=$(tr -cd '\n' <"$setup" | wc -c)
[ "$zeilen" -eq 69 ] || { echo "FEHLER: setup.cfg hat $zeilen Zeilen statt 69" >&2; exit 1; }
sleep 2
kill -0 "$start" 2>/dev/null || { cat startbefehl.log; echo "FEHLER: Programm lief nicht weiter" >&2; exit 1; }

nachher=$(dpkg-query -W -f='${Status}\n' | grep -c "install ok installed")
# Ein Testpaket, das nur als Abhaengigkeit der Baupakete kam (libx11-dev ueber Qt), zaehlt nicht;
# von Hand verlangt darf der Startbefehl keines haben.
fremd=()
verlangt=$(apt-mark showmanual)
for paket in $(pakete_der_liste testen) $(pakete_der_liste paket); do
  grep -qx "$paket" <<<"$verlangt" && fremd+=("$paket")
done
if ((${#fremd[@]})); then
  echo "FEHLER: der Startbefehl installierte Testpakete: ${fremd[*]}" >&2
  exit 1
fi
echo "Startbefehl: Fenster nach $dauer s, $((nachher - vorher)) Pakete installiert, setup.cfg mit 69 Zeilen"
