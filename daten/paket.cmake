# Debian-Paket ueber CPack: cpack -G DEB im Bauverzeichnis gibt kettenruf_2.0-1_amd64.deb,
# installiert nach /usr. Die Bibliotheken ermittelt dpkg-shlibdeps aus dem Programm; dazu kommt,
# was Kettenruf zur Laufzeit aufruft oder laedt.
set(CPACK_PACKAGE_NAME kettenruf)
set(CPACK_PACKAGE_VENDOR "Kettenruf-Team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "startet die Programme für den Weg ins Netz mit einem Klick")
set(CPACK_PACKAGE_DESCRIPTION
    "Kettenruf startet eine Kette von bis zu neun Programmen (Gebührenzähler,\n\
Mailprogramm, Firewall, Browser, Zugangssoftware) der Reihe nach mit einem\n\
Klick, jedes so oft wie eingestellt. Bis zu drei Zugangsprogramme bekommen je\n\
einen eigenen Knopf; dazu kommen ein Verbindungsschritt, ein Countdown und ein\n\
Startpasswort. Die Einstellungen stehen in einer Textdatei, setup.cfg.")
set(CPACK_PACKAGE_CONTACT "Kettenruf-Team <feedback@kettenruf.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.kettenruf.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcrypto laedt Kettenruf erst beim ersten Passwort (dlopen): dpkg-shlibdeps sieht sie nicht.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libssl3 (>= 3.0.0), xdg-utils, fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
# Qts Wayland-Plattform: noetig nur in einer Wayland-Sitzung ohne XWayland (sonst nimmt Kettenruf
# XWayland); apt installiert Empfehlungen mit, ein Minimalsystem ohne Wayland spart sie.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
