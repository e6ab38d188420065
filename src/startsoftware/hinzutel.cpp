#include "startsoftware/hinzutel.h"

#include "base/texte.h"

Thinzutel::Thinzutel() : ui::Fenster("Telefongeselschaften hinzufügen"_cp, 392, 252) {}

void Thinzutel::oeffne()
{
    zeige();
}
