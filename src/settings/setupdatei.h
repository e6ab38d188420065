#pragma once
// setup.cfg: 69 Zeilen an festen Stellen, Windows-1252, CR LF.
#include <filesystem>

#include "settings/setup.h"

namespace settings {

std::filesystem::path setupPfad();

// Liest setup.cfg; legt die Standarddatei an, wenn sie fehlt oder leer ist.
void lesesetup(TSetup& setup, TLaufzustand& zustand);
// Schreibt die Standarddatei und fuellt setup mit den Standardwerten.
void standardsetup(TSetup& setup, TLaufzustand& zustand);
// Schreibt setup ganz; ein Klartext-Passwort wird vorher zu seinem Hash.
void schreibsetup(TSetup& setup);
// Die Werte der Standarddatei nur im Speicher, samt Groesse und AufrufnummerText; schreibt nichts.
void standardwerte(TSetup& setup);

} // namespace settings
