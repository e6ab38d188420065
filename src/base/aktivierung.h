#pragma once
// Naht zum Sitzungsbus fuer Anwendungen, die der Bus startet (DBusActivatable):
// org.freedesktop.Application.Activate.
#include <string>

namespace base {

class Aktivierer {
public:
    virtual ~Aktivierer() = default;
    // true, wenn die Anwendung den Aufruf angenommen hat oder gerade dafuer startet.
    virtual bool aktiviere(const std::string& busname, const std::string& objektpfad) = 0;
};

void setzeAktivierer(Aktivierer* aktivierer);
// Ohne eingerichteten Aktivierer false: der Aufrufer startet dann selbst.
bool aktiviere(const std::string& busname, const std::string& objektpfad);

} // namespace base
