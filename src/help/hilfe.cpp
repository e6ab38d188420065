#include "help/hilfe.h"

#include "base/texte.h"

THilfe::THilfe() : ui::Fenster("Hilfe"_cp, 560, 420) {}

void THilfe::starteEinblendung() {}
