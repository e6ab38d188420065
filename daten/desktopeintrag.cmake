# Laeuft beim Installieren (eintrag_quelle, eintrag_bau, eintrag_ziel setzt daten/CMakeLists.txt):
# erst dann steht das Praefix fest (cmake --install --prefix, cpack). Der Desktop-Eintrag nennt
# das Programm nur beim Namen, wo sein bin im PATH einer frischen Anmeldung liegt (/usr,
# /usr/local); sonst, etwa unter ~/.local, startete der Menueeintrag nichts und steht der volle
# Pfad im Exec.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(programm kettenruf)
else()
  # Maskiert nach den Regeln von freedesktop.org: in Anfuehrungszeichen, vor " ` $ ein \, das
  # als Zeichen der Datei selbst doppelt steht, % als %%. Ein \ im Praefix nimmt schon CMake nicht.
  set(pfad "${CMAKE_INSTALL_PREFIX}/bin/kettenruf")
  foreach(zeichen "\"" "`" "$")
    string(REPLACE "${zeichen}" "\\\\${zeichen}" pfad "${pfad}")
  endforeach()
  string(REPLACE "%" "%%" pfad "${pfad}")
  set(programm "\"${pfad}\"")
endif()
file(READ "${eintrag_quelle}" inhalt)
string(REPLACE "\nExec=kettenruf" "\nExec=${programm}" inhalt "${inhalt}")
file(WRITE "${eintrag_bau}" "${inhalt}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${eintrag_ziel}" TYPE FILE FILES "${eintrag_bau}")
