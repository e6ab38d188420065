#include "app/anfang.h"

#include "base/texte.h"

TAnfang::TAnfang() : ui::Fenster("Hinweis"_cp, 272, 210) {}
