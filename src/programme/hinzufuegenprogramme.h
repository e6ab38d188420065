/*
 * Declares the editor window for the program list together with its controls and event handlers.
 * Handlers and controls are public, so they can be called and read from outside; the constructor
 * ties the handlers to the controls. zustand_ links the handlers: one step leaves in it what a
 * later one needs.
 */
#pragma once
// Der Editor der Programmliste "Programme hinzufügen" mit der Gruppe "Entfernoptionen".
#include <functional>
#include <string_view>

#include "base/navigation.h"
#include "programme/programmliste.h"
#include "settings/setup.h"
#include "ui/fenster.h"

namespace ui {
class Auswahlbox;
class Eingabe;
class Etikett;
class Gruppe;
class Knopf;
class Zeitgeber;
} // namespace ui

class THinzufuegenprogramme : public ui::Fenster {
public:
    // setup, lauf and navigation are kept as references and have to outlive the window.
    THinzufuegenprogramme(settings::TSetup& setup, settings::TLaufzustand& lauf,
                          base::Navigation& navigation);

    // Menue "   &Programme" des Hauptfensters: zeigt sich, ruft nachDemZeigen und liest setup.cfg.
    void oeffne(const std::function<void()>& nachDemZeigen);

    void FormShow();
    void aufrufnrComboBox2Change();
    void aufrufnrComboBox2KeyPress(char taste);
    void auswahlComboBox1Change();
    void AuswaehlenClick();
    void speichernClick();
    void Button6Click();
    void HilfebuttonClick();
    void Timer1Timer();
    void EntfernenClick();
    void entfernokClick();
    void entfern1Click();
    void entfern2Click();
    void EntfernComboBox3Change();
    void EntfernComboBox3KeyPress(char taste);

    const programme::Editorzustand& zustand() const { return zustand_; }

    // Each group stands before its controls, because the declaration order is also the order of
    // creation.
    ui::Gruppe* GroupBox2;
    ui::Etikett* Label1;
    ui::Eingabe* Edit1;
    ui::Knopf* Button4;
    ui::Knopf* Auswaehlen;
    ui::Etikett* Label2;
    ui::Auswahlbox* auswahlComboBox1;
    ui::Knopf* Button2;
    ui::Etikett* Label3;
    ui::Eingabe* Edit3;
    ui::Knopf* Button3;
    ui::Knopf* Hilfebutton;
    ui::Etikett* Label4;
    ui::Auswahlbox* aufrufnrComboBox2;
    ui::Knopf* Button7;
    ui::Knopf* speichern;
    ui::Knopf* Entfernen;
    ui::Knopf* Button6;

    ui::Gruppe* GroupBox1;
    ui::Etikett* Label5;
    ui::Knopf* entfern1;
    ui::Knopf* Button5;
    ui::Etikett* Label6;
    ui::Auswahlbox* EntfernComboBox3;
    ui::Knopf* entfern2;
    ui::Knopf* Button9;
    ui::Knopf* entfernok;

    ui::Zeitgeber* Timer1;

private:
    // Read from the widgets on each call; nothing is cached.
    programme::Gruppenlage lage() const;
    void setzeLage(const programme::Gruppenlage& lage);
    void zeigeAnzeige(const programme::Eintragsanzeige& anzeige);
    void nachEntfernen(const programme::Entfernergebnis& ergebnis);

    settings::TSetup& setup_;
    settings::TLaufzustand& lauf_;
    base::Navigation& navigation_;
    // Lives on while the window is hidden; FormShow hands it to beimZeigen for a fresh start.
    programme::Editorzustand zustand_;
    // True while waehleVorgabe runs; a change of the box in that time is ignored.
    bool vorgabeLaeuft_ = false;
};
