/*
 * Builds the window that edits the list of program calls and passes the editing steps on to the
 * functions in programme. A handler reads the texts of the controls, hands them over together with
 * zustand_, and puts the result back through zeigeAnzeige, setzeLage or nachEntfernen. The
 * fold-out lower group has no state variable here: lage reads it from the widgets and setzeLage
 * writes it back. Changes reach the settings file through schreibsetup, after a save or a removal.
 */
#include "programme/hinzufuegenprogramme.h"

#include "base/dateidialog.h"
#include "base/texte.h"
#include "settings/setupdatei.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {
// Wie ein Windows-Eingabefeld beim Betreten: ganz markiert, Tippen ersetzt den Text.
// Der Anfang bleibt zu sehen.
void markiereGanz(ui::Eingabe& feld)
{
    // The qualified call gets Qt's own QString, whose length counts in the same units as
    // setSelection. A start at the end with a negative length leaves the cursor in front: for 3
    // characters setSelection(3, -3) puts it at 0.
    const auto laenge = static_cast<int>(feld.QLineEdit::text().size());
    feld.setSelection(laenge, -laenge);
}

ui::Knopf* frageknopf(QWidget* eltern, int links, int oben, std::string_view satz)
{
    return ui::frageknopf(eltern, links, oben, 21, 21, satz);
}
} // namespace

// Members are initialised in the order of their declaration in the class, not in the order of this
// list. GroupBox2 and GroupBox1 therefore have to stay declared before the controls that take them
// as parent, or those would get an uninitialised pointer.
THinzufuegenprogramme::THinzufuegenprogramme(settings::TSetup& setup, settings::TLaufzustand& lauf,
                                             base::Navigation& navigation)
    : ui::Fenster("Programme hinzufügen"_cp, 377, 273),
      GroupBox2(new ui::Gruppe(flaeche(), "Programm auswählen"_cp, 5, 0, 365, 177)),
      Label1(new ui::Etikett(GroupBox2, "Programm:", 10, 24)),
      Edit1(new ui::Eingabe(GroupBox2, settings::KeinPfad, 70, 20, 182)),
      Button4(frageknopf(GroupBox2, 256, 20,
                         "Geben Sie hier den Pfad und den Dateinamen des Programmes ein."_cp)),
      Auswaehlen(new ui::Knopf(GroupBox2, "&Durchsuchen", 281, 18, 77, 25)),
      Label2(new ui::Etikett(GroupBox2, "Vorgaben:", 10, 52)),
      auswahlComboBox1(new ui::Auswahlbox(GroupBox2, 112, 48, 140)),
      Button2(frageknopf(GroupBox2, 256, 48, "Hier können Sie vorgegebene Programme einfügen."_cp)),
      Label3(new ui::Etikett(GroupBox2, "Anzahl der Aufrufe:", 10, 80)),
      Edit3(new ui::Eingabe(GroupBox2, "1", 112, 76, 50)),
      Button3(frageknopf(GroupBox2, 166, 76,
                         "Hier legen Sie fest, wie oft das Programm aufgerufen werden soll."_cp)),
      Hilfebutton(new ui::Knopf(GroupBox2, "&Hilfe", 281, 74, 77, 25)),
      Label4(new ui::Etikett(GroupBox2, "Aufruf Nummer:", 10, 108)),
      aufrufnrComboBox2(new ui::Auswahlbox(GroupBox2, 112, 104, 50)),
      Button7(frageknopf(GroupBox2, 166, 104, "Reihenfolge der Programmaufrufe."_cp)),
      speichern(new ui::Knopf(GroupBox2, "&Speichern", 10, 140, 110, 25)),
      Entfernen(new ui::Knopf(GroupBox2, "&Entfernoptionen", 128, 140, 110, 25)),
      Button6(new ui::Knopf(GroupBox2, "&Abbrechen", 246, 140, 110, 25)),
      GroupBox1(new ui::Gruppe(flaeche(), "Entfernoptionen", 5, 184, 365, 80)),
      Label5(new ui::Etikett(GroupBox1, "letzten Aufruf entfernen:", 10, 24)),
      entfern1(new ui::Knopf(GroupBox1, "e&ntfernen", 150, 18, 75, 25)),
      Button5(frageknopf(GroupBox1, 230, 20, "Entfernt den letzten Ihrer Einträge."_cp)),
      Label6(new ui::Etikett(GroupBox1, "Aufruf Nummer", 10, 54)),
      EntfernComboBox3(new ui::Auswahlbox(GroupBox1, 98, 50, 46)),
      entfern2(new ui::Knopf(GroupBox1, "en&tfernen", 150, 48, 75, 25)),
      Button9(frageknopf(GroupBox1, 230, 50, base::HinweisEntfernen)),
      entfernok(new ui::Knopf(GroupBox1, "A&bbrechen", 266, 33, 90, 25)),
      Timer1(new ui::Zeitgeber(this, 100, false)), setup_(setup), lauf_(lauf),
      navigation_(navigation)
{
    // waehleVorgabe compares these names literally, so a changed entry here needs the same change
    // there.
    auswahlComboBox1->setzeListe({"Internetexplorer", "Outlook", "Netscape", "leer"});
    Edit1->setzeTextAlsTooltip();
    Button6->setzeAbbrechen(true);
    // The window starts folded, with the group hidden and the height at HoeheZu, the same state
    // that beimZeigen returns on each showing.
    GroupBox1->hide();
    setzeAussenhoehe(programme::HoeheZu);

    beimZeigen = [this] { FormShow(); };
    aufrufnrComboBox2->beiAenderung = [this] { aufrufnrComboBox2Change(); };
    aufrufnrComboBox2->beiTaste = [this](char taste) { aufrufnrComboBox2KeyPress(taste); };
    auswahlComboBox1->beiAenderung = [this] { auswahlComboBox1Change(); };
    Auswaehlen->beimKlick = [this] { AuswaehlenClick(); };
    speichern->beimKlick = [this] { speichernClick(); };
    Button6->beimKlick = [this] { Button6Click(); };
    Hilfebutton->beimKlick = [this] { HilfebuttonClick(); };
    Timer1->beiTick = [this] { Timer1Timer(); };
    Entfernen->beimKlick = [this] { EntfernenClick(); };
    entfernok->beimKlick = [this] { entfernokClick(); };
    entfern1->beimKlick = [this] { entfern1Click(); };
    entfern2->beimKlick = [this] { entfern2Click(); };
    EntfernComboBox3->beiAenderung = [this] { EntfernComboBox3Change(); };
    EntfernComboBox3->beiTaste = [this](char taste) { EntfernComboBox3KeyPress(taste); };
}

// isHidden tells only whether the group itself was hidden. isVisible would also be false while the
// window is not on screen, and the group would then look folded.
programme::Gruppenlage THinzufuegenprogramme::lage() const
{
    return {aussenhoehe(), !GroupBox1->isHidden(), Timer1->aktiv()};
}

void THinzufuegenprogramme::setzeLage(const programme::Gruppenlage& neu)
{
    if (neu.hoehe != aussenhoehe())
        setzeAussenhoehe(neu.hoehe);
    GroupBox1->setVisible(neu.gruppeSichtbar);
    Timer1->setzeAktiv(neu.timerAn);
}

void THinzufuegenprogramme::zeigeAnzeige(const programme::Eintragsanzeige& anzeige)
{
    Edit1->setzeText(anzeige.pfad);
    Edit3->setzeText(anzeige.anzahl);
    if (anzeige.platzliste)
        aufrufnrComboBox2->setzeListe(*anzeige.platzliste);
    aufrufnrComboBox2->setzeText(anzeige.platztext);
}

void THinzufuegenprogramme::oeffne(const std::function<void()>& nachDemZeigen)
{
    // The callback runs inside oeffneEditor. The fields are filled before zeige, because FormShow
    // reads the number from aufrufnrComboBox2 when the window appears. The list of numbers is the
    // return value and is set last.
    const auto liste = programme::oeffneEditor(setup_, lauf_, [&](const auto& anzeige) {
        zeigeAnzeige(anzeige);
        zeige();
        nachDemZeigen();
    });
    aufrufnrComboBox2->setzeListe(liste);
}

void THinzufuegenprogramme::FormShow()
{
    setzeLage(programme::beimZeigen(setup_, zustand_, aufrufnrComboBox2->text(), lage()));
    auswahlComboBox1->setzeText("");
    // Edit1 is also marked when no control has the focus yet, Edit3 only when it holds the focus
    // itself.
    for (ui::Eingabe* feld : {Edit1, Edit3})
        if (focusWidget() == feld || (feld == Edit1 && focusWidget() == nullptr))
            markiereGanz(*feld);
}

void THinzufuegenprogramme::aufrufnrComboBox2Change()
{
    zeigeAnzeige(programme::platzGeaendert(setup_, lauf_, zustand_, aufrufnrComboBox2->text()));
}

// The character itself is not looked at: nummerGetippt shows its message and sets the flag that
// the next change of a number box uses up.
void THinzufuegenprogramme::aufrufnrComboBox2KeyPress(char)
{
    programme::nummerGetippt(zustand_);
}

void THinzufuegenprogramme::auswahlComboBox1Change()
{
    // Die Box meldet sich unter X erneut, waehrend ihre Meldung noch offen ist: nur einmal.
    if (vorgabeLaeuft_)
        return;
    vorgabeLaeuft_ = true;
    const auto pfad = programme::waehleVorgabe(auswahlComboBox1->text());
    vorgabeLaeuft_ = false;
    if (pfad)
        Edit1->setzeText(*pfad);
}

void THinzufuegenprogramme::AuswaehlenClick()
{
    const auto datei =
        base::waehleDatei(base::programmauswahl(std::string("Programm auswählen"_cp)));
    if (datei)
        Edit1->setzeText(*datei);
}

void THinzufuegenprogramme::speichernClick()
{
    // The callback puts corrected values back while the save is still being worked on; a field
    // whose text is already right is not set again. The focus moves to Edit3 only if it is not
    // there yet.
    const auto ergebnis = programme::speichereProgramm(
        setup_, zustand_, Edit1->text(), Edit3->text(), [this](const auto& felder) {
            if (felder.pfad != Edit1->text())
                Edit1->setzeText(felder.pfad);
            if (felder.anzahl != Edit3->text())
                Edit3->setzeText(felder.anzahl);
            if (felder.fokusAufAnzahl && focusWidget() != Edit3) {
                Edit3->setFocus();
                markiereGanz(*Edit3);
            }
        });
    if (!ergebnis.gespeichert)
        return;
    // Writing has to come before the change of window, because the main window reads setup.cfg
    // again when shown and would otherwise load the old list.
    settings::schreibsetup(setup_);
    navigation_.zumHauptfenster();
}

void THinzufuegenprogramme::Button6Click()
{
    // Nichts schreiben: das Hauptfenster liest setup.cfg beim Zeigen neu.
    navigation_.zumHauptfenster();
}

void THinzufuegenprogramme::HilfebuttonClick()
{
    navigation_.zurHilfe(base::Hilfeherkunft::Programmliste);
}

void THinzufuegenprogramme::Timer1Timer()
{
    // The returned state also carries the timer, so a step can switch it off through setzeLage.
    setzeLage(programme::animationsSchritt(zustand_, lage()));
}

void THinzufuegenprogramme::EntfernenClick()
{
    const auto wechsel = programme::entfernoptionen(setup_, zustand_, lage());
    if (wechsel.entfernliste)
        EntfernComboBox3->setzeListe(*wechsel.entfernliste);
    setzeLage(wechsel.lage);
}

void THinzufuegenprogramme::entfernokClick()
{
    setzeLage(programme::schliesseEntfernoptionen(setup_, zustand_, lage()));
}

// Shared end of both removals. The three parts are independent: a refused removal may still change
// the display without writing anything.
void THinzufuegenprogramme::nachEntfernen(const programme::Entfernergebnis& ergebnis)
{
    if (ergebnis.anzeige)
        zeigeAnzeige(*ergebnis.anzeige);
    if (ergebnis.schreiben)
        settings::schreibsetup(setup_);
    if (ergebnis.entfernliste) {
        EntfernComboBox3->setzeListe(*ergebnis.entfernliste);
        // Numbers may have moved up after a removal, so the old choice is dropped and has to be
        // made again.
        EntfernComboBox3->setzeText("");
    }
}

void THinzufuegenprogramme::entfern1Click()
{
    nachEntfernen(programme::entferneLetzten(setup_, lauf_, zustand_, aufrufnrComboBox2->text()));
}

void THinzufuegenprogramme::entfern2Click()
{
    nachEntfernen(programme::entferneNummer(setup_, lauf_, zustand_, aufrufnrComboBox2->text(),
                                            EntfernComboBox3->text()));
}

void THinzufuegenprogramme::EntfernComboBox3Change()
{
    // The returned text is put back into the box, so a typed or unusable number disappears.
    EntfernComboBox3->setzeText(
        programme::entfernnummerGeaendert(zustand_, EntfernComboBox3->text()));
}

void THinzufuegenprogramme::EntfernComboBox3KeyPress(char)
{
    programme::nummerGetippt(zustand_);
}
