#pragma once
// Starten ueber die Shell-Naht: ein Programm, und die Programmliste der Einstellungen.
#include <optional>
#include <string>
#include <vector>

#include "base/shell.h"
#include "settings/setup.h"

namespace launch {

std::optional<base::Fehlstart> starteProgramm(const std::string& datei,
                                              const std::string& parameter,
                                              const std::string& verzeichnis);

// Startet die Plaetze 1..9 der Reihe nach, jeden so oft wie seine Anzahl sagt, bis zum ersten
// unbesetzten Platz. Ein Fehlstart haelt die Folge nicht auf; sie gibt alle in Startreihenfolge
// zurueck.
std::vector<base::Fehlstart> starteProgrammfolge(const settings::TSetup& setup);

} // namespace launch
