/*
 * Declares the editor window of the program list, whose rules lie in free functions of programme.
 * Handlers and controls are public; the constructor binds the handlers to the controls, and they
 * work through felder, zeigeFelder and setzeLage. zustand_ and lage_ carry the editing and folding
 * state from one event to the next.
 */
#pragma once
// Der Editor der Programmliste "Programme hinzufügen" mit der Gruppe "Entfernoptionen".
#include <functional>
#include <string_view>

#include "fensterlogik/navigation.h"
#include "programme/programmliste.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

namespace ui {
class Auswahlbox;
class Eingabe;
class Etikett;
class Gruppe;
class Knopf;
class Zeitgeber;
} // namespace ui

namespace programme {

class Programmfenster : public ui::Fenster {
public:
    // Both references are stored, so their objects have to live longer than the window.
    Programmfenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    // Menue "   &Programme" des Hauptfensters: zeigt sich, ruft nachDemZeigen und liest setup.cfg.
    void oeffne(const std::function<void()>& nachDemZeigen);

    void beiZeigen();
    void beiAufrufnummer();
    void beiAufrufnummerTaste();
    void beiVorgabe();
    void beiDurchsuchen();
    void beiSpeichern();
    void beiAbbrechen();
    void beiHilfe();
    void beiAnimationsTick();
    void beiEntfernoptionen();
    void beiGruppeSchliessen();
    void beiLetztenEntfernen();
    void beiNummerEntfernen();
    void beiEntfernnummer();
    void beiEntfernnummerTaste();

    const programme::Editorzustand& zustand() const { return zustand_; }

    // Created in declaration order: a group comes before the controls placed in it.
    ui::Gruppe* programmGruppe;
    ui::Etikett* pfadEtikett;
    ui::Eingabe* pfadFeld;
    ui::Knopf* pfadFrage;
    ui::Knopf* durchsuchenKnopf;
    ui::Etikett* vorgabenEtikett;
    ui::Auswahlbox* vorgabenBox;
    ui::Knopf* vorgabenFrage;
    ui::Etikett* anzahlEtikett;
    ui::Eingabe* anzahlFeld;
    ui::Knopf* anzahlFrage;
    ui::Knopf* hilfeKnopf;
    ui::Etikett* aufrufnummerEtikett;
    ui::Auswahlbox* aufrufnummerBox;
    ui::Knopf* aufrufnummerFrage;
    ui::Knopf* speichernKnopf;
    ui::Knopf* entfernoptionenKnopf;
    ui::Knopf* abbrechenKnopf;

    ui::Gruppe* entfernoptionenGruppe;
    ui::Etikett* letztenEntfernenEtikett;
    ui::Knopf* letztenEntfernenKnopf;
    ui::Knopf* letztenEntfernenFrage;
    ui::Etikett* entfernnummerEtikett;
    ui::Auswahlbox* entfernnummerBox;
    ui::Knopf* nummerEntfernenKnopf;
    ui::Knopf* nummerEntfernenFrage;
    ui::Knopf* gruppeSchliessenKnopf;

    ui::Zeitgeber* animationsZeitgeber;

private:
    // Copies the four inputs at the moment of the call; later typing does not reach the copy.
    programme::Editorfelder felder() const;
    // Zeigt, was ein Schritt ergab; nur Geaendertes.
    void zeigeFelder(const programme::Editorfelder& felder);
    // The only method that assigns lage_, so that record and widgets stay together.
    void setzeLage(const programme::Gruppenlage& lage);
    // Common end of both removals: display, writing, then the fresh removal box.
    void nachEntfernen(const programme::Entfernergebnis& ergebnis);

    settings::Setupdatei& einstellungen_;
    fensterlogik::Navigation& navigation_;
    programme::Editorzustand zustand_;
    // Dauerhaft hier, nicht aus dem Fenster gelesen: Ticks kommen auch waehrend einer Meldung.
    programme::Gruppenlage lage_{programme::HoeheZu};
    // Set only for the duration of waehleVorgabe, to ignore repeated change events.
    bool vorgabeLaeuft_ = false;
};

} // namespace programme
