#pragma once
// Ein Programm, dessen Ende Kettenruf sieht: der Verbindungsschritt. Alle Kinder raeumt der Kern
// ab (SA_NOCLDWAIT), ihr Status ist verloren; darum startet ein Zeuge das Programm, wartet auf
// es und schreibt seinen Status in eine Pipe. Der Zeuge selbst wird abgeraeumt wie jedes Kind.
#include <optional>
#include <string>
#include <vector>

#include "base/deskriptor.h"

namespace launch {

// Wie posix_spawn mit denselben Zusagen (eigene Sitzung, 0-2 auf /dev/null, keine Deskriptoren
// ab 3, leere Signalmaske, alle Signale auf Vorgabe, Arbeitsverzeichnis, keine Shell). imPfad:
// programm wird im PATH gesucht. Gibt den Fehler (errno) zurueck, 0 bei Erfolg; dann ist ende
// gesetzt und wird lesbar, sobald das Programm endet.
int starteSichtbar(const std::string& programm, std::vector<std::string>& argumente, bool imPfad,
                   const std::string& verzeichnis, base::Deskriptor& ende);

// Exit-Code (128 + Signal bei einem Signal) des beendeten Programms; nichts, solange es laeuft.
// Starb der Zeuge vorher, gilt 255.
std::optional<int> endstatus(int ende);

} // namespace launch
