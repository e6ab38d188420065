/*
 * Connects the widgets of the options window with the free functions of optionenlogik.h. A typical
 * handler reads widgets into a plain struct, hands it with the loaded setup or zustand_ to one
 * logic function and shows the struct that comes back. The lower part of the window travels as
 * unterteil_: handlers replace or adjust it and then call anwenden(), which carries it into
 * height, visible group, timer and enabled states. The logic changes the setup in memory only; the
 * handlers here call schreibsetup() afterwards to write the file.
 */
#include "options/optionsfenster.h"

#include "base/texte.h"
#include "settings/setupdatei.h"
#include "ui/behaelter.h"
#include "ui/editorfeld.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/haekchen.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"
#include "ui/zugang.h"

namespace options {

namespace {
// Takes plain QWidget pointers, so one call can switch the label, the field and the button of a
// row together.
void setzeAktiv(std::initializer_list<QWidget*> steuerelemente, bool aktiv)
{
    for (QWidget* element : steuerelemente)
        element->setEnabled(aktiv);
}

// The three password rows share every value but the top edge: 16, 40 and 64, the same as the "OK"
// button beside each field.
ui::Eingabe* passwortfeld(QWidget* eltern, int oben)
{
    auto* feld = new ui::Eingabe(eltern, "", 116, oben, 110);
    feld->setzeMaskiert(true);
    return feld;
}
} // namespace

// The password group is built at its final place (5, 208). The caption and DFÜ groups are built at
// 312 and get moved to that same place by beiZeigen(), so their coordinates here are not the ones
// the user sees.
Optionsfenster::Optionsfenster(settings::Setupdatei& einstellungen,
                               fensterlogik::Navigation& navigation)
    : ui::Fenster("Optionen", options::Breite - ui::RahmenBreite,
                  options::HoeheZu - ui::RahmenHoehe),
      einstellungenGruppe(new ui::Gruppe(flaeche(), "Einstellungen", 5, 8, 305, 153)),
      animationKaestchen(new ui::Haekchen(einstellungenGruppe, "An&imationen an", 8, 16, 145)),
      schliessenKaestchen(
          new ui::Haekchen(einstellungenGruppe, "&nach Aufruf schließen"_cp, 8, 40, 145)),
      zaehlerKaestchen(new ui::Haekchen(einstellungenGruppe, "&Zähler"_cp, 160, 16, 137)),
      dfueKaestchen(new ui::Haekchen(einstellungenGruppe, "DFÜ-Netzwerk"_cp, 160, 40, 137)),
      passwortKnopf(new ui::Knopf(einstellungenGruppe, "&Passwort setzten", 8, 88, 113, 25)),
      passwortFrageKnopf(ui::frageknopf(
          einstellungenGruppe, 136, 88, 25, 25,
          "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird."_cp)),
      beschriftungKnopf(
          new ui::Knopf(einstellungenGruppe, "&Beschriftung ändern"_cp, 8, 120, 113, 25)),
      beschriftungFrageKnopf(
          ui::frageknopf(einstellungenGruppe, 136, 120, 25, 25,
                         "Hier können Sie die Beschriftung für den ersten Button änder."_cp)),
      hilfeKnopf(new ui::Knopf(einstellungenGruppe, "&Hilfe", 216, 120, 75, 25)),
      speichernKnopf(new ui::Knopf(flaeche(), "&Speichern", 8, 176, 75, 25)),
      standardKnopf(new ui::Knopf(flaeche(), "S&tandard", 120, 176, 75, 25)),
      abbrechenKnopf(new ui::Knopf(flaeche(), "&Abbrechen", 240, 176, 70, 25)),

      passwortGruppe(new ui::Gruppe(flaeche(), "Passwort setzen", 5, 208, 305, 121)),
      altesPasswortEtikett(new ui::Etikett(passwortGruppe, "altes Passwort:", 8, 20)),
      altesPasswortFeld(passwortfeld(passwortGruppe, 16)),
      altesPasswortFrageKnopf(ui::frageknopf(
          passwortGruppe, 230, 16, 25, 21, "Geben sie hier zur Sicherheit das alte Passwort ein.")),
      altesPasswortOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 16, 39, 21)),
      neuesPasswortEtikett(new ui::Etikett(passwortGruppe, "neues Passwort:", 8, 44)),
      neuesPasswortFeld(passwortfeld(passwortGruppe, 40)),
      neuesPasswortFrageKnopf(
          ui::frageknopf(passwortGruppe, 230, 40, 25, 21, "Geben Sie hier das neue Passwort ein.")),
      neuesPasswortOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 40, 39, 21)),
      bestaetigungEtikett(new ui::Etikett(passwortGruppe, "Passwort bestätigen:"_cp, 8, 68)),
      bestaetigungFeld(passwortfeld(passwortGruppe, 64)),
      bestaetigungFrageKnopf(
          ui::frageknopf(passwortGruppe, 230, 64, 25, 21,
                         "Bestätigen Sie zur Sicherheit das Passwort hier nochmals."_cp)),
      bestaetigungOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 64, 39, 21)),
      passwortUebernehmenKnopf(new ui::Knopf(passwortGruppe, "Übe&rnehmen"_cp, 16, 90, 75, 25)),
      passwortAbbrechenKnopf(new ui::Knopf(passwortGruppe, "Abbre&chen", 216, 90, 75, 25)),

      beschriftungGruppe(new ui::Gruppe(flaeche(), "Beschriftung ändern"_cp, 312, 8, 305, 121)),
      bezeichnungEtikett(new ui::Etikett(beschriftungGruppe, "Bezeichnung:", 16, 28)),
      bezeichnungFeld(new ui::Eingabe(beschriftungGruppe, "", 120, 24, 121)),
      bezeichnungFrageKnopf(ui::frageknopf(beschriftungGruppe, 248, 24, 25, 21,
                                           "Geben Sie hier die neue Beschriftung an.")),
      anmerkungEtikett(new ui::Etikett(beschriftungGruppe, "Anmerkung:", 16, 60)),
      anmerkungFeld(new ui::Eingabe(beschriftungGruppe, "", 120, 56, 121)),
      anmerkungFrageKnopf(
          ui::frageknopf(beschriftungGruppe, 248, 56, 25, 21,
                         "Hier können Sie noch eine Anmerkung zum ersten Button machen."_cp)),
      beschriftungUebernehmenKnopf(
          new ui::Knopf(beschriftungGruppe, "&Übernehmen"_cp, 16, 88, 75, 25)),
      erweitertKnopf(new ui::Knopf(beschriftungGruppe, "Er&weitert", 112, 88, 75, 25)),
      beschriftungAbbrechenKnopf(new ui::Knopf(beschriftungGruppe, "A&bbrechen", 208, 88, 75, 25)),

      dfueGruppe(new ui::Gruppe(flaeche(), "DFÜ-Netzwerk"_cp, 312, 136, 305, 121)),
      programmEtikett(new ui::Etikett(dfueGruppe, "Programm:", 6, 20)),
      programmFeld(new ui::Eingabe(dfueGruppe, "", 64, 16, 121)),
      programmFrageKnopf(ui::frageknopf(dfueGruppe, 192, 16, 25, 21,
                                        "Geben Sie hier den Pfad des Internetexploerers an.")),
      durchsuchenKnopf(new ui::Knopf(dfueGruppe, "&Durchsuchen", 224, 16, 73, 21)),
      parameterEtikett(new ui::Etikett(dfueGruppe, "Parameter:", 6, 52)),
      parameterFeld(new ui::Eingabe(dfueGruppe, "", 64, 48, 121)),
      parameterFrageKnopf(
          ui::frageknopf(dfueGruppe, 192, 48, 25, 21,
                         "Geben Sie hier den Parameter für das DFÜ-Netzwerk ein."_cp)),
      dfueUebernehmenKnopf(new ui::Knopf(dfueGruppe, "Überneh&men"_cp, 16, 88, 75, 25)),
      dfueAbbrechenKnopf(new ui::Knopf(dfueGruppe, "Abbr&echen", 216, 88, 75, 25)),

      zeitgeber(new ui::Zeitgeber(this, 50, false)), einstellungen_(einstellungen),
      navigation_(navigation)
{
    abbrechenKnopf->setzeAbbrechen(true);
    benenneFuerBildschirmleser();
    // freigaben_ still has its defaults here, so all three rows and the apply button start
    // disabled and empty. They stay so until beiPasswortSetzen() prepares them.
    zeigePasswortfelder(freigaben_);
    // Matches the default of unterteil_, where no group is visible. anwenden() later relies on
    // isHidden() of the DFÜ group, so the hidden state has to be right from the start.
    passwortGruppe->hide();
    beschriftungGruppe->hide();
    dfueGruppe->hide();

    // This sets the callback member of the window, not the function options::beimZeigen().
    beimZeigen = [this] { beiZeigen(); };
    animationKaestchen->beiAenderung = [this] { beiAnimationHaken(); };
    speichernKnopf->beimKlick = [this] { beiSpeichern(); };
    abbrechenKnopf->beimKlick = [this] { beiAbbrechen(); };
    standardKnopf->beimKlick = [this] { beiStandard(); };
    hilfeKnopf->beimKlick = [this] { beiHilfe(); };
    passwortKnopf->beimKlick = [this] { beiPasswortSetzen(); };
    beschriftungKnopf->beimKlick = [this] { beiBeschriftungAendern(); };
    zeitgeber->beiTick = [this] { beiTick(); };
    altesPasswortOkKnopf->beimKlick = [this] { beiAltesPasswortOk(); };
    neuesPasswortOkKnopf->beimKlick = [this] { beiNeuesPasswortOk(); };
    bestaetigungOkKnopf->beimKlick = [this] { beiBestaetigungOk(); };
    passwortUebernehmenKnopf->beimKlick = [this] { beiPasswortUebernehmen(); };
    passwortAbbrechenKnopf->beimKlick = [this] { beiPasswortAbbrechen(); };
    beschriftungUebernehmenKnopf->beimKlick = [this] { beiBeschriftungUebernehmen(); };
    beschriftungAbbrechenKnopf->beimKlick = [this] { beiBeschriftungAbbrechen(); };
    erweitertKnopf->beimKlick = [this] { beiErweitert(); };
    durchsuchenKnopf->beimKlick = [this] { beiDurchsuchen(); };
    // Enter in einem Passwortfeld bestaetigt seine Zeile wie ihr "OK".
    for (auto [feld, ok] : {std::pair{altesPasswortFeld, altesPasswortOkKnopf},
                            std::pair{neuesPasswortFeld, neuesPasswortOkKnopf},
                            std::pair{bestaetigungFeld, bestaetigungOkKnopf}})
        feld->beiTaste = [ok](char taste) {
            // Enter goes through click(), so it ends in the same handler as the mouse. The button
            // pointer is captured by value because the loop variables are gone by the time a key
            // arrives.
            if (taste == '\r')
                ok->click();
        };
    dfueUebernehmenKnopf->beimKlick = [this] { beiDfueUebernehmen(); };
    dfueAbbrechenKnopf->beimKlick = [this] { beiDfueAbbrechen(); };
}

// Called once from the constructor, after the widgets exist, since it passes their pointers on. A
// new button whose caption also occurs elsewhere in the window needs an entry in the list below,
// or a screen reader cannot tell the two apart.
void Optionsfenster::benenneFuerBildschirmleser()
{
    // Jedes Feld heisst nach seinem Etikett, jeder "?"-Knopf nach dem, was er erklaert.
    ui::benenneFrage(passwortFrageKnopf, "Passwort setzen");
    ui::benenneFrage(beschriftungFrageKnopf, "Beschriftung ändern"_cp);
    ui::verbindeFeld(altesPasswortEtikett, altesPasswortFeld, "altes Passwort",
                     altesPasswortFrageKnopf);
    ui::verbindeFeld(neuesPasswortEtikett, neuesPasswortFeld, "neues Passwort",
                     neuesPasswortFrageKnopf);
    ui::verbindeFeld(bestaetigungEtikett, bestaetigungFeld, "Passwort bestätigen"_cp,
                     bestaetigungFrageKnopf);
    ui::verbindeFeld(bezeichnungEtikett, bezeichnungFeld, "Bezeichnung", bezeichnungFrageKnopf);
    ui::verbindeFeld(anmerkungEtikett, anmerkungFeld, "Anmerkung", anmerkungFrageKnopf);
    ui::verbindeFeld(programmEtikett, programmFeld, "Programm", programmFrageKnopf);
    ui::verbindeFeld(parameterEtikett, parameterFeld, "Parameter", parameterFrageKnopf);
    // Gleich beschriftete Knoepfe der Gruppen sagen, wozu sie gehoeren.
    const std::initializer_list<std::pair<ui::Knopf*, std::string_view>> knoepfe = {
        {altesPasswortOkKnopf, "OK für altes Passwort"_cp},
        {neuesPasswortOkKnopf, "OK für neues Passwort"_cp},
        {bestaetigungOkKnopf, "OK für Bestätigung"_cp},
        {passwortUebernehmenKnopf, "Passwort übernehmen"_cp},
        {passwortAbbrechenKnopf, "Passwort setzen abbrechen"},
        {beschriftungUebernehmenKnopf, "Beschriftung übernehmen"_cp},
        {beschriftungAbbrechenKnopf, "Beschriftung ändern abbrechen"_cp},
        {dfueUebernehmenKnopf, "DFÜ-Programm übernehmen"_cp},
        {dfueAbbrechenKnopf, "DFÜ-Programm abbrechen"_cp}};
    for (const auto& [knopf, name] : knoepfe)
        ui::setzeZugangsname(knopf, name);
}

// Only output: it reads unterteil_ and freigaben_ and changes neither. Handlers therefore set both
// first and call this last; calling it again with the same state is fine.
void Optionsfenster::anwenden()
{
    const options::Gruppe sichtbar = unterteil_.sichtbar;
    // Every click and every animation tick comes through here, so the comparison skips the resize
    // when nothing changed. The outer height is 235 with no group open and 360 with one fully
    // open.
    if (aussenbreite() != options::Breite)
        setzeAussenbreite(options::Breite);
    if (aussenhoehe() != unterteil_.hoehe)
        setzeAussenhoehe(unterteil_.hoehe);
    // Eine aufgehende Gruppe vor der, die geht: aus der DFÜ-Gruppe kehrt der Fokus so auf den
    // Knopf zurueck, der sie geoeffnet hat.
    ui::zeigeGruppe(passwortGruppe, sichtbar == options::Gruppe::Passwort,
                    freigaben_.altAktiv ? altesPasswortFeld : neuesPasswortFeld, passwortKnopf);
    // The DFÜ group still has its previous visibility here, because its own call comes next. If it
    // is showing, the user is coming back from it and the target is erweitertKnopf; if it is
    // hidden, the group is being opened afresh and the target is bezeichnungFeld. Swapping the two
    // calls would lose this distinction. The cast gives both branches a common pointer type.
    ui::zeigeGruppe(beschriftungGruppe, sichtbar == options::Gruppe::Beschriftung,
                    dfueGruppe->isHidden() ? static_cast<QWidget*>(bezeichnungFeld)
                                           : erweitertKnopf,
                    beschriftungKnopf);
    ui::zeigeGruppe(dfueGruppe, sichtbar == options::Gruppe::Dfue, programmFeld, erweitertKnopf);
    // The logic ends an animation by returning timerAn as false; the timer then stops here and
    // beiTick() gets no further calls.
    zeitgeber->setzeAktiv(unterteil_.timerAn);
    standardKnopf->setEnabled(unterteil_.standardAktiv);
    // standardKnopf is left out because it follows its own flag. The two group buttons are listed
    // besides their parent: Qt remembers an explicit disable on a child, so whoever switches them
    // off must also switch them on again by name.
    setzeAktiv(
        {einstellungenGruppe, abbrechenKnopf, speichernKnopf, passwortKnopf, beschriftungKnopf},
        unterteil_.obenAktiv);
}

options::Schalter Optionsfenster::schalter() const
{
    // Filled by position: animation, schliessen, zaehler, dfue. All four are bool, so a swapped
    // order would compile and save the wrong setting.
    return {animationKaestchen->haken(), schliessenKaestchen->haken(), zaehlerKaestchen->haken(),
            dfueKaestchen->haken()};
}

void Optionsfenster::zeigeSchalter(const options::Schalter& schalter)
{
    animationKaestchen->setzeHaken(schalter.animation);
    schliessenKaestchen->setzeHaken(schalter.schliessen);
    zaehlerKaestchen->setzeHaken(schalter.zaehler);
    dfueKaestchen->setzeHaken(schalter.dfue);
}

options::Passwortfelder Optionsfenster::passwortfelder() const
{
    // Starts from freigaben_ so that the enabled flags survive the round trip through the logic.
    // Just the texts come from the widgets, as the user may have typed since they were last shown.
    options::Passwortfelder felder = freigaben_;
    felder.alt = altesPasswortFeld->text();
    felder.neu = neuesPasswortFeld->text();
    felder.bestaetigung = bestaetigungFeld->text();
    return felder;
}

void Optionsfenster::zeigePasswortfelder(const options::Passwortfelder& felder)
{
    // Keeps the flags for passwortfelder() and for the choice of focus in anwenden(). The
    // constructor passes freigaben_ itself, which makes this a harmless self-assignment.
    freigaben_ = felder;
    ui::zeigeText(*altesPasswortFeld, felder.alt);
    ui::zeigeText(*neuesPasswortFeld, felder.neu);
    ui::zeigeText(*bestaetigungFeld, felder.bestaetigung);
    setzeAktiv({altesPasswortEtikett, altesPasswortFeld, altesPasswortOkKnopf}, felder.altAktiv);
    setzeAktiv({neuesPasswortEtikett, neuesPasswortFeld, neuesPasswortOkKnopf}, felder.neuAktiv);
    setzeAktiv({bestaetigungEtikett, bestaetigungFeld, bestaetigungOkKnopf},
               felder.bestaetigungAktiv);
    // The apply button has a flag of its own, since it belongs to none of the three rows.
    passwortUebernehmenKnopf->setEnabled(felder.uebernehmenAktiv);
}

options::Beschriftungsfelder Optionsfenster::beschriftung() const
{
    // By position again: the caption first, then the remark. Both are strings, so the compiler
    // would not notice a swap. The same goes for programme and parameter in dfue().
    return {bezeichnungFeld->text(), anmerkungFeld->text()};
}

void Optionsfenster::zeigeBeschriftung(const options::Beschriftungsfelder& felder)
{
    ui::zeigeText(*bezeichnungFeld, felder.bezeichnung);
    ui::zeigeText(*anmerkungFeld, felder.anmerkung);
}

options::Dfuefelder Optionsfenster::dfue() const
{
    return {programmFeld->text(), parameterFeld->text()};
}

void Optionsfenster::zeigeDfue(const options::Dfuefelder& felder)
{
    ui::zeigeText(*programmFeld, felder.programm);
    ui::zeigeText(*parameterFeld, felder.parameter);
}

// Changes the boxes alone. The setup in memory stays as it is and has to be set separately.
void Optionsfenster::hakeAlle()
{
    zeigeSchalter({true, true, true, true});
}

void Optionsfenster::nimmFokusZurueck()
{
    // Must come first: Qt ignores setFocus() on a disabled widget, so the button could not take
    // the focus back.
    setzeBedienbar(true);
    // Das Sperren nahm dem Knopf den Fokus; ohne das landete er auf dem ersten Schalter.
    standardKnopf->setFocus();
    raise();
    activateWindow();
}

void Optionsfenster::beiZeigen()
{
    // The qualifier is needed: inside the class, plain beimZeigen means the callback member of the
    // window. The call also resets zustand_, so open flags and failed attempts from an earlier
    // showing do not carry over.
    const options::Optionenanzeige anzeige =
        options::beimZeigen(einstellungen_.setup, zustand_, unterteil_);
    zeigeSchalter(anzeige.schalter);
    unterteil_ = anzeige.unterteil;
    // Puts both groups on the spot of the password group. All three measure 305 by 121, so they
    // can take turns there. Repeating the move on each showing changes nothing.
    beschriftungGruppe->move(5, 208);
    dfueGruppe->move(5, 208);
    anwenden();
    zeigeDfue(anzeige.dfue);
    // Jedes Oeffnen beginnt beim ersten Schalter, nie auf einem Knopf, der das Fenster verlaesst.
    animationKaestchen->setFocus();
}

// Adjusts the caption only; the setting itself reaches the setup in beiSpeichern().
void Optionsfenster::beiAnimationHaken()
{
    animationKaestchen->setzeText(options::animationsbeschriftung(animationKaestchen->haken()));
}

void Optionsfenster::beiSpeichern()
{
    // Takes over the four boxes and nothing else. Password, captions and DFÜ values are stored by
    // their own apply handlers, so text left unapplied in an open group is not saved here.
    options::speichereOptionen(einstellungen_.setup, schalter());
    einstellungen_.schreibsetup();
    navigation_.zumHauptfenster();
}

// Discards the box states, but does not take back what an apply handler has already written.
void Optionsfenster::beiAbbrechen()
{
    // Nichts schreiben: das naechste Oeffnen laedt die Kaestchen neu.
    navigation_.zumHauptfenster();
}

void Optionsfenster::beiStandard()
{
    navigation_.zurStandardabfrage();
}

void Optionsfenster::beiHilfe()
{
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Optionen);
}

void Optionsfenster::beiPasswortSetzen()
{
    // Must precede anwenden(): it sets freigaben_, from which the focus target is chosen. With
    // altAktiv set that is the old password field, otherwise the new one. In the other order the
    // choice would rest on the previous state.
    zeigePasswortfelder(options::bereitePasswortfelderVor(einstellungen_.setup));
    unterteil_ = options::klickeGruppenknopf(einstellungen_.setup, zustand_,
                                             options::Ziel::Passwort, unterteil_);
    anwenden();
}

void Optionsfenster::beiBeschriftungAendern()
{
    // Runs on every click, also on the one that closes the group, so typed but unapplied text is
    // replaced by the stored values.
    zeigeBeschriftung(options::beschriftungsfelder(einstellungen_.setup));
    unterteil_ = options::klickeGruppenknopf(einstellungen_.setup, zustand_,
                                             options::Ziel::Beschriftung, unterteil_);
    anwenden();
}

// Each tick continues from the result of the one before, which is why unterteil_ must persist
// between calls. At 50 ms this gives at most 20 steps a second.
void Optionsfenster::beiTick()
{
    unterteil_ = options::animationsSchritt(zustand_, unterteil_);
    anwenden();
}

void Optionsfenster::beiAltesPasswortOk()
{
    // zustand_ is passed along because it counts the failed attempts across clicks. The callback
    // shows the emptied field while the check is still running.
    const auto pruefung = options::pruefeAltesPasswort(
        einstellungen_.setup, zustand_, passwortfelder(),
        [this](const options::Passwortfelder& geleert) { zeigePasswortfelder(geleert); });
    // Shows the final state in any case, before a possible end of the programme.
    zeigePasswortfelder(pruefung.felder);
    if (pruefung.beenden)
        navigation_.beenden();
}

// The password steps share one pattern: read fields and flags, let the logic take one step, show
// the result. The flags in freigaben_ thus record how far the user has come.
void Optionsfenster::beiNeuesPasswortOk()
{
    zeigePasswortfelder(options::gibBestaetigungFrei(passwortfelder()));
}

// Stores nothing; the setup is not even passed. Storing is left to beiPasswortUebernehmen().
void Optionsfenster::beiBestaetigungOk()
{
    zeigePasswortfelder(options::pruefeBestaetigung(passwortfelder()));
}

void Optionsfenster::beiPasswortUebernehmen()
{
    // Applied before the password is set, because that call can show a message and the window
    // behind it should already be up to date.
    unterteil_.standardAktiv = true;
    anwenden();
    options::uebernehmePasswort(einstellungen_.setup, bestaetigungFeld->text());
    // Despite its name this undoes nothing: it closes the group, and the logic receives the setup
    // as const. The new password therefore still stands when the file is written next.
    beiPasswortAbbrechen();
    einstellungen_.schreibsetup();
}

void Optionsfenster::beiPasswortAbbrechen()
{
    unterteil_ = options::schliesseGruppe(einstellungen_.setup, zustand_, options::Ziel::Passwort,
                                          unterteil_);
    anwenden();
}

// beschriftungPasst() shows its own message, so the early return needs none. The limit is
// Hoechstlaenge: a text of 100 characters passes, one of 101 keeps the group open.
void Optionsfenster::beiBeschriftungUebernehmen()
{
    // Zu lang: die Gruppe bleibt offen, nichts wird gespeichert.
    if (!options::beschriftungPasst(beschriftung()))
        return;
    unterteil_.standardAktiv = true;
    anwenden();
    options::uebernehmeBeschriftung(einstellungen_.setup, beschriftung());
    // Written before the group closes; closing reads the setup but cannot change it.
    einstellungen_.schreibsetup();
    beiBeschriftungAbbrechen();
}

void Optionsfenster::beiBeschriftungAbbrechen()
{
    unterteil_ = options::schliesseGruppe(einstellungen_.setup, zustand_,
                                          options::Ziel::Beschriftung, unterteil_);
    anwenden();
}

// zustand_ is not passed, so beschriftungOffen keeps its value while the DFÜ group stands in the
// place of the caption group.
void Optionsfenster::beiErweitert()
{
    unterteil_ = options::oeffneDfue(unterteil_);
    anwenden();
}

void Optionsfenster::beiDurchsuchen()
{
    // Both fields go in and come back, so the parameter typed so far is kept. The chosen path is
    // only displayed; it reaches the setup with beiDfueUebernehmen().
    zeigeDfue(options::durchsuche(dfue()));
}

// Leaves the texts in the DFÜ fields alone. beiDfueUebernehmen() depends on that, as it calls this
// first and reads the fields afterwards.
void Optionsfenster::beiDfueAbbrechen()
{
    unterteil_ = options::schliesseDfue(unterteil_);
    anwenden();
}

void Optionsfenster::beiDfueUebernehmen()
{
    // Brings the caption group back before any message appears. The DFÜ fields are hidden from
    // then on, but dfue() still reads what the user entered.
    beiDfueAbbrechen();
    const auto ergebnis =
        options::uebernehmeDfue(einstellungen_.setup, zustand_, dfue(),
                                [this](const options::Dfuefelder& felder) { zeigeDfue(felder); });
    // Without gespeichert the logic has set no values, so the file is left untouched.
    if (ergebnis.gespeichert)
        einstellungen_.schreibsetup();
    // Keeps the hidden fields in step with the outcome, since beiErweitert() does not reload them.
    zeigeDfue(ergebnis.felder);
}

} // namespace options
