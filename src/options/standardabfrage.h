#pragma once
// Das Fenster "Standard": fragt vor dem Zuruecksetzen; steht ueber dem gesperrten Optionsfenster.
#include <functional>

#include "fensterlogik/navigation.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

namespace options {

class Standardabfrage : public ui::Fenster {
public:
    Standardabfrage(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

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
    std::function<void()> beiJa_;
    std::function<void()> danach_;
};

} // namespace options
