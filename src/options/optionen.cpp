/*
 * Builds the options window and links its controls to the rule functions in namespace options. A
 * handler typically passes setup_, zustand_ and unterteil_ to such a function and then calls
 * anwenden(), which carries unterteil_ over to the controls. The password rows take a path of
 * their own: passwortfelder() takes a snapshot of flags and texts, a rule function works on it,
 * and zeigePasswortfelder() puts it back. Ticks and texts stay in the controls until a save or
 * apply handler hands them to setup_ and calls schreibsetup(). Leaving the window goes through
 * navigation_.
 */
#include "options/optionen.h"

#include "base/dateidialog.h"
#include "base/meldung.h"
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

namespace {
// "?"-Knoepfe dieses Fensters sind 25 breit. Ein Bildschirmleser nennt sie nach dem, was sie
// erklaeren.
ui::Knopf* frageknopf(QWidget* eltern, int links, int oben, int hoehe, std::string_view worum,
                      std::string_view satz)
{
    ui::Knopf* knopf = ui::frageknopf(eltern, links, oben, 25, hoehe, satz);
    // worum has to become a std::string first, because operator+ does not join a literal and a
    // string_view. The result reads, for example, "Hilfe zu Anmerkung".
    ui::setzeZugangsname(knopf, "Hilfe zu " + std::string(worum));
    return knopf;
}

// Takes a braced list so that the label, field and button of a row can be switched in one call.
// Each pointer is dereferenced, so none may be null.
void setzeAktiv(std::initializer_list<QWidget*> steuerelemente, bool aktiv)
{
    for (QWidget* element : steuerelemente)
        element->setEnabled(aktiv);
}

// Left edge and width are fixed so that the fields line up; only the top edge varies. The three
// rows use 16, 40 and 64, which is 24 apart.
ui::Eingabe* passwortfeld(QWidget* eltern, int oben)
{
    auto* feld = new ui::Eingabe(eltern, "", 116, oben, 110);
    feld->setzeMaskiert(true);
    return feld;
}
} // namespace

// Members are initialised in the order of their declaration in the class, not in the order of this
// list. A group must therefore be declared ahead of the controls that take it as parent, or they
// would receive an unset pointer. The base class gets the outer size less the frame, while
// anwenden() later compares and sets outer sizes.
TOptionen::TOptionen(settings::Setupdatei& einstellungen, base::Navigation& navigation)
    : ui::Fenster("Optionen", options::Breite - ui::RahmenBreite,
                  options::HoeheZu - ui::RahmenHoehe),
      einstellungenGruppe(new ui::Gruppe(flaeche(), "Einstellungen", 5, 8, 305, 153)),
      animationKaestchen(new ui::Haekchen(einstellungenGruppe, "An&imationen an", 8, 16, 145)),
      schliessenKaestchen(
          new ui::Haekchen(einstellungenGruppe, "&nach Aufruf schließen"_cp, 8, 40, 145)),
      zaehlerKaestchen(new ui::Haekchen(einstellungenGruppe, "&Zähler"_cp, 160, 16, 137)),
      dfueKaestchen(new ui::Haekchen(einstellungenGruppe, "DFÜ-Netzwerk"_cp, 160, 40, 137)),
      passwortKnopf(new ui::Knopf(einstellungenGruppe, "&Passwort setzten", 8, 88, 113, 25)),
      passwortFrageKnopf(frageknopf(
          einstellungenGruppe, 136, 88, 25, "Passwort setzen",
          "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird."_cp)),
      beschriftungKnopf(
          new ui::Knopf(einstellungenGruppe, "&Beschriftung ändern"_cp, 8, 120, 113, 25)),
      beschriftungFrageKnopf(
          frageknopf(einstellungenGruppe, 136, 120, 25, "Beschriftung ändern"_cp,
                     "Hier können Sie die Beschriftung für den ersten Button änder."_cp)),
      hilfeKnopf(new ui::Knopf(einstellungenGruppe, "&Hilfe", 216, 120, 75, 25)),
      speichernKnopf(new ui::Knopf(flaeche(), "&Speichern", 8, 176, 75, 25)),
      standardKnopf(new ui::Knopf(flaeche(), "S&tandard", 120, 176, 75, 25)),
      abbrechenKnopf(new ui::Knopf(flaeche(), "&Abbrechen", 240, 176, 70, 25)),

      passwortGruppe(new ui::Gruppe(flaeche(), "Passwort setzen", 5, 208, 305, 121)),
      altesPasswortEtikett(new ui::Etikett(passwortGruppe, "altes Passwort:", 8, 20)),
      altesPasswortFeld(passwortfeld(passwortGruppe, 16)),
      altesPasswortFrageKnopf(frageknopf(passwortGruppe, 230, 16, 21, "altes Passwort",
                                         "Geben sie hier zur Sicherheit das alte Passwort ein.")),
      altesPasswortOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 16, 39, 21)),
      neuesPasswortEtikett(new ui::Etikett(passwortGruppe, "neues Passwort:", 8, 44)),
      neuesPasswortFeld(passwortfeld(passwortGruppe, 40)),
      neuesPasswortFrageKnopf(frageknopf(passwortGruppe, 230, 40, 21, "neues Passwort",
                                         "Geben Sie hier das neue Passwort ein.")),
      neuesPasswortOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 40, 39, 21)),
      bestaetigungEtikett(new ui::Etikett(passwortGruppe, "Passwort bestätigen:"_cp, 8, 68)),
      bestaetigungFeld(passwortfeld(passwortGruppe, 64)),
      bestaetigungFrageKnopf(
          frageknopf(passwortGruppe, 230, 64, 21, "Passwort bestätigen"_cp,
                     "Bestätigen Sie zur Sicherheit das Passwort hier nochmals."_cp)),
      bestaetigungOkKnopf(new ui::Knopf(passwortGruppe, "OK", 258, 64, 39, 21)),
      passwortUebernehmenKnopf(new ui::Knopf(passwortGruppe, "Übe&rnehmen"_cp, 16, 90, 75, 25)),
      passwortAbbrechenKnopf(new ui::Knopf(passwortGruppe, "Abbre&chen", 216, 90, 75, 25)),

      beschriftungGruppe(new ui::Gruppe(flaeche(), "Beschriftung ändern"_cp, 312, 8, 305, 121)),
      bezeichnungEtikett(new ui::Etikett(beschriftungGruppe, "Bezeichnung:", 16, 28)),
      bezeichnungFeld(new ui::Eingabe(beschriftungGruppe, "", 120, 24, 121)),
      bezeichnungFrageKnopf(frageknopf(beschriftungGruppe, 248, 24, 21, "Bezeichnung",
                                       "Geben Sie hier die neue Beschriftung an.")),
      anmerkungEtikett(new ui::Etikett(beschriftungGruppe, "Anmerkung:", 16, 60)),
      anmerkungFeld(new ui::Eingabe(beschriftungGruppe, "", 120, 56, 121)),
      anmerkungFrageKnopf(
          frageknopf(beschriftungGruppe, 248, 56, 21, "Anmerkung",
                     "Hier können Sie noch eine Anmerkung zum ersten Button machen."_cp)),
      beschriftungUebernehmenKnopf(
          new ui::Knopf(beschriftungGruppe, "&Übernehmen"_cp, 16, 88, 75, 25)),
      erweitertKnopf(new ui::Knopf(beschriftungGruppe, "Er&weitert", 112, 88, 75, 25)),
      beschriftungAbbrechenKnopf(new ui::Knopf(beschriftungGruppe, "A&bbrechen", 208, 88, 75, 25)),

      dfueGruppe(new ui::Gruppe(flaeche(), "DFÜ-Netzwerk"_cp, 312, 136, 305, 121)),
      programmEtikett(new ui::Etikett(dfueGruppe, "Programm:", 6, 20)),
      programmFeld(new ui::Eingabe(dfueGruppe, "", 64, 16, 121)),
      programmFrageKnopf(frageknopf(dfueGruppe, 192, 16, 21, "Programm",
                                    "Geben Sie hier den Pfad des Internetexploerers an.")),
      durchsuchenKnopf(new ui::Knopf(dfueGruppe, "&Durchsuchen", 224, 16, 73, 21)),
      parameterEtikett(new ui::Etikett(dfueGruppe, "Parameter:", 6, 52)),
      parameterFeld(new ui::Eingabe(dfueGruppe, "", 64, 48, 121)),
      parameterFrageKnopf(frageknopf(dfueGruppe, 192, 48, 21, "Parameter",
                                     "Geben Sie hier den Parameter für das DFÜ-Netzwerk ein."_cp)),
      dfueUebernehmenKnopf(new ui::Knopf(dfueGruppe, "Überneh&men"_cp, 16, 88, 75, 25)),
      dfueAbbrechenKnopf(new ui::Knopf(dfueGruppe, "Abbr&echen", 216, 88, 75, 25)),

      zeitgeber(new ui::Zeitgeber(this, 50, false)), einstellungen_(einstellungen),
      setup_(einstellungen.setup), navigation_(navigation)
{
    abbrechenKnopf->setzeAbbrechen(true);
    benenneFuerBildschirmleser();
    // freigaben_ still has its default values here. Showing them once makes the rows agree with
    // the stored flags before the password button is first clicked.
    zeigePasswortfelder(freigaben_);
    passwortGruppe->hide();
    beschriftungGruppe->hide();
    dfueGruppe->hide();

    // The callbacks below capture this as a bare pointer, so none of them may run after the window
    // has been destroyed.
    beimZeigen = [this] { beiOeffnen(); };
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
            // ok is captured by value, so the pointer is still good after the loop has ended; a
            // reference to the loop variable would dangle. Using click() keeps Enter and the
            // button on one path.
            if (taste == '\r')
                ok->click();
        };
    dfueUebernehmenKnopf->beimKlick = [this] { beiDfueUebernehmen(); };
    dfueAbbrechenKnopf->beimKlick = [this] { beiDfueAbbrechen(); };
}

// Must run after all controls have been created, because both tables copy the pointers as they
// stand at that moment.
void TOptionen::benenneFuerBildschirmleser()
{
    // Jedes Feld heisst nach seinem Etikett.
    const std::initializer_list<std::pair<ui::Etikett*, ui::Eingabe*>> paare = {
        {altesPasswortEtikett, altesPasswortFeld}, {neuesPasswortEtikett, neuesPasswortFeld},
        {bestaetigungEtikett, bestaetigungFeld},   {bezeichnungEtikett, bezeichnungFeld},
        {anmerkungEtikett, anmerkungFeld},         {programmEtikett, programmFeld},
        {parameterEtikett, parameterFeld}};
    for (const auto& [etikett, feld] : paare)
        ui::beschrifte(etikett, feld);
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
    // Inside the groups three buttons read "OK", three "Übernehmen" and three "Abbrechen", and the
    // latter two sets differ only in where the & stands. The visible text alone cannot tell them
    // apart.
    for (const auto& [knopf, name] : knoepfe)
        ui::setzeZugangsname(knopf, name);
}

// Yields nullptr for Keine, so a caller must rule that value out before using the result.
// anwenden() does so by testing vorher and by looping over the three real groups. Without a
// default label, a compiler can warn when a new enumerator has no case.
ui::Gruppe* TOptionen::gruppe(options::Gruppe welche) const
{
    switch (welche) {
    case options::Gruppe::Passwort:
        return passwortGruppe;
    case options::Gruppe::Beschriftung:
        return beschriftungGruppe;
    case options::Gruppe::Dfue:
        return dfueGruppe;
    case options::Gruppe::Keine:
        break;
    }
    return nullptr;
}

// Translates the focus decision into a widget. Bleibt yields nullptr, which anwenden() takes as
// "leave the focus where it is".
QWidget* TOptionen::element(options::Fokus ziel) const
{
    switch (ziel) {
    case options::Fokus::AltesPasswort:
        return altesPasswortFeld;
    case options::Fokus::NeuesPasswort:
        return neuesPasswortFeld;
    case options::Fokus::Bezeichnung:
        return bezeichnungFeld;
    case options::Fokus::Programm:
        return programmFeld;
    case options::Fokus::Passwortknopf:
        return passwortKnopf;
    case options::Fokus::Beschriftungsknopf:
        return beschriftungKnopf;
    case options::Fokus::Erweitert:
        return erweitertKnopf;
    case options::Fokus::Bleibt:
        break;
    }
    return nullptr;
}

// Handlers change unterteil_ first and call this afterwards. The order inside matters: the focus
// is queried while the old group is still visible, then size, visibility and enabling follow, and
// the focus is set last, because a disabled widget does not accept it.
void TOptionen::anwenden()
{
    // gezeigt_ still names the group shown by the previous call; it is overwritten further down.
    const options::Gruppe vorher = gezeigt_;
    // Vor dem Verbergen fragen: Qt schiebt den Fokus aus einer verborgenen Gruppe irgendwohin.
    const bool fokusInDerGruppe =
        vorher != options::Gruppe::Keine && gruppe(vorher)->isAncestorOf(focusWidget());
    // The timer leads here on each tick, so a size that is already right is not set again.
    if (aussenbreite() != options::Breite)
        setzeAussenbreite(options::Breite);
    if (aussenhoehe() != unterteil_.hoehe)
        setzeAussenhoehe(unterteil_.hoehe);
    // At most one group ends up visible, since they share one place. With Dfue the results are
    // false, false, true; with Keine all three are hidden.
    for (auto welche :
         {options::Gruppe::Passwort, options::Gruppe::Beschriftung, options::Gruppe::Dfue})
        gruppe(welche)->setVisible(unterteil_.sichtbar == welche);
    // The timer is started and stopped here. Whoever changes timerAn must call anwenden() for it
    // to take effect.
    zeitgeber->setzeAktiv(unterteil_.timerAn);
    standardKnopf->setEnabled(unterteil_.standardAktiv);
    // standardKnopf is left out because it follows its own flag, standardAktiv. Disabling a Qt
    // widget also disables its children, so the group takes its boxes and buttons along.
    setzeAktiv(
        {einstellungenGruppe, abbrechenKnopf, speichernKnopf, passwortKnopf, beschriftungKnopf},
        unterteil_.obenAktiv);
    // Updated before the focus is chosen, so that vorher and gezeigt_ are the old and the new
    // group in the call below.
    gezeigt_ = unterteil_.sichtbar;
    QWidget* ziel =
        element(options::fokusNachWechsel(vorher, gezeigt_, freigaben_, fokusInDerGruppe));
    // Ein Feld wird betreten wie in den Editoren: Tippen ersetzt seinen Text.
    if (auto* feld = qobject_cast<QLineEdit*>(ziel))
        ui::betrete(feld);
    else if (ziel)
        ziel->setFocus();
}

// Starts from freigaben_ for the enable flags and replaces the three texts with what the fields
// hold now. The result is a copy: changes to it reach the window only through
// zeigePasswortfelder().
options::Passwortfelder TOptionen::passwortfelder() const
{
    options::Passwortfelder felder = freigaben_;
    felder.alt = altesPasswortFeld->text();
    felder.neu = neuesPasswortFeld->text();
    felder.bestaetigung = bestaetigungFeld->text();
    return felder;
}

// Writes texts as well as flags. A caller should start from passwortfelder(), otherwise older
// texts would replace what has just been typed.
void TOptionen::zeigePasswortfelder(const options::Passwortfelder& felder)
{
    // The constructor passes freigaben_ itself, which makes this a self-assignment. That does no
    // harm, and felder remains usable below.
    freigaben_ = felder;
    altesPasswortFeld->setzeText(felder.alt);
    neuesPasswortFeld->setzeText(felder.neu);
    bestaetigungFeld->setzeText(felder.bestaetigung);
    // Label, field and "OK" of a row share one flag, so a locked row is locked as a whole.
    setzeAktiv({altesPasswortEtikett, altesPasswortFeld, altesPasswortOkKnopf}, felder.altAktiv);
    setzeAktiv({neuesPasswortEtikett, neuesPasswortFeld, neuesPasswortOkKnopf}, felder.neuAktiv);
    setzeAktiv({bestaetigungEtikett, bestaetigungFeld, bestaetigungOkKnopf},
               felder.bestaetigungAktiv);
    passwortUebernehmenKnopf->setEnabled(felder.uebernehmenAktiv);
}

// Changes the tick marks only; setup_ stays as it is until beiSpeichern() reads them.
void TOptionen::hakeAlle()
{
    for (ui::Haekchen* kaestchen :
         {animationKaestchen, schliessenKaestchen, zaehlerKaestchen, dfueKaestchen})
        kaestchen->setzeHaken(true);
}

void TOptionen::nimmFokusZurueck()
{
    // Has to come before setFocus(), because a widget in a disabled window does not accept the
    // focus.
    setzeBedienbar(true);
    // Das Sperren nahm dem Knopf den Fokus; ohne das landete er auf dem ersten Schalter.
    standardKnopf->setFocus();
    raise();
    activateWindow();
}

// Runs through beimZeigen and fills the controls from setup_ again, so ticks that were changed but
// not saved are dropped.
void TOptionen::beiOeffnen()
{
    const options::Optionenanzeige anzeige = options::oeffneOptionen(setup_, zustand_, unterteil_);
    // The indexes stand for animation, closing, counter and DFÜ, the same order in which
    // beiSpeichern() passes the ticks on.
    animationKaestchen->setzeHaken(anzeige.haken[0]);
    schliessenKaestchen->setzeHaken(anzeige.haken[1]);
    zaehlerKaestchen->setzeHaken(anzeige.haken[2]);
    dfueKaestchen->setzeHaken(anzeige.haken[3]);
    // Both groups were built at x 312 and now move to the spot of the password group. One place
    // can serve all three because anwenden() shows no more than one at a time.
    beschriftungGruppe->move(5, 208);
    dfueGruppe->move(5, 208);
    // Comes before the closing setFocus(), since anwenden() may move the focus itself.
    anwenden();
    programmFeld->setzeText(anzeige.dfue.programm);
    parameterFeld->setzeText(anzeige.dfue.parameter);
    // Jedes Oeffnen beginnt beim ersten Schalter, nie auf einem Knopf, der das Fenster verlaesst.
    animationKaestchen->setFocus();
}

// The caption states whether animations are on or off, so it has to follow the tick.
void TOptionen::beiAnimationHaken()
{
    animationKaestchen->setzeText(options::animationsbeschriftung(animationKaestchen->haken()));
}

void TOptionen::beiSpeichern()
{
    // setup_ comes from einstellungen.setup, so the ticks must be in it before schreibsetup()
    // runs. The window is left only after that.
    options::speichereOptionen(setup_, animationKaestchen->haken(), schliessenKaestchen->haken(),
                               zaehlerKaestchen->haken(), dfueKaestchen->haken());
    einstellungen_.schreibsetup();
    navigation_.zumHauptfenster();
}

void TOptionen::beiAbbrechen()
{
    // Nichts schreiben: das naechste Oeffnen laedt die Kaestchen neu.
    navigation_.zumHauptfenster();
}

void TOptionen::beiStandard()
{
    // Only the question is opened here. The answer comes back from outside through hakeAlle() and
    // nimmFokusZurueck().
    navigation_.zurStandardabfrage();
}

void TOptionen::beiHilfe()
{
    navigation_.zurHilfe(base::Hilfeherkunft::Optionen);
}

// The rows are shown before anwenden() because that method hands freigaben_ to fokusNachWechsel().
// The flags must be the new ones and the target field already enabled, or the focus would be
// chosen from the previous state.
void TOptionen::beiPasswortSetzen()
{
    options::Passwortfelder felder = passwortfelder();
    options::klickePasswortbutton(setup_, zustand_, unterteil_, felder);
    zeigePasswortfelder(felder);
    anwenden();
}

void TOptionen::beiBeschriftungAendern()
{
    const options::Beschriftungsfelder felder =
        options::klickeBeschriftung(setup_, zustand_, unterteil_);
    // The texts go in before anwenden(), so a field that is entered there already holds its new
    // content.
    bezeichnungFeld->setzeText(felder.bezeichnung);
    anmerkungFeld->setzeText(felder.anmerkung);
    anwenden();
}

// One step of the movement per tick. The following anwenden() sets the new height and also
// switches the timer off once timerAn is false.
void TOptionen::beiTick()
{
    options::animationsSchritt(zustand_, unterteil_);
    anwenden();
}

void TOptionen::beiAltesPasswortOk()
{
    options::Passwortfelder felder = passwortfelder();
    // The callback lets the rule function show the emptied fields while it is still running, for
    // example before a further message. The final state is shown once more after it returns.
    const auto pruefung = options::pruefeAltesPasswort(
        setup_, zustand_, felder,
        [this](const options::Passwortfelder& geleert) { zeigePasswortfelder(geleert); });
    zeigePasswortfelder(felder);
    // Checked last, so the rows are up to date before the program is asked to end.
    if (pruefung == options::Altpruefung::Beenden)
        navigation_.beenden();
}

// Opens the confirmation row and nothing more; setup_ is not touched.
void TOptionen::beiNeuesPasswortOk()
{
    options::Passwortfelder felder = passwortfelder();
    options::gibBestaetigungFrei(felder);
    zeigePasswortfelder(felder);
}

// Compares and updates the rows only. Storing is left to beiPasswortUebernehmen().
void TOptionen::beiBestaetigungOk()
{
    options::Passwortfelder felder = passwortfelder();
    options::pruefeBestaetigung(felder);
    zeigePasswortfelder(felder);
}

void TOptionen::beiPasswortUebernehmen()
{
    unterteil_.standardAktiv = true;
    anwenden();
    // The password is taken from the confirmation field, and it is read before the group is
    // closed.
    options::uebernehmePasswort(setup_, bestaetigungFeld->text());
    beiPasswortAbbrechen();
    // Must follow uebernehmePasswort(), since it is this call that writes the settings out.
    einstellungen_.schreibsetup();
}

// Shared way out: the cancel button and a finished apply both close the group here. Nothing is
// written, so the caller has to save.
void TOptionen::beiPasswortAbbrechen()
{
    options::schliessePasswortgruppe(setup_, zustand_, unterteil_);
    anwenden();
}

void TOptionen::beiBeschriftungUebernehmen()
{
    // Zu lang: die Gruppe bleibt offen, nichts wird gespeichert.
    if (!options::beschriftungPasst(bezeichnungFeld->text(), anmerkungFeld->text()))
        return;
    // Reached only after the length check, so a rejected entry leaves the state of standardKnopf
    // alone.
    unterteil_.standardAktiv = true;
    anwenden();
    options::uebernehmeBeschriftung(setup_, bezeichnungFeld->text(), anmerkungFeld->text());
    einstellungen_.schreibsetup();
    beiBeschriftungAbbrechen();
}

// Closes the group for the cancel button and after an apply alike; the texts in the fields are not
// stored here.
void TOptionen::beiBeschriftungAbbrechen()
{
    options::schliesseBeschriftungsgruppe(setup_, zustand_, unterteil_);
    anwenden();
}

// The button sits in the caption group, so this swaps one group for another in the shared place.
void TOptionen::beiErweitert()
{
    options::oeffneDfue(unterteil_);
    anwenden();
}

void TOptionen::beiDurchsuchen()
{
    // Without a chosen file the result is empty and the field keeps its text. setup_ changes only
    // when the entry is applied.
    const auto datei = base::waehleDatei(base::programmauswahl(std::string("Öffnen"_cp)));
    if (datei)
        programmFeld->setzeText(*datei);
}

// Works on unterteil_ alone. Both fields keep their texts while hidden, which beiDfueUebernehmen()
// relies on when it closes the group first and reads them afterwards.
void TOptionen::beiDfueAbbrechen()
{
    options::schliesseDfue(unterteil_);
    anwenden();
}

void TOptionen::beiDfueUebernehmen()
{
    // Closing comes first, so messages from the check appear with the group already closed, even
    // if the entry is then rejected.
    beiDfueAbbrechen();
    const auto ergebnis = options::uebernehmeDfue(
        setup_, zustand_, {programmFeld->text(), parameterFeld->text()},
        [this](const options::Dfuefelder& felder, const std::string& meldung) {
            // Texts first, message second: a value that was filled in for an empty field is
            // already in place when the message comes up.
            programmFeld->setzeText(felder.programm);
            parameterFeld->setzeText(felder.parameter);
            base::zeigeMeldung(meldung);
        });
    // A rejected entry leaves the file as it is.
    if (ergebnis.gespeichert)
        einstellungen_.schreibsetup();
    // Done on success and on rejection, because the check may have changed the texts, for example
    // by taking the quotes off a path.
    programmFeld->setzeText(ergebnis.felder.programm);
    parameterFeld->setzeText(ergebnis.felder.parameter);
}
