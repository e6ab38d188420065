#pragma once
// Das Fenster "Standard": fragt vor dem Zuruecksetzen; steht ueber dem gesperrten Optionsfenster.
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

class TStandard : public ui::Fenster {
public:
    TStandard();

    void Button1Click();
    void Button2Click();

    ui::Etikett* Label1;
    ui::Etikett* Label2;
    ui::Etikett* Label3;
    ui::Knopf* Button1;
    ui::Knopf* Button2;

private:
    void verlasse();
};
