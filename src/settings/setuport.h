#pragma once
// Wo setup.cfg liegt.
#include <filesystem>

namespace settings {

// Neben dem Programm, wenn dieser Ordner beschreibbar ist oder schon ein beschreibbares
// setup.cfg hat (eine tragbare Kopie bleibt tragbar). Sonst im Konfigurationsordner des
// Benutzers (konfigurationsordner()), der dazu mit Modus 0700 angelegt wird; gelingt auch das
// nicht, bleibt es beim Programmordner, und Lesen oder Schreiben melden dort den Fehler.
// Jeder Zugriff fragt neu, damit Lesen und Schreiben stets dieselbe Datei treffen.
std::filesystem::path setupPfad();

// $XDG_CONFIG_HOME/kettenruf, oder ~/.config/kettenruf, wenn die Variable fehlt oder kein
// absoluter Pfad ist; legt nichts an.
std::filesystem::path konfigurationsordner();

} // namespace settings
