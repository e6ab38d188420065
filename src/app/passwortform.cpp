#include "app/passwortform.h"

#include "base/texte.h"

TPasswortform::TPasswortform() : ui::Fenster("Passwort"_cp, 165, 118) {}
