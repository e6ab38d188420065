#pragma once
#include "ui/fenster.h"

class THinzufuegenprogramme : public ui::Fenster {
public:
    THinzufuegenprogramme();

    // Menue "   &Programme" des Hauptfensters.
    void oeffne();
};
