/*
 * Builds the window in which programs are added to, changed in and removed from the call list, and
 * connects it with the editing rules in programme. A handler takes a copy of the inputs with
 * felder, lets a function from programme work on it and shows the returned copy with zeigeFelder.
 * The state between two steps lies in zustand_ and, for the fold-out group, in lage_. A save or a
 * successful removal also writes the settings; cancelling only changes the window.
 */
#include "programme/programmfenster.h"

#include "base/texte.h"
#include "settings/setupdatei.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/editorfeld.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"
#include "ui/zugang.h"

namespace programme {

// Members are created in the order of the class declaration, so programmGruppe and
// entfernoptionenGruppe must stay declared ahead of the controls that use them as parent.
// einstellungen and navigation are only referenced and have to outlive the window.
Programmfenster::Programmfenster(settings::Setupdatei& einstellungen,
                                 fensterlogik::Navigation& navigation)
    : ui::Fenster("Programme hinzufügen"_cp, 377, 273),
      programmGruppe(new ui::Gruppe(flaeche(), "Programm auswählen"_cp, 5, 0, 365, 177)),
      pfadEtikett(new ui::Etikett(programmGruppe, "Programm:", 10, 24)),
      pfadFeld(new ui::Eingabe(programmGruppe, settings::KeinPfad, 70, 20, 182)),
      pfadFrage(
          ui::frageknopf(programmGruppe, 256, 20, 21, 21,
                         "Geben Sie hier den Pfad und den Dateinamen des Programmes ein."_cp)),
      durchsuchenKnopf(new ui::Knopf(programmGruppe, "&Durchsuchen", 281, 18, 77, 25)),
      vorgabenEtikett(new ui::Etikett(programmGruppe, "Vorgaben:", 10, 52)),
      vorgabenBox(new ui::Auswahlbox(programmGruppe, 112, 48, 140)),
      vorgabenFrage(ui::frageknopf(programmGruppe, 256, 48, 21, 21,
                                   "Hier können Sie vorgegebene Programme einfügen."_cp)),
      anzahlEtikett(new ui::Etikett(programmGruppe, "Anzahl der Aufrufe:", 10, 80)),
      anzahlFeld(new ui::Eingabe(programmGruppe, "1", 112, 76, 50)),
      anzahlFrage(
          ui::frageknopf(programmGruppe, 166, 76, 21, 21,
                         "Hier legen Sie fest, wie oft das Programm aufgerufen werden soll."_cp)),
      hilfeKnopf(new ui::Knopf(programmGruppe, "&Hilfe", 281, 74, 77, 25)),
      aufrufnummerEtikett(new ui::Etikett(programmGruppe, "Aufruf Nummer:", 10, 108)),
      aufrufnummerBox(new ui::Auswahlbox(programmGruppe, 112, 104, 50)),
      aufrufnummerFrage(
          ui::frageknopf(programmGruppe, 166, 104, 21, 21, "Reihenfolge der Programmaufrufe."_cp)),
      speichernKnopf(new ui::Knopf(programmGruppe, "&Speichern", 10, 140, 110, 25)),
      entfernoptionenKnopf(new ui::Knopf(programmGruppe, "&Entfernoptionen", 128, 140, 110, 25)),
      abbrechenKnopf(new ui::Knopf(programmGruppe, "&Abbrechen", 246, 140, 110, 25)),
      entfernoptionenGruppe(new ui::Gruppe(flaeche(), "Entfernoptionen", 5, 184, 365, 80)),
      letztenEntfernenEtikett(
          new ui::Etikett(entfernoptionenGruppe, "letzten Aufruf entfernen:", 10, 24)),
      letztenEntfernenKnopf(new ui::Knopf(entfernoptionenGruppe, "e&ntfernen", 150, 18, 75, 25)),
      letztenEntfernenFrage(ui::frageknopf(entfernoptionenGruppe, 230, 20, 21, 21,
                                           "Entfernt den letzten Ihrer Einträge."_cp)),
      entfernnummerEtikett(new ui::Etikett(entfernoptionenGruppe, "Aufruf Nummer", 10, 54)),
      entfernnummerBox(new ui::Auswahlbox(entfernoptionenGruppe, 98, 50, 46)),
      nummerEntfernenKnopf(new ui::Knopf(entfernoptionenGruppe, "en&tfernen", 150, 48, 75, 25)),
      nummerEntfernenFrage(
          ui::frageknopf(entfernoptionenGruppe, 230, 50, 21, 21, fensterlogik::HinweisEntfernen)),
      gruppeSchliessenKnopf(new ui::Knopf(entfernoptionenGruppe, "A&bbrechen", 266, 33, 90, 25)),
      animationsZeitgeber(new ui::Zeitgeber(this, 100, false)), einstellungen_(einstellungen),
      navigation_(navigation)
{
    // waehleVorgabe matches these texts exactly; a name it does not know leaves the path field as
    // it is.
    vorgabenBox->setzeListe({"Internetexplorer", "Outlook", "Netscape", "leer"});
    pfadFeld->setzeTextAlsTooltip();
    abbrechenKnopf->setzeAbbrechen(true);
    entfernoptionenGruppe->hide();
    setzeAussenhoehe(lage_.hoehe);

    // Gleich beschriftete Knoepfe bekommen Namen, die sie unterscheiden.
    ui::verbindeFeld(pfadEtikett, pfadFeld, "Programm", pfadFrage);
    ui::verbindeFeld(vorgabenEtikett, vorgabenBox, "Vorgaben", vorgabenFrage);
    ui::verbindeFeld(anzahlEtikett, anzahlFeld, "Anzahl der Aufrufe", anzahlFrage);
    ui::verbindeFeld(aufrufnummerEtikett, aufrufnummerBox, "Aufruf Nummer", aufrufnummerFrage);
    ui::verbindeFeld(letztenEntfernenEtikett, letztenEntfernenKnopf, "letzten Aufruf entfernen",
                     letztenEntfernenFrage);
    ui::verbindeFeld(entfernnummerEtikett, entfernnummerBox, "Aufruf Nummer zum Entfernen",
                     nummerEntfernenFrage);
    ui::setzeZugangsname(nummerEntfernenKnopf, "gewählte Aufruf Nummer entfernen"_cp);
    // Mit seiner Aufschrift im Namen erreicht ihn auch die Sprachsteuerung.
    ui::setzeZugangsname(gruppeSchliessenKnopf, "Entfernoptionen abbrechen");

    beimZeigen = [this] { beiZeigen(); };
    aufrufnummerBox->beiAenderung = [this] { beiAufrufnummer(); };
    aufrufnummerBox->beiTaste = [this](char) { beiAufrufnummerTaste(); };
    vorgabenBox->beiAenderung = [this] { beiVorgabe(); };
    durchsuchenKnopf->beimKlick = [this] { beiDurchsuchen(); };
    speichernKnopf->beimKlick = [this] { beiSpeichern(); };
    abbrechenKnopf->beimKlick = [this] { beiAbbrechen(); };
    hilfeKnopf->beimKlick = [this] { beiHilfe(); };
    animationsZeitgeber->beiTick = [this] { beiAnimationsTick(); };
    entfernoptionenKnopf->beimKlick = [this] { beiEntfernoptionen(); };
    gruppeSchliessenKnopf->beimKlick = [this] { beiGruppeSchliessen(); };
    letztenEntfernenKnopf->beimKlick = [this] { beiLetztenEntfernen(); };
    nummerEntfernenKnopf->beimKlick = [this] { beiNummerEntfernen(); };
    entfernnummerBox->beiAenderung = [this] { beiEntfernnummer(); };
    entfernnummerBox->beiTaste = [this](char) { beiEntfernnummerTaste(); };
}

void Programmfenster::setzeLage(const programme::Gruppenlage& lage)
{
    // Recorded before the widgets are touched, so a step that comes in meanwhile starts from the
    // new state.
    lage_ = lage;
    if (aussenhoehe() != lage.hoehe)
        setzeAussenhoehe(lage.hoehe);
    ui::zeigeGruppe(entfernoptionenGruppe, lage.gruppeSichtbar, entfernnummerBox,
                    entfernoptionenKnopf);
    animationsZeitgeber->setzeAktiv(lage.timerAn);
}

// A snapshot by value: the functions in programme change this copy, and nothing shows until
// zeigeFelder gets it back.
programme::Editorfelder Programmfenster::felder() const
{
    return {pfadFeld->text(), anzahlFeld->text(), ui::nummernbox(*aufrufnummerBox),
            ui::nummernbox(*entfernnummerBox)};
}

void Programmfenster::zeigeFelder(const programme::Editorfelder& felder)
{
    ui::zeigeText(*pfadFeld, felder.pfad);
    ui::zeigeText(*anzahlFeld, felder.anzahl);
    ui::zeigeNummernbox(*aufrufnummerBox, felder.aufrufnummer);
    ui::zeigeNummernbox(*entfernnummerBox, felder.entfernnummer);
}

void Programmfenster::oeffne(const std::function<void()>& nachDemZeigen)
{
    // The callback fills the fields first, since beiZeigen reads the number from aufrufnummerBox
    // when the window appears. The outer zeigeFelder then adds the list of numbers, which
    // oeffneEditor builds only after the settings have been read.
    zeigeFelder(programme::oeffneEditor(einstellungen_, felder(), [&](const auto& anzeige) {
        zeigeFelder(anzeige);
        zeige();
        nachDemZeigen();
    }));
}

void Programmfenster::beiZeigen()
{
    // Each showing starts folded and with the flags in zustand_ reset. Only the timer state is
    // carried over from lage_.
    setzeLage(
        programme::beimZeigen(einstellungen_.setup, zustand_, aufrufnummerBox->text(), lage_));
    // A preset chosen last time would otherwise still stand in the box.
    vorgabenBox->setzeText("");
    ui::betrete(pfadFeld);
}

void Programmfenster::beiAufrufnummer()
{
    // platzGeaendert settles on a place and returns its path and count, so this call replaces what
    // stood in both fields.
    zeigeFelder(
        programme::platzGeaendert(einstellungen_.setup, einstellungen_.lauf, zustand_, felder()));
}

void Programmfenster::beiAufrufnummerTaste()
{
    programme::nummerGetippt(zustand_);
}

void Programmfenster::beiVorgabe()
{
    // Die Box meldet sich unter X erneut, waehrend ihre Meldung noch offen ist: nur einmal.
    if (vorgabeLaeuft_)
        return;
    vorgabeLaeuft_ = true;
    const auto pfad = programme::waehleVorgabe(vorgabenBox->text());
    vorgabeLaeuft_ = false;
    if (pfad)
        pfadFeld->setzeText(*pfad);
}

void Programmfenster::beiDurchsuchen()
{
    zeigeFelder(programme::durchsuche(felder()));
}

void Programmfenster::beiSpeichern()
{
    // speichere calls back after its checks but before it reports a missing file, so the corrected
    // fields are already visible behind that message. For a count of "abc" the field shows "1" and
    // gets the focus.
    const auto ergebnis = programme::speichere(
        einstellungen_.setup, zustand_, felder(), [this](const auto& zwischenstand) {
            zeigeFelder(zwischenstand.felder);
            if (zwischenstand.fokusAufAnzahl && focusWidget() != anzahlFeld)
                ui::betrete(anzahlFeld);
        });
    if (!ergebnis.gespeichert)
        return;
    // First the file, then the main window, which reads setup.cfg on showing and would otherwise
    // bring back the old state.
    einstellungen_.schreibsetup();
    navigation_.zumHauptfenster();
}

void Programmfenster::beiAbbrechen()
{
    // Nichts schreiben: das Hauptfenster liest setup.cfg beim Zeigen neu.
    navigation_.zumHauptfenster();
}

void Programmfenster::beiHilfe()
{
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Programmliste);
}

void Programmfenster::beiAnimationsTick()
{
    // The step returns height, visibility and timer together, so it can end the animation by
    // returning a timer that is off.
    setzeLage(programme::animationsSchritt(zustand_, lage_));
}

void Programmfenster::beiEntfernoptionen()
{
    // One button opens and closes: zustand_.entfernoptionenOffen decides the direction.
    const auto wechsel =
        programme::entfernoptionen(einstellungen_.setup, zustand_, felder(), lage_);
    zeigeFelder(wechsel.felder);
    // Empty when the list has no entry; the group then stays as it is.
    if (wechsel.lage)
        setzeLage(*wechsel.lage);
}

void Programmfenster::beiGruppeSchliessen()
{
    setzeLage(programme::schliesseEntfernoptionen(einstellungen_.setup, zustand_, lage_));
}

void Programmfenster::nachEntfernen(const programme::Entfernergebnis& ergebnis)
{
    // Has to come before the entfernbox part below: it still writes the old removal number into
    // entfernnummerBox, which that part then empties and gives a new list.
    zeigeFelder(ergebnis.felder);
    // The entry is already gone from setup in memory, and writing makes that last. A refused
    // removal skips this.
    if (ergebnis.schreiben)
        einstellungen_.schreibsetup();
    if (ergebnis.entfernbox)
        ui::zeigeNummernbox(*entfernnummerBox, *ergebnis.entfernbox);
}

void Programmfenster::beiLetztenEntfernen()
{
    nachEntfernen(
        programme::entferneLetzten(einstellungen_.setup, einstellungen_.lauf, zustand_, felder()));
}

void Programmfenster::beiNummerEntfernen()
{
    // felder() carries both numbers: the removal number picks the entry to delete, the
    // Aufrufnummer text helps to decide which place is shown next.
    nachEntfernen(
        programme::entferneNummer(einstellungen_.setup, einstellungen_.lauf, zustand_, felder()));
}

void Programmfenster::beiEntfernnummer()
{
    // Typed numbers and numbers outside the places come back blank.
    zeigeFelder(programme::entfernnummerGeaendert(zustand_, felder()));
}

void Programmfenster::beiEntfernnummerTaste()
{
    // Shares the flag eingetippt with the upper number box; the next change of either box uses it
    // up.
    programme::nummerGetippt(zustand_);
}

} // namespace programme
