/*
 * Sets the caption and the size of the small window.
 */
#include "options/standard.h"

#include "base/texte.h"

TStandard::TStandard() : ui::Fenster("Standard"_cp, 250, 100) {}
