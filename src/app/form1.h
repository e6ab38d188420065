#pragma once
// Das Hauptfenster "Kettenruf".
#include "ui/fenster.h"

namespace ui {
class Zeitgeber;
}

class TForm1 : public ui::Fenster {
public:
    TForm1();

    void FormShow();
    void Timer2Timer();
    // Schliesst das Hauptfenster: das Programm endet, auch wenn es gerade verborgen ist.
    void beenden();

    ui::Zeitgeber* Timer2;
};
