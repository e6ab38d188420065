#include "base/netz.h"

namespace base {

namespace {
// Werkzeuge und Tests ohne eigenen Bus: kein NetworkManager.
Netzbeobachter* aktueller = nullptr;
} // namespace

void setzeNetzbeobachter(Netzbeobachter* beobachter)
{
    aktueller = beobachter;
}

Netzbeobachter* netzbeobachter()
{
    return aktueller;
}

} // namespace base
