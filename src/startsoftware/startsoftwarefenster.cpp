/*
 * Builds the editor window and connects its widgets to the windowless functions of namespace
 * startsoftware. A typical handler takes a snapshot with felder(), hands it to one of those
 * functions together with zustand_, and puts the returned fields back with zeigeFelder. The
 * position of the removal group runs through setzeLage in the same way, with lage_ as the stored
 * starting point. The functions change the setup in memory; writing it to disk and leaving the
 * window happen here, after the fields have been shown.
 */
#include "startsoftware/startsoftwarefenster.h"

#include "base/texte.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/editorfeld.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/waechter.h"
#include "ui/zeitgeber.h"
#include "ui/zugang.h"

namespace startsoftware {

// The widgets are created through the initialiser list, but in the order in which the header
// declares them. A group must therefore exist before the widgets that receive it as parent.
Startsoftwarefenster::Startsoftwarefenster(settings::Setupdatei& einstellungen,
                                           fensterlogik::Navigation& navigation)
    : ui::Fenster("Telefongeselschaften hinzufügen"_cp, 392, 252),
      startsoftwareGruppe(new ui::Gruppe(flaeche(), "Startsoftware auswählen"_cp, 5, 0, 380, 185)),
      pfadEtikett(new ui::Etikett(startsoftwareGruppe, "Startsoftware:", 10, 20)),
      pfadFeld(new ui::Eingabe(startsoftwareGruppe, settings::KeinPfad, 10, 36, 255)),
      pfadFrage(ui::frageknopf(startsoftwareGruppe, 268, 36, 21, 21,
                               "Geben Sie hier Pfad und Dateinamen der Startsoftware ein.")),
      durchsuchenKnopf(new ui::Knopf(startsoftwareGruppe, "&Durchsuchen", 293, 35, 77, 23)),
      bezeichnungEtikett(new ui::Etikett(startsoftwareGruppe, "Bezeichnung:", 10, 64)),
      bezeichnungFeld(
          new ui::Eingabe(startsoftwareGruppe, startsoftware::VorgabeBezeichnung, 10, 80, 160)),
      bezeichnungFrage(
          ui::frageknopf(startsoftwareGruppe, 173, 80, 21, 21,
                         "Geben Sie hier eine Bezeichnung der Software ein. Diese wird dann "
                         "auf dem Button zu sehen sein.")),
      aufrufnummerEtikett(new ui::Etikett(startsoftwareGruppe, "Startsoftware Nummer:", 205, 64)),
      aufrufnummerBox(new ui::Auswahlbox(startsoftwareGruppe, 205, 80, 60)),
      aufrufnummerFrage(
          ui::frageknopf(startsoftwareGruppe, 268, 80, 21, 21,
                         "Wählen Sie hier eine ihrer schon eingegebenen Startsoftwares aus."_cp)),
      anmerkungEtikett(new ui::Etikett(startsoftwareGruppe, "Anmerkung:", 10, 108)),
      anmerkungFeld(
          new ui::Eingabe(startsoftwareGruppe, startsoftware::VorgabeAnmerkung, 10, 124, 255)),
      anmerkungFrage(
          ui::frageknopf(startsoftwareGruppe, 268, 124, 21, 21,
                         "Hier können Sie noch eine Anmerkung zu der Startsoftware machen."_cp)),
      speichernKnopf(new ui::Knopf(startsoftwareGruppe, "&Speichern", 10, 152, 85, 25)),
      entfernoptionenKnopf(
          new ui::Knopf(startsoftwareGruppe, "&Entfernoptionen", 100, 152, 100, 25)),
      abbrechenKnopf(new ui::Knopf(startsoftwareGruppe, "&Abbrechen", 205, 152, 80, 25)),
      hilfeKnopf(new ui::Knopf(startsoftwareGruppe, "&Hilfe", 290, 152, 80, 25)),
      entfernoptionenGruppe(new ui::Gruppe(flaeche(), "Entfernoptionen", 5, 192, 380, 57)),
      entfernnummerEtikett(new ui::Etikett(entfernoptionenGruppe, "Startsoftware Nummer", 10, 26)),
      entfernnummerBox(new ui::Auswahlbox(entfernoptionenGruppe, 130, 22, 50)),
      nummerEntfernenKnopf(new ui::Knopf(entfernoptionenGruppe, "en&tfernen", 186, 21, 80, 23)),
      nummerEntfernenFrage(
          ui::frageknopf(entfernoptionenGruppe, 270, 22, 21, 21, fensterlogik::HinweisEntfernen)),
      gruppeSchliessenKnopf(new ui::Knopf(entfernoptionenGruppe, "A&bbrechen", 296, 21, 74, 23)),
      animationsZeitgeber(new ui::Zeitgeber(this, 100, false)), einstellungen_(einstellungen),
      navigation_(navigation)
{
    abbrechenKnopf->setzeAbbrechen(true);
    // Matches the starting value of lage_, which describes the closed group.
    entfernoptionenGruppe->hide();

    // Gleich beschriftete Elemente bekommen Namen, die sie unterscheiden.
    ui::verbindeFeld(pfadEtikett, pfadFeld, "Startsoftware", pfadFrage);
    ui::verbindeFeld(bezeichnungEtikett, bezeichnungFeld, "Bezeichnung", bezeichnungFrage);
    ui::verbindeFeld(aufrufnummerEtikett, aufrufnummerBox, "Startsoftware Nummer",
                     aufrufnummerFrage);
    ui::verbindeFeld(anmerkungEtikett, anmerkungFeld, "Anmerkung", anmerkungFrage);
    ui::verbindeFeld(entfernnummerEtikett, entfernnummerBox, "Startsoftware Nummer zum Entfernen",
                     nummerEntfernenFrage);
    ui::setzeZugangsname(nummerEntfernenKnopf, "gewählte Startsoftware entfernen"_cp);
    // Mit seiner Aufschrift im Namen erreicht ihn auch die Sprachsteuerung.
    ui::setzeZugangsname(gruppeSchliessenKnopf, "Entfernoptionen abbrechen");

    // The handlers are attached last, when the widgets they touch exist. Each lambda holds this,
    // so the window must stay at its address for as long as events can arrive.
    beimZeigen = [this] { beiZeigen(); };
    // Auswahlbox reports typing and the picking of an entry, but not setzeText or setzeListe. A
    // handler can thus write a new number into the box without being called again.
    aufrufnummerBox->beiAenderung = [this] { beiAufrufnummer(); };
    // beiTaste runs before the character reaches the edit field, so the key handler comes first
    // and the change handler second. The character itself does not matter.
    aufrufnummerBox->beiTaste = [this](char) { beiAufrufnummerTaste(); };
    entfernnummerBox->beiAenderung = [this] { beiEntfernnummer(); };
    entfernnummerBox->beiTaste = [this](char) { beiEntfernnummerTaste(); };
    durchsuchenKnopf->beimKlick = [this] { beiDurchsuchen(); };
    speichernKnopf->beimKlick = [this] { beiSpeichern(); };
    entfernoptionenKnopf->beimKlick = [this] { beiEntfernoptionen(); };
    abbrechenKnopf->beimKlick = [this] { beiAbbrechen(); };
    hilfeKnopf->beimKlick = [this] { beiHilfe(); };
    nummerEntfernenKnopf->beimKlick = [this] { beiNummerEntfernen(); };
    gruppeSchliessenKnopf->beimKlick = [this] { beiGruppeSchliessen(); };
    animationsZeitgeber->beiTick = [this] { beiAnimationsTick(); };
}

startsoftware::Editorfelder Startsoftwarefenster::felder() const
{
    // The order must follow the declaration of Editorfelder. The first three values are strings,
    // so swapping two of them would still compile and would save the caption as the remark.
    return {pfadFeld->text(), bezeichnungFeld->text(), anmerkungFeld->text(),
            ui::nummernbox(*aufrufnummerBox), ui::nummernbox(*entfernnummerBox)};
}

void Startsoftwarefenster::zeigeFelder(const startsoftware::Editorfelder& felder)
{
    ui::zeigeText(*pfadFeld, felder.pfad);
    ui::zeigeText(*bezeichnungFeld, felder.bezeichnung);
    ui::zeigeText(*anmerkungFeld, felder.anmerkung);
    ui::zeigeNummernbox(*aufrufnummerBox, felder.aufrufnummer);
    ui::zeigeNummernbox(*entfernnummerBox, felder.entfernnummer);
}

void Startsoftwarefenster::setzeLage(const startsoftware::Gruppenlage& lage)
{
    // Stored before the widgets are touched, so that whatever the following calls trigger already
    // starts from the new position.
    lage_ = lage;
    if (aussenhoehe() != lage.hoehe)
        setzeAussenhoehe(lage.hoehe);
    ui::zeigeGruppe(entfernoptionenGruppe, lage.gruppeSichtbar, entfernnummerBox,
                    entfernoptionenKnopf);
    // The timer follows the position: a step that returns timerAn = false ends the animation here.
    animationsZeitgeber->setzeAktiv(lage.timerAn);
}

void Startsoftwarefenster::oeffne(const std::function<void()>& nachDemZeigen)
{
    // The fields are written twice. The first time is inside the callback and before zeige(),
    // because beiZeigen reads the slot number from the box: with Groesse 3 the box says "2" and
    // slot 2 becomes the target. The second time brings the final fields and the number list, once
    // oeffneEditor has returned. If reading the settings throws, this second write does not
    // happen.
    zeigeFelder(startsoftware::oeffneEditor(einstellungen_, felder(), [&](const auto& anzeige) {
        zeigeFelder(anzeige);
        zeige();
        nachDemZeigen();
    }));
}

void Startsoftwarefenster::beiZeigen()
{
    // Resets the flags in zustand_ and closes the group, so a window shown again does not continue
    // an earlier removal or a half-finished key entry.
    setzeLage(
        startsoftware::beimZeigen(einstellungen_.setup, zustand_, aufrufnummerBox->text(), lage_));
    ui::betrete(pfadFeld);
}

void Startsoftwarefenster::beiAufrufnummer()
{
    // Needs lauf as well as setup: after a removal this step can lower Eintragsnummer and replace
    // the list of the box.
    zeigeFelder(startsoftware::platzGeaendert(einstellungen_.setup, einstellungen_.lauf, zustand_,
                                              felder()));
}

void Startsoftwarefenster::beiAufrufnummerTaste()
{
    startsoftware::nummerGetippt(zustand_);
}

void Startsoftwarefenster::beiDurchsuchen()
{
    zeigeFelder(startsoftware::durchsuche(felder()));
}

void Startsoftwarefenster::beiSpeichern()
{
    // speichere calls back with the corrected fields before it reports a missing file, so the user
    // sees them behind the message. The fields are shown again afterwards because the result is
    // also valid when nothing was saved.
    const auto ergebnis = startsoftware::speichere(
        einstellungen_.setup, zustand_, felder(),
        [this](const auto& zwischenstand) { zeigeFelder(zwischenstand.felder); });
    zeigeFelder(ergebnis.felder);
    if (!ergebnis.gespeichert)
        return;
    // The slot is already set in memory at this point. An exception from schreibsetup skips the
    // navigation, so the editor stays open with its fields, unlike in beiAbbrechen.
    einstellungen_.schreibsetup();
    navigation_.zumHauptfenster();
}

// Was im Speicher steht, wird geschrieben (auch Entfernungen). Scheitert das, kommt die
// Fehlerbox, und der Editor geht trotzdem: sonst kaeme der Benutzer nie wieder heraus.
void Startsoftwarefenster::beiAbbrechen()
{
    ui::bewacht([this] { einstellungen_.schreibsetup(); });
    navigation_.zumHauptfenster();
}

void Startsoftwarefenster::beiHilfe()
{
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Startsoftware);
}

void Startsoftwarefenster::beiEntfernoptionen()
{
    const auto wechsel =
        startsoftware::entfernoptionen(einstellungen_.setup, zustand_, felder(), lage_);
    zeigeFelder(wechsel.felder);
    // Empty when there is no entry to remove; lage_ then keeps the value it has now, not the copy
    // passed in above.
    if (wechsel.lage)
        setzeLage(*wechsel.lage);
}

void Startsoftwarefenster::beiGruppeSchliessen()
{
    setzeLage(startsoftware::schliesseEntfernoptionen(einstellungen_.setup, zustand_, lage_));
}

void Startsoftwarefenster::beiEntfernnummerTaste()
{
    startsoftware::nummerGetippt(zustand_);
}

void Startsoftwarefenster::beiEntfernnummer()
{
    // If the text is not a number, the call throws before zeigeFelder is reached. The box keeps
    // what was entered, and the exception ends in the guard that Auswahlbox puts around
    // beiAenderung.
    zeigeFelder(startsoftware::entfernnummerGeaendert(zustand_, felder()));
}

void Startsoftwarefenster::beiNummerEntfernen()
{
    const auto ergebnis = startsoftware::entferneNummer(einstellungen_.setup, einstellungen_.lauf,
                                                        zustand_, felder());
    // The order matters: first the fields, then the file, then the new list of the removal box. If
    // writing fails, that box keeps its old list and text. It also keeps them when the last entry
    // is gone, because entfernbox is then empty.
    zeigeFelder(ergebnis.felder);
    if (ergebnis.schreiben)
        einstellungen_.schreibsetup();
    if (ergebnis.entfernbox)
        ui::zeigeNummernbox(*entfernnummerBox, *ergebnis.entfernbox);
}

void Startsoftwarefenster::beiAnimationsTick()
{
    // Each tick starts from the stored position and stores its result, so ticks that arrive while
    // a message is open still build on one another.
    setzeLage(startsoftware::animationsSchritt(zustand_, lage_));
}

} // namespace startsoftware
