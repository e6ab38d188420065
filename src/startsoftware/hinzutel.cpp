/*
 * Builds the editor window for the startsoftware entries and connects its controls to the
 * functions in namespace startsoftware, which make the decisions. Where a handler needs the
 * fields, mitFeldern copies them into an Editorfelder, runs one such function on the copy and
 * writes the result back. zustand_ and tafel_ carry state from one event to the next, and a change
 * to tafel_ shows only once wendeTafelAn has run. Writing the settings to disk is started here,
 * after the fields are back in the controls.
 */
#include "startsoftware/hinzutel.h"

#include "base/texte.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/waechter.h"
#include "ui/zeitgeber.h"

Thinzutel::Thinzutel(settings::TSetup& setup, settings::TLaufzustand& lauf,
                     base::Navigation& navigation)
    : ui::Fenster("Telefongeselschaften hinzufügen"_cp, 392, 252), setup_(setup), lauf_(lauf),
      navigation_(navigation)
{
    GroupBox1 = new ui::Gruppe(flaeche(), "Startsoftware auswählen"_cp, 5, 0, 380, 185);
    Label1 = new ui::Etikett(GroupBox1, "Startsoftware:", 10, 20);
    Edit1 = new ui::Eingabe(GroupBox1, settings::KeinPfad, 10, 36, 255);
    Button1 = ui::frageknopf(GroupBox1, 268, 36, 21, 21,
                             "Geben Sie hier Pfad und Dateinamen der Startsoftware ein.");
    Button2 = new ui::Knopf(GroupBox1, "&Durchsuchen", 293, 35, 77, 23);

    Label2 = new ui::Etikett(GroupBox1, "Bezeichnung:", 10, 64);
    Edit2 = new ui::Eingabe(GroupBox1, startsoftware::VorgabeBezeichnung, 10, 80, 160);
    Button4 = ui::frageknopf(GroupBox1, 173, 80, 21, 21,
                             "Geben Sie hier eine Bezeichnung der Software ein. Diese wird dann "
                             "auf dem Button zu sehen sein.");
    Label4 = new ui::Etikett(GroupBox1, "Startsoftware Nummer:", 205, 64);
    aufrufComboBox1 = new ui::Auswahlbox(GroupBox1, 205, 80, 60);
    Button6 =
        ui::frageknopf(GroupBox1, 268, 80, 21, 21,
                       "Wählen Sie hier eine ihrer schon eingegebenen Startsoftwares aus."_cp);

    Label3 = new ui::Etikett(GroupBox1, "Anmerkung:", 10, 108);
    Edit3 = new ui::Eingabe(GroupBox1, startsoftware::VorgabeAnmerkung, 10, 124, 255);
    Button5 = ui::frageknopf(GroupBox1, 268, 124, 21, 21,
                             "Hier können Sie noch eine Anmerkung zu der Startsoftware machen."_cp);

    speichern = new ui::Knopf(GroupBox1, "&Speichern", 10, 152, 85, 25);
    entfernen = new ui::Knopf(GroupBox1, "&Entfernoptionen", 100, 152, 100, 25);
    abbruch = new ui::Knopf(GroupBox1, "&Abbrechen", 205, 152, 80, 25);
    abbruch->setzeAbbrechen(true);
    Hilfebutton = new ui::Knopf(GroupBox1, "&Hilfe", 290, 152, 80, 25);

    GroupBox2 = new ui::Gruppe(flaeche(), "Entfernoptionen", 5, 192, 380, 57);
    // This group spans 192 to 249, below the first one, which ends at 185. It stays hidden until
    // wendeTafelAn finds gruppeSichtbar set.
    GroupBox2->hide();
    Label5 = new ui::Etikett(GroupBox2, "Startsoftware Nummer", 10, 26);
    entfernComboBox2 = new ui::Auswahlbox(GroupBox2, 130, 22, 50);
    Button3 = new ui::Knopf(GroupBox2, "en&tfernen", 186, 21, 80, 23);
    Button8 = ui::frageknopf(GroupBox2, 270, 22, 21, 21, base::HinweisEntfernen);
    entfernok = new ui::Knopf(GroupBox2, "A&bbrechen", 296, 21, 74, 23);

    Timer1 = new ui::Zeitgeber(this, 100, false);

    // The handlers are attached after the controls are built, so none can run while a member
    // pointer is still unset.
    beimZeigen = [this] { FormShow(); };
    aufrufComboBox1->beiAenderung = [this] { aufrufComboBox1Change(); };
    aufrufComboBox1->beiTaste = [this](char) { aufrufComboBox1KeyPress(); };
    entfernComboBox2->beiAenderung = [this] { entfernComboBox2Change(); };
    entfernComboBox2->beiTaste = [this](char) { entfernComboBox2KeyPress(); };
    Button2->beimKlick = [this] { Button2Click(); };
    speichern->beimKlick = [this] { speichernClick(); };
    entfernen->beimKlick = [this] { entfernenClick(); };
    abbruch->beimKlick = [this] { abbruchClick(); };
    Hilfebutton->beimKlick = [this] { HilfebuttonClick(); };
    Button3->beimKlick = [this] { Button3Click(); };
    entfernok->beimKlick = [this] { entfernokClick(); };
    Timer1->beiTick = [this] { Timer1Timer(); };
}

// The values are filled in by position, so their order must match the members of Editorfelder,
// with text before list for each box.
startsoftware::Editorfelder Thinzutel::liesFelder() const
{
    return {Edit1->text(),
            Edit2->text(),
            Edit3->text(),
            {aufrufComboBox1->text(), aufrufComboBox1->liste()},
            {entfernComboBox2->text(), entfernComboBox2->liste()}};
}

void Thinzutel::schreibeFelder(const startsoftware::Editorfelder& felder)
{
    // Nur Geaendertes schreiben: sonst springt die Schreibmarke im Feld.
    for (auto [feld, text] : {std::pair{Edit1, &felder.Edit1}, std::pair{Edit2, &felder.Edit2},
                              std::pair{Edit3, &felder.Edit3}})
        if (feld->text() != *text)
            feld->setzeText(*text);
    // The list goes in before the text is compared. If the box alters its text while taking a new
    // list, the second comparison notices and restores the wanted text.
    for (auto [box, inhalt] : {std::pair{aufrufComboBox1, &felder.aufrufComboBox1},
                               std::pair{entfernComboBox2, &felder.entfernComboBox2}}) {
        if (box->liste() != inhalt->liste)
            box->setzeListe(inhalt->liste);
        if (box->text() != inhalt->text)
            box->setzeText(inhalt->text);
    }
}

// Must follow each step that is given tafel_; otherwise height, group and timer keep their
// previous state. It also ends the animation, since the timer stops here once timerAn is false.
void Thinzutel::wendeTafelAn()
{
    if (aussenhoehe() != tafel_.hoehe)
        setzeAussenhoehe(tafel_.hoehe);
    GroupBox2->setVisible(tafel_.gruppeSichtbar);
    Timer1->setzeAktiv(tafel_.timerAn);
}

// The step should change only the copy: a value it sets directly on a control is overwritten on
// the way out if felder holds something else. Results other than the fields leave through captured
// variables, because nothing is returned.
template <class Schritt> void Thinzutel::mitFeldern(Schritt&& schritt)
{
    startsoftware::Editorfelder felder = liesFelder();
    try {
        schritt(felder);
    } catch (...) {
        // Was vor dem Fehler geschah, bleibt in den Feldern stehen.
        schreibeFelder(felder);
        throw;
    }
    schreibeFelder(felder);
}

void Thinzutel::oeffne(const std::function<void()>& nachDemZeigen)
{
    mitFeldern([&](startsoftware::Editorfelder& felder) {
        // The callback fills the controls before showing the window, because FormShow reads the
        // number from aufrufComboBox1 and not from felder. Changes made to felder after the
        // callback reach the controls when mitFeldern finishes.
        startsoftware::oeffneEditor(setup_, lauf_, felder, [&] {
            schreibeFelder(felder);
            zeige();
            nachDemZeigen();
        });
    });
}

void Thinzutel::FormShow()
{
    startsoftware::beimZeigen(zustand_, tafel_, aufrufComboBox1->text(), setup_.Groesse);
    wendeTafelAn();
}

void Thinzutel::aufrufComboBox1Change()
{
    mitFeldern([this](startsoftware::Editorfelder& felder) {
        startsoftware::platzGeaendert(setup_, lauf_, zustand_, felder);
    });
}

// Only notes in zustand_ that a number was typed. The change handler receives the same zustand_,
// and the removal box shares it too.
void Thinzutel::aufrufComboBox1KeyPress()
{
    startsoftware::nummerGetippt(zustand_);
}

void Thinzutel::Button2Click()
{
    // Browsing works on the fields alone and gets neither setup_ nor zustand_.
    mitFeldern([](startsoftware::Editorfelder& felder) { startsoftware::durchsuche(felder); });
}

void Thinzutel::speichernClick()
{
    bool gespeichert = false;
    mitFeldern([&](startsoftware::Editorfelder& felder) {
        gespeichert = startsoftware::speichere(setup_, zustand_, felder);
    });
    // If speichere returns false, nothing is written and the editor stays open with its fields. An
    // exception from schreibsetup also skips the return to the main window, unlike in
    // abbruchClick, where bewacht guards the write.
    if (gespeichert) {
        settings::schreibsetup(setup_);
        navigation_.zumHauptfenster();
    }
}

// Was im Speicher steht, wird geschrieben (auch Entfernungen). Scheitert das, kommt die
// Fehlerbox, und der Editor geht trotzdem: sonst kaeme der Benutzer nie wieder heraus.
void Thinzutel::abbruchClick()
{
    ui::bewacht([this] { settings::schreibsetup(setup_); });
    navigation_.zumHauptfenster();
}

void Thinzutel::HilfebuttonClick()
{
    navigation_.zurHilfe(base::Hilfeherkunft::Startsoftware);
}

void Thinzutel::entfernenClick()
{
    mitFeldern([this](startsoftware::Editorfelder& felder) {
        startsoftware::entfernoptionen(setup_, zustand_, felder, tafel_);
    });
    wendeTafelAn();
}

// No fields are passed, so closing the removal options leaves the entered texts as they are.
void Thinzutel::entfernokClick()
{
    startsoftware::schliesseEntfernoptionen(setup_, zustand_, tafel_);
    wendeTafelAn();
}

void Thinzutel::entfernComboBox2KeyPress()
{
    startsoftware::nummerGetippt(zustand_);
}

void Thinzutel::entfernComboBox2Change()
{
    mitFeldern([this](startsoftware::Editorfelder& felder) {
        startsoftware::entfernnummerGeaendert(zustand_, felder);
    });
}

void Thinzutel::Button3Click()
{
    startsoftware::Entfernergebnis ergebnis;
    mitFeldern([&](startsoftware::Editorfelder& felder) {
        ergebnis = startsoftware::entferne(setup_, lauf_, zustand_, felder);
    });
    if (ergebnis.schreiben)
        settings::schreibsetup(setup_);
    // The removal box gets its new content only after the write. If schreibsetup throws, it keeps
    // what mitFeldern put there, and without an entfernbox in the result it is not touched at all.
    if (ergebnis.entfernbox) {
        entfernComboBox2->setzeListe(ergebnis.entfernbox->liste);
        entfernComboBox2->setzeText(ergebnis.entfernbox->text);
    }
}

// Each tick advances the animation by one step and applies it at once, so the height moves
// gradually instead of jumping to its final value.
void Thinzutel::Timer1Timer()
{
    startsoftware::animationsSchritt(zustand_, tafel_);
    wendeTafelAn();
}
