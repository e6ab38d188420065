/*
 * Declares the options window, which combines its controls with the state they are drawn from.
 * zustand_, unterteil_ and freigaben_ belong to the window, while settings and navigation are only
 * referenced. Code that changes unterteil_ has to call anwenden() afterwards, and the password
 * rows are read and written back through the pair passwortfelder() and zeigePasswortfelder().
 */
#pragma once
// Das Fenster "Optionen": Schalter, Passwort, Beschriftung des ersten Knopfs, DFÜ-Programm.
#include "base/navigation.h"
#include "options/optionenlogik.h"
#include "settings/setup.h"
#include "ui/fenster.h"

namespace ui {
// Only pointers to these types are held here, so declarations are enough. Code that uses the
// controls must include their ui headers.
class Eingabe;
class Etikett;
class Gruppe;
class Haekchen;
class Knopf;
class Zeitgeber;
} // namespace ui

class TOptionen : public ui::Fenster {
public:
    // Both arguments are kept as references, so they must outlive the window.
    TOptionen(settings::TSetup& setup, base::Navigation& navigation);

    // "&OK" im Fenster "Standard": alle vier Kaestchen an, noch vor dem Schreiben.
    void hakeAlle();
    // Nach dem Fenster "Standard": wieder bedienbar und im Vordergrund.
    void nimmFokusZurueck();

    void FormShow();
    void CheckBox1Click();
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void HilfebuttonClick();
    void passwortbuttonClick();
    void BeschriftungClick();
    void Timer1Timer();

    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button11Click();
    void Button12Click();

    void Button13Click();
    void Button14Click();
    void Button22Click();

    void Button23Click();
    void Button18Click();
    void Button19Click();

    // Read-only view of the window's own state, valid only as long as the window exists.
    const options::Optionenzustand& zustand() const { return zustand_; }

    ui::Gruppe* GroupBox1;
    ui::Haekchen* CheckBox1;
    ui::Haekchen* CheckBox2;
    ui::Haekchen* CheckBox3;
    ui::Haekchen* CheckBox4;
    ui::Knopf* passwortbutton;
    ui::Knopf* Button6;
    ui::Knopf* Beschriftung;
    ui::Knopf* Button7;
    ui::Knopf* Hilfebutton;
    ui::Knopf* Button2;
    ui::Knopf* Button3;
    ui::Knopf* Button1;

    ui::Gruppe* GroupBox2;
    ui::Etikett* Label3;
    ui::Eingabe* Edit3;
    ui::Knopf* Button8;
    ui::Knopf* Button15;
    ui::Etikett* Label4;
    ui::Eingabe* Edit4;
    ui::Knopf* Button9;
    ui::Knopf* Button16;
    ui::Etikett* Label5;
    ui::Eingabe* Edit5;
    ui::Knopf* Button10;
    ui::Knopf* Button17;
    ui::Knopf* Button11;
    ui::Knopf* Button12;

    ui::Gruppe* GroupBox3;
    ui::Etikett* Label1;
    ui::Eingabe* Edit1;
    ui::Knopf* Button4;
    ui::Etikett* Label2;
    ui::Eingabe* Edit2;
    ui::Knopf* Button5;
    ui::Knopf* Button13;
    ui::Knopf* Button22;
    ui::Knopf* Button14;

    ui::Gruppe* GroupBox4;
    ui::Etikett* Label6;
    ui::Eingabe* Edit6;
    ui::Knopf* Button20;
    ui::Knopf* Button23;
    ui::Etikett* Label7;
    ui::Eingabe* Edit7;
    ui::Knopf* Button21;
    ui::Knopf* Button18;
    ui::Knopf* Button19;

    ui::Zeitgeber* Timer1;

private:
    // Traegt den Unterteil in die Steuerelemente ein.
    void anwenden();
    // Returns a copy; changes to it have no effect until zeigePasswortfelder() receives it.
    options::Passwortfelder passwortfelder() const;
    void zeigePasswortfelder(const options::Passwortfelder& felder);

    // Not a copy: a change here is at once visible to other users of the same object, even before
    // it is saved.
    settings::TSetup& setup_;
    base::Navigation& navigation_;
    options::Optionenzustand zustand_;
    options::Unterteil unterteil_;
    // Welche Zeilen der Passwortgruppe bedienbar sind; die Texte stehen in den Feldern.
    options::Passwortfelder freigaben_;
};
