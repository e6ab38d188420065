# Zum Einbinden (source): installiert Debian-Pakete, die noch fehlen, als root oder ueber sudo.

# Die Pakete einer Liste in skripte/pakete/ (ohne Kommentare und Leerzeilen).
pakete_der_liste() {
  sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "${BASH_SOURCE[0]}")/pakete/$1.txt"
}

installiere_fehlende() {
  local fehlend=() paket
  for paket in "$@"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
  done
  ((${#fehlend[@]})) || return 0
  local als_root=()
  [ "$(id -u)" -eq 0 ] || als_root=(sudo)
  "${als_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
}

# Installiert, was von den genannten Listen fehlt.
installiere_listen() {
  local liste pakete=()
  for liste in "$@"; do
    mapfile -t -O "${#pakete[@]}" pakete < <(pakete_der_liste "$liste")
  done
  installiere_fehlende "${pakete[@]}"
}
