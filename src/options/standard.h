#pragma once
#include "ui/fenster.h"

class TStandard : public ui::Fenster {
public:
    TStandard();
};
