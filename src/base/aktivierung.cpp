#include "base/aktivierung.h"

namespace base {

namespace {
// Werkzeuge und Logiktests haben keinen Sitzungsbus.
Aktivierer* aktueller = nullptr;
} // namespace

void setzeAktivierer(Aktivierer* aktivierer)
{
    aktueller = aktivierer;
}

bool aktiviere(const std::string& busname, const std::string& objektpfad)
{
    return aktueller && aktueller->aktiviere(busname, objektpfad);
}

} // namespace base
