/*
 * Declares an editor window that works on a setup, a run state and a navigation object it does not
 * own. The contents of its fields travel as one Editorfelder value: liesFelder collects it, a step
 * changes it and schreibeFelder puts it back, a round trip that mitFeldern wraps into a single
 * call. Flags and panel position stay in members from one event to the next.
 */
#pragma once
// Das Fenster "Telefongeselschaften hinzufügen": bis zu drei Zugangsprogramme.
#include <functional>

#include "base/navigation.h"
#include "settings/setup.h"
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

class Thinzutel : public ui::Fenster {
public:
    Thinzutel(settings::TSetup& setup, settings::TLaufzustand& lauf, base::Navigation& navigation);

    // Menue "   &Telefongesellschafen" des Hauptfensters: zeigt sich, ruft nachDemZeigen und
    // liest setup.cfg.
    void oeffne(const std::function<void()>& nachDemZeigen);

    void FormShow();
    void aufrufComboBox1Change();
    void aufrufComboBox1KeyPress();
    void Button2Click();
    void speichernClick();
    void abbruchClick();
    void HilfebuttonClick();
    void entfernenClick();
    void entfernokClick();
    void entfernComboBox2KeyPress();
    void entfernComboBox2Change();
    void Button3Click();
    void Timer1Timer();

    const startsoftware::Editorzustand& zustand() const { return zustand_; }

    // These pointers have no initialisers here, so the constructor must set them before a handler
    // can run.
    ui::Gruppe* GroupBox1;
    ui::Etikett* Label1;
    ui::Eingabe* Edit1;
    ui::Knopf* Button1;
    ui::Knopf* Button2;
    ui::Etikett* Label2;
    ui::Eingabe* Edit2;
    ui::Knopf* Button4;
    ui::Etikett* Label3;
    ui::Eingabe* Edit3;
    ui::Knopf* Button5;
    ui::Etikett* Label4;
    ui::Auswahlbox* aufrufComboBox1;
    ui::Knopf* Button6;
    ui::Knopf* speichern;
    ui::Knopf* entfernen;
    ui::Knopf* abbruch;
    ui::Knopf* Hilfebutton;

    ui::Gruppe* GroupBox2;
    ui::Etikett* Label5;
    ui::Auswahlbox* entfernComboBox2;
    ui::Knopf* Button3;
    ui::Knopf* Button8;
    ui::Knopf* entfernok;

    ui::Zeitgeber* Timer1;

private:
    startsoftware::Editorfelder liesFelder() const;
    void schreibeFelder(const startsoftware::Editorfelder& felder);
    void wendeTafelAn();
    // Liest die Felder, laesst den Schritt sie aendern und schreibt sie zurueck, auch bei Fehlern.
    template <class Schritt> void mitFeldern(Schritt&& schritt);

    // The three references are bound once in the constructor; the objects behind them must outlive
    // the window.
    settings::TSetup& setup_;
    settings::TLaufzustand& lauf_;
    base::Navigation& navigation_;
    startsoftware::Editorzustand zustand_;
    // Starts at the closed height, HoeheZu = 220, before the window has been shown.
    startsoftware::Tafel tafel_{startsoftware::HoeheZu};
};
