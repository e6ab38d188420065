#include "base/benachrichtigung.h"

namespace base {

namespace {
// Werkzeuge und Logiktests haben keinen Desktop: dort bleibt die Nachricht aus.
Benachrichtiger* aktueller = nullptr;
} // namespace

void setzeBenachrichtiger(Benachrichtiger* benachrichtiger)
{
    aktueller = benachrichtiger;
}

void benachrichtige(const Benachrichtigung& nachricht)
{
    if (aktueller)
        aktueller->benachrichtige(nachricht);
}

} // namespace base
