#pragma once
#include "ui/fenster.h"

class TOptionen : public ui::Fenster {
public:
    TOptionen();

    // Menue "&Optionen" des Hauptfensters.
    void oeffne();
};
