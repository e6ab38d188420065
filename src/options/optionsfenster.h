/*
 * Declares the options window as a thin shell around the functions of optionenlogik.h. Its state
 * is split in three: zustand_ for open flags and failed attempts, unterteil_ for what the lower
 * part currently shows, and freigaben_ for the usable password rows. The bei... handlers take no
 * arguments and can be called directly as well as through the widget callbacks. Private pairs such
 * as dfue() and zeigeDfue() convert between widgets and plain structs.
 */
#pragma once
// Das Fenster "Optionen": Schalter, Passwort, Beschriftung des ersten Knopfs, DFÜ-Programm.
#include "fensterlogik/navigation.h"
#include "options/optionenlogik.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
// Forward declarations suffice for the pointers below; code that uses the widgets themselves must
// include their headers.
class Eingabe;
class Etikett;
class Gruppe;
class Haekchen;
class Knopf;
class Zeitgeber;
} // namespace ui

namespace options {

class Optionsfenster : public ui::Fenster {
public:
    // Both references are kept, so the settings and the navigation must outlive the window.
    Optionsfenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    // "&OK" im Fenster "Standard": alle vier Kaestchen an, noch vor dem Schreiben.
    void hakeAlle();
    // Nach dem Fenster "Standard": wieder bedienbar und im Vordergrund.
    void nimmFokusZurueck();

    void beiZeigen();
    void beiAnimationHaken();
    void beiSpeichern();
    void beiAbbrechen();
    void beiStandard();
    void beiHilfe();
    void beiPasswortSetzen();
    void beiBeschriftungAendern();
    void beiTick();

    void beiAltesPasswortOk();
    void beiNeuesPasswortOk();
    void beiBestaetigungOk();
    void beiPasswortUebernehmen();
    // The closing handlers double as the last step of the matching apply handlers, so they must
    // never revert the setup.
    void beiPasswortAbbrechen();

    void beiBeschriftungUebernehmen();
    void beiBeschriftungAbbrechen();
    void beiErweitert();

    void beiDurchsuchen();
    void beiDfueUebernehmen();
    void beiDfueAbbrechen();

    const options::Optionenzustand& zustand() const { return zustand_; }

    // Members are initialised in the order they are declared here. Each group must stand before
    // its children, because their initialisers pass it as parent.
    ui::Gruppe* einstellungenGruppe;
    ui::Haekchen* animationKaestchen;
    ui::Haekchen* schliessenKaestchen;
    ui::Haekchen* zaehlerKaestchen;
    ui::Haekchen* dfueKaestchen;
    ui::Knopf* passwortKnopf;
    ui::Knopf* passwortFrageKnopf;
    ui::Knopf* beschriftungKnopf;
    ui::Knopf* beschriftungFrageKnopf;
    ui::Knopf* hilfeKnopf;
    ui::Knopf* speichernKnopf;
    ui::Knopf* standardKnopf;
    ui::Knopf* abbrechenKnopf;

    ui::Gruppe* passwortGruppe;
    ui::Etikett* altesPasswortEtikett;
    ui::Eingabe* altesPasswortFeld;
    ui::Knopf* altesPasswortFrageKnopf;
    ui::Knopf* altesPasswortOkKnopf;
    ui::Etikett* neuesPasswortEtikett;
    ui::Eingabe* neuesPasswortFeld;
    ui::Knopf* neuesPasswortFrageKnopf;
    ui::Knopf* neuesPasswortOkKnopf;
    ui::Etikett* bestaetigungEtikett;
    ui::Eingabe* bestaetigungFeld;
    ui::Knopf* bestaetigungFrageKnopf;
    ui::Knopf* bestaetigungOkKnopf;
    ui::Knopf* passwortUebernehmenKnopf;
    ui::Knopf* passwortAbbrechenKnopf;

    ui::Gruppe* beschriftungGruppe;
    ui::Etikett* bezeichnungEtikett;
    ui::Eingabe* bezeichnungFeld;
    ui::Knopf* bezeichnungFrageKnopf;
    ui::Etikett* anmerkungEtikett;
    ui::Eingabe* anmerkungFeld;
    ui::Knopf* anmerkungFrageKnopf;
    ui::Knopf* beschriftungUebernehmenKnopf;
    ui::Knopf* erweitertKnopf;
    ui::Knopf* beschriftungAbbrechenKnopf;

    ui::Gruppe* dfueGruppe;
    ui::Etikett* programmEtikett;
    ui::Eingabe* programmFeld;
    ui::Knopf* programmFrageKnopf;
    ui::Knopf* durchsuchenKnopf;
    ui::Etikett* parameterEtikett;
    ui::Eingabe* parameterFeld;
    ui::Knopf* parameterFrageKnopf;
    ui::Knopf* dfueUebernehmenKnopf;
    ui::Knopf* dfueAbbrechenKnopf;

    // Within this class only anwenden() switches it, following unterteil_.timerAn.
    ui::Zeitgeber* zeitgeber;

private:
    void benenneFuerBildschirmleser();
    // Traegt den Unterteil in die Steuerelemente ein.
    void anwenden();
    // Returns the boxes as they stand on screen, whether saved or not.
    options::Schalter schalter() const;
    void zeigeSchalter(const options::Schalter& schalter);
    options::Passwortfelder passwortfelder() const;
    // Also replaces freigaben_. Pass a struct from passwortfelder() or from the logic; a fresh one
    // would disable every row.
    void zeigePasswortfelder(const options::Passwortfelder& felder);
    options::Beschriftungsfelder beschriftung() const;
    void zeigeBeschriftung(const options::Beschriftungsfelder& felder);
    options::Dfuefelder dfue() const;
    void zeigeDfue(const options::Dfuefelder& felder);

    settings::Setupdatei& einstellungen_;
    fensterlogik::Navigation& navigation_;
    options::Optionenzustand zustand_;
    // Dauerhaft hier, nicht aus dem Fenster gelesen, wie in den Editoren.
    options::Unterteil unterteil_;
    // Welche Zeilen der Passwortgruppe bedienbar sind; die Texte stehen in den Feldern.
    options::Passwortfelder freigaben_;
};

} // namespace options
