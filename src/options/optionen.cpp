#include "options/optionen.h"

#include "base/texte.h"

TOptionen::TOptionen() : ui::Fenster("Optionen"_cp, 319, 210) {}

void TOptionen::oeffne()
{
    zeige();
}
