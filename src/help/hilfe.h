#pragma once
#include "ui/fenster.h"

class THilfe : public ui::Fenster {
public:
    THilfe();
};
