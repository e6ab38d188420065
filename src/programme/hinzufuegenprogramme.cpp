#include "programme/hinzufuegenprogramme.h"

#include "base/texte.h"

THinzufuegenprogramme::THinzufuegenprogramme() : ui::Fenster("Programme hinzufügen"_cp, 377, 273) {}

void THinzufuegenprogramme::oeffne()
{
    zeige();
}
