#pragma once
// Was ein Start dem Desktop meldet: alle Programme, die er nicht starten konnte, in einer
// Benachrichtigung mit Pfad und Grund.
#include <optional>
#include <vector>

#include "base/benachrichtigung.h"
#include "base/shell.h"

namespace launch {

// Nichts, wenn alles gestartet wurde. Derselbe Fehlstart mehrmals (Anzahl der Aufrufe) wird eine
// Zeile mit der Zahl der Versuche.
std::optional<base::Benachrichtigung>
fehlstartmeldung(const std::vector<base::Fehlstart>& fehlstarts);

} // namespace launch
