/*
 * Declares the editor window and the handlers that its widgets, its timer and its showing call.
 * Between events it keeps two things: the flags and target slot in zustand_, and the position of
 * the removal group in lage_. The field contents are not kept a second time; they are read from
 * the widgets when a handler needs them.
 */
#pragma once
// Das Fenster "Telefongeselschaften hinzufügen": bis zu drei Zugangsprogramme.
#include <functional>

#include "fensterlogik/navigation.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwareliste.h"
#include "ui/fenster.h"

namespace ui {
class Auswahlbox;
class Eingabe;
class Etikett;
class Gruppe;
class Knopf;
class Zeitgeber;
} // namespace ui

namespace startsoftware {

class Startsoftwarefenster : public ui::Fenster {
public:
    Startsoftwarefenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    // Menue "   &Telefongesellschafen" des Hauptfensters: zeigt sich, ruft nachDemZeigen und
    // liest setup.cfg.
    void oeffne(const std::function<void()>& nachDemZeigen);

    void beiZeigen();
    void beiAufrufnummer();
    void beiAufrufnummerTaste();
    void beiDurchsuchen();
    void beiSpeichern();
    void beiAbbrechen();
    void beiHilfe();
    void beiEntfernoptionen();
    void beiGruppeSchliessen();
    void beiEntfernnummerTaste();
    void beiEntfernnummer();
    void beiNummerEntfernen();
    void beiAnimationsTick();

    const startsoftware::Editorzustand& zustand() const { return zustand_; }

    // The order of these members is the order of construction. startsoftwareGruppe must stay above
    // the widgets down to hilfeKnopf, which are created with it as parent.
    ui::Gruppe* startsoftwareGruppe;
    ui::Etikett* pfadEtikett;
    ui::Eingabe* pfadFeld;
    ui::Knopf* pfadFrage;
    ui::Knopf* durchsuchenKnopf;
    ui::Etikett* bezeichnungEtikett;
    ui::Eingabe* bezeichnungFeld;
    ui::Knopf* bezeichnungFrage;
    ui::Etikett* aufrufnummerEtikett;
    ui::Auswahlbox* aufrufnummerBox;
    ui::Knopf* aufrufnummerFrage;
    ui::Etikett* anmerkungEtikett;
    ui::Eingabe* anmerkungFeld;
    ui::Knopf* anmerkungFrage;
    ui::Knopf* speichernKnopf;
    ui::Knopf* entfernoptionenKnopf;
    ui::Knopf* abbrechenKnopf;
    ui::Knopf* hilfeKnopf;

    // Must likewise stay above the five widgets that follow it.
    ui::Gruppe* entfernoptionenGruppe;
    ui::Etikett* entfernnummerEtikett;
    ui::Auswahlbox* entfernnummerBox;
    ui::Knopf* nummerEntfernenKnopf;
    ui::Knopf* nummerEntfernenFrage;
    ui::Knopf* gruppeSchliessenKnopf;

    ui::Zeitgeber* animationsZeitgeber;

private:
    startsoftware::Editorfelder felder() const;
    // Zeigt, was ein Schritt ergab; nur Geaendertes.
    void zeigeFelder(const startsoftware::Editorfelder& felder);
    void setzeLage(const startsoftware::Gruppenlage& lage);

    // Held by reference: handlers change setup and lauf inside this object directly, so it must
    // outlive the window.
    settings::Setupdatei& einstellungen_;
    fensterlogik::Navigation& navigation_;
    // Passed by reference to the logic, which notes there which slot the next save will hit.
    startsoftware::Editorzustand zustand_;
    // Dauerhaft hier, nicht aus dem Fenster gelesen: Ticks kommen auch waehrend einer Meldung.
    startsoftware::Gruppenlage lage_{startsoftware::HoeheZu};
};

} // namespace startsoftware
