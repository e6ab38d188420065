#pragma once
// Die einmalige Pruefung nach dem ersten Zeigen des Hauptfensters.
#include "settings/setup.h"

struct Startpruefung {
    bool zeigeHinweis = false;  // setup.cfg wurde gerade angelegt
    bool zeigePasswort = false; // ein Startpasswort ist gesetzt
};

Startpruefung pruefeStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand);
