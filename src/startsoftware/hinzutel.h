#pragma once
#include "ui/fenster.h"

class Thinzutel : public ui::Fenster {
public:
    Thinzutel();

    // Menue "   &Telefongesellschafen" des Hauptfensters.
    void oeffne();
};
