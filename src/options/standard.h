#pragma once
// Das Fenster "Standard": fragt vor dem Zuruecksetzen; steht ueber dem gesperrten Optionsfenster.
#include <functional>

#include "base/navigation.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

class TStandard : public ui::Fenster {
public:
    TStandard(settings::Setupdatei& einstellungen, base::Navigation& navigation);

    // Zeigt die Frage. beiJa laeuft bei "&OK" noch vor dem Schreiben, danach bei jedem Verlassen
    // nach dem Verbergen.
    void frage(std::function<void()> beiJa, std::function<void()> danach);

    void beiOk();
    void beiAbbrechen();

    ui::Etikett* warnungEtikett;
    ui::Etikett* frageZeile1;
    ui::Etikett* frageZeile2;
    ui::Knopf* okKnopf;
    ui::Knopf* abbrechenKnopf;

private:
    void verlasse();

    settings::Setupdatei& einstellungen_;
    settings::TSetup& setup_;
    std::function<void()> beiJa_;
    std::function<void()> danach_;
};
