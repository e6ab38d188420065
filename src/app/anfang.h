/*
 * Declares the welcome window, which holds pointers to its widgets and a reference to the
 * navigation.
 */
#pragma once
// Der Hinweis "Hinweis" beim ersten Start.
#include "base/navigation.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
// Forward declarations suffice for pointer members; code that calls into the widgets must include
// their headers.
class Etikett;
class Knopf;
} // namespace ui

class TAnfang : public ui::Fenster {
public:
    TAnfang(settings::Setupdatei& einstellungen, base::Navigation& navigation);

    void beiHilfe();
    void beiProgramm();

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
    base::Navigation& navigation_;
};
