# Zum Einbinden (source): installiert die genannten Debian-Pakete, die noch fehlen,
# als root oder ueber sudo.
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
