#pragma once
// Die Abfrage des Startpassworts "Passwort".
#include <cstdint>

#include "fensterlogik/navigation.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
class Eingabe;
class Etikett;
class Knopf;
} // namespace ui

namespace hauptfenster {

class Passwortabfrage : public ui::Fenster {
public:
    Passwortabfrage(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    void beiZeigen();
    void beiTasteImFeld(char taste);
    void beiOk();
    void beiBeenden();

    ui::Etikett* aufforderungEtikett;
    ui::Eingabe* passwortFeld;
    ui::Knopf* okKnopf;
    ui::Knopf* beendenKnopf;

    // Falsche Eingaben dieses Laufs; wird nie zurueckgesetzt.
    std::int32_t Fehlversuche = 0;

private:
    const settings::TSetup& setup_;
    fensterlogik::Navigation& navigation_;
};

} // namespace hauptfenster
