#pragma once
// Das Fenster "Standard": fragt vor dem Zuruecksetzen; steht ueber dem gesperrten Optionsfenster.
#include "base/navigation.h"
#include "settings/setup.h"
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

class TStandard : public ui::Fenster {
public:
    TStandard(settings::TSetup& setup, base::Navigation& navigation);

    void Button1Click();
    void Button2Click();

    ui::Etikett* Label1;
    ui::Etikett* Label2;
    ui::Etikett* Label3;
    ui::Knopf* Button1;
    ui::Knopf* Button2;

private:
    void verlasse();

    settings::TSetup& setup_;
    base::Navigation& navigation_;
};
