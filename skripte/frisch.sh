#!/usr/bin/env bash
# Fuehrt BEFEHL auf einem brandneuen, minimalen Debian 12 aus: in einem Klon des eingecheckten
# Stands (HEAD), als root, ohne Standardeingabe und mit sauberer Umgebung. So faellt jeder
# Installationsschritt auf, der nur auf einem eingerichteten Rechner zufaellig nicht fehlt.
#
# Aufruf: skripte/frisch.sh [-a ABLAGE] BEFEHL
#   BEFEHL laeuft mit bash -c im Klon (/kettenruf).
#   -a ABLAGE: dieser Ordner des Rechners liegt im frischen System unter /ablage
#              (etwa um ein gebautes Paket heraus- und in ein anderes frisches System hineinzutragen).
#
# Braucht root (mmdebstrap, mount, chroot) und installiert mmdebstrap bei Bedarf. Alle Mounts
# leben in einem eigenen Mount- und PID-Namensraum und verschwinden mit ihm; das System selbst
# wird danach geloescht, auch bei Abbruch.
set -euo pipefail
cd "$(dirname "$0")/.."

ablage=""
if [ "${1:-}" = "-a" ]; then
  ablage="$(realpath "$2")"
  shift 2
fi
if [ $# -ne 1 ]; then
  echo "Aufruf: skripte/frisch.sh [-a ABLAGE] BEFEHL" >&2
  exit 2
fi
befehl="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "frisch.sh: braucht root (mmdebstrap, mount, chroot)" >&2
  exit 2
fi

source skripte/pakete.sh
installiere_listen frisch

kopf="$(git rev-parse HEAD)"
wurzel="$(mktemp -d "${TMPDIR:-/tmp}/kettenruf-frisch-XXXXXX")"
namensraum=""
aufraeumen() {
  local status=$?
  trap - EXIT INT TERM
  # Mit dem ersten Prozess des PID-Namensraums enden alle darin, und mit ihnen die Mounts.
  if [ -n "$namensraum" ]; then
    kill -KILL "$namensraum" 2>/dev/null || true
    wait "$namensraum" 2>/dev/null || true
  fi
  rm -rf --one-file-system "$wurzel"
  exit "$status"
}
trap aufraeumen EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "frisch.sh: neues Debian 12 in $wurzel" >&2
mmdebstrap --quiet --variant=minbase --include=git,ca-certificates bookworm "$wurzel" >&2
git clone -q --no-checkout "$PWD" "$wurzel/kettenruf"
git -C "$wurzel/kettenruf" checkout -q "$kopf"
[ -z "$ablage" ] || mkdir "$wurzel/ablage"

# Im eigenen Namensraum: die Wurzel auf sich selbst, damit / dort ein Einhaengepunkt ist (wie auf
# einem echten Rechner), dazu proc, sys, dev und die Ablage; dann der Befehl per chroot.
innen='
set -eu
mount --bind "$WURZEL" "$WURZEL"
mount -t proc proc "$WURZEL/proc"
mount --rbind /sys "$WURZEL/sys"
mount --rbind /dev "$WURZEL/dev"
mount -t tmpfs tmpfs "$WURZEL/run"
[ -z "$ABLAGE" ] || mount --bind "$ABLAGE" "$WURZEL/ablage"
exec chroot "$WURZEL" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd /kettenruf && $BEFEHL"
'
WURZEL="$wurzel" ABLAGE="$ablage" BEFEHL="$befehl" \
  unshare --mount --propagation private --pid --fork --kill-child \
  /bin/sh -c "$innen" </dev/null &
namensraum=$!
wait "$namensraum"
