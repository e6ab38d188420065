#pragma once
// Was ein Start dem Desktop meldet: alle Programme, die er nicht starten konnte, in einer
// Benachrichtigung mit Pfad und Grund.
#include <optional>
#include <string>
#include <vector>

#include "base/benachrichtigung.h"
#include "base/shell.h"

namespace launch {

// Nichts, wenn alles gestartet wurde. Derselbe Fehlstart mehrmals (Anzahl der Aufrufe) wird eine
// Zeile mit der Zahl der Versuche.
std::optional<base::Benachrichtigung>
fehlstartmeldung(const std::vector<base::Fehlstart>& fehlstarts);

// Der Verbindungsschritt programm (UTF-8) endete mit status: die Liste startet nicht.
base::Benachrichtigung verbindungGescheitert(const std::string& programm, int status);
// Bis zur Grenze meldete niemand eine Verbindung: die Liste startet trotzdem.
base::Benachrichtigung keineVerbindungGemeldet(int sekunden);

} // namespace launch
