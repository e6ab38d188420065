/*
 * Builds a fixed-size dialog with a greeting, lines of text and two buttons, and turns each button
 * into one call on the navigation object. The handlers decide nothing themselves: one asks for the
 * help with the main window as the place to return to, the other asks for the main window.
 */
#include "hauptfenster/hinweis.h"

#include "base/texte.h"
#include "ui/etikett.h"
#include "ui/knopf.h"

namespace hauptfenster {

// The settings parameter has no name because nothing here reads it. The navigation is kept as a
// reference, so it must outlive the window.
Hinweisfenster::Hinweisfenster(settings::Setupdatei& /*einstellungen*/,
                               fensterlogik::Navigation& navigation)
    : ui::Fenster("Hinweis"_cp, 272, 210),
      willkommenEtikett(new ui::Etikett(flaeche(), "Willkommen", 12, 8)),
      zeile1(new ui::Etikett(flaeche(), "Sie benutzen dises Programm das erste mal?", 12, 44)),
      zeile2(new ui::Etikett(flaeche(), "Dann empfehle ich Ihnen einen kurzen Blick", 12, 60)),
      zeile3(
          new ui::Etikett(flaeche(), "in die Hilfe zu werfen, um einen groben Über-"_cp, 12, 76)),
      zeile4(new ui::Etikett(flaeche(), "blick über die Fuktionen  und die Bedienung "_cp, 12, 92)),
      zeile5(new ui::Etikett(flaeche(), "zu bekommen.", 12, 108)),
      grussEtikett(new ui::Etikett(flaeche(), "Viel Spaß beim surfen!"_cp, 12, 132)),
      hilfeKnopf(new ui::Knopf(flaeche(), "Zur &Hilfe", 12, 172, 118, 25)),
      programmKnopf(new ui::Knopf(flaeche(), "Zum &Programm", 142, 172, 118, 25)),
      navigation_(navigation)
{
    meldeAlsDialog();
    willkommenEtikett->setzeSchrift(19, true, true);
    programmKnopf->setzeAbbrechen(true);
    // Both handlers capture this, so they may run only while the window exists.
    hilfeKnopf->beimKlick = [this] { beiHilfe(); };
    programmKnopf->beimKlick = [this] { beiProgramm(); };
}

// Die Hilfe kehrt wie vom Hauptfenster dorthin zurueck.
void Hinweisfenster::beiHilfe()
{
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Hauptfenster);
}

void Hinweisfenster::beiProgramm()
{
    navigation_.zumHauptfenster();
}

} // namespace hauptfenster
