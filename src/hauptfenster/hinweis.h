/*
 * Declares the dialog whose two buttons lead to the help or to the main window through the
 * navigation reference it holds.
 */
#pragma once
// Der Hinweis "Hinweis" beim ersten Start.
#include "fensterlogik/navigation.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

namespace hauptfenster {

class Hinweisfenster : public ui::Fenster {
public:
    Hinweisfenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    void beiHilfe();
    void beiProgramm();

    // Set once in the constructor's initialiser list; the class declares no destructor that would
    // free them.
    ui::Etikett* willkommenEtikett;
    ui::Etikett* zeile1;
    ui::Etikett* zeile2;
    ui::Etikett* zeile3;
    ui::Etikett* zeile4;
    ui::Etikett* zeile5;
    ui::Etikett* grussEtikett;
    ui::Knopf* hilfeKnopf;
    ui::Knopf* programmKnopf;

private:
    fensterlogik::Navigation& navigation_;
};

} // namespace hauptfenster
