#pragma once
// Starten ueber die Shell-Naht: ein Programm, und die Programmliste der Einstellungen.
#include <string>

#include "settings/setup.h"

namespace launch {

void starteProgramm(const std::string& datei, const std::string& parameter,
                    const std::string& verzeichnis, int anzeige);

// Startet die Plaetze 1..9 der Reihe nach, jeden so oft wie seine Anzahl sagt, bis zum ersten
// unbesetzten Platz. Scheitern kann die Folge nicht: ein Fehlstart meldet sich nur im Protokoll.
void starteProgrammfolge(const settings::TSetup& setup);

} // namespace launch
