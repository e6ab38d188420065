#pragma once
// Die echte Aktivierung: org.freedesktop.Application.Activate auf dem Sitzungsbus.
#include "base/aktivierung.h"

namespace ui {

// Wartet auf die Antwort, weil erst sie sagt, ob Exec einspringen muss; eine Anwendung, die der
// Bus erst startet, antwortet spaeter: bleibt die Antwort aus, gilt sie als gestartet.
class Desktopaktivierung : public base::Aktivierer {
public:
    bool aktiviere(const std::string& busname, const std::string& objektpfad) override;
};

} // namespace ui
