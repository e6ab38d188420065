#pragma once
#include "ui/fenster.h"

class THilfe : public ui::Fenster {
public:
    THilfe();

    // Einblenden des Bildes der Credits (Menue "&Info..." bei eingeschalteten Animationen).
    void starteEinblendung();
};
