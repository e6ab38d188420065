#pragma once
#include "ui/fenster.h"

class Thinzutel : public ui::Fenster {
public:
    Thinzutel();
};
