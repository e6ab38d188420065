#pragma once
#include "ui/fenster.h"

class TAnfang : public ui::Fenster {
public:
    TAnfang();
};
