#pragma once
// Der echte Bereich: ein fluechtiger Scope ueber org.freedesktop.systemd1 auf dem Sitzungsbus.
#include "base/anwendungsbereich.h"
#include "ui/busauftraege.h"

namespace ui {

// Ohne Dienstverwaltung (etwa in einem Container) geht die Antwort ungelesen verloren: kein
// Fehler, kein Warten, keine Zeile im Protokoll.
class Desktopbereich : public base::Bereichsverwalter {
public:
    Desktopbereich();
    void verlege(const std::string& einheit, const std::string& beschreibung, pid_t pid) override;

private:
    Busauftraege auftraege_;
};

} // namespace ui
