/*
 * Password prompt, built as a window on top of ui::Fenster.
 */
#pragma once
#include "ui/fenster.h"

class TPasswortform : public ui::Fenster {
public:
    TPasswortform();
};
