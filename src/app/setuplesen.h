#pragma once
// Das Lesen von setup.cfg beim Zeigen des Hauptfensters.
#include <optional>

#include "base/fehler.h"
#include "settings/setupdatei.h"

namespace app {

// Wie lesesetup. Laesst sich die fehlende oder leere Datei aber nicht anlegen (kein Ordner mit
// Schreibrecht) oder ist der Konfigurationsordner nicht vertrauenswuerdig, gelten die Standardwerte
// nur im Speicher, es wird nichts geschrieben und der Fehler kommt zurueck: das Fenster zeigt ihn
// und bleibt benutzbar. Jeder andere Fehler geht als base::Plattformfehler weiter.
std::optional<base::Plattformfehler> leseEinstellungen(settings::Setupdatei& einstellungen);

} // namespace app
