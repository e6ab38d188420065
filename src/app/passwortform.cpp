/*
 * Shows a small window with a masked input field and two buttons, and turns what the user does
 * there into navigation. Enter and the OK button share one path: the typed text goes to
 * pruefeEingabe along with the stored password and Fehlversuche, and the result opens the main
 * window, leaves the form as it is or ends the program.
 */
#include "app/passwortform.h"

#include "app/passwortpruefung.h"
#include "base/texte.h"
#include "settings/setup.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"

TPasswortform::TPasswortform(const settings::TSetup& setup, base::Navigation& navigation)
    : ui::Fenster("Passwort"_cp, 165, 118),
      Label1(new ui::Etikett(flaeche(), "Passwort eingeben:", 8, 8)),
      Edit1(new ui::Eingabe(flaeche(), "", 8, 30, 149, 21)),
      Button1(new ui::Knopf(flaeche(), "&OK", 8, 58, 149, 25)),
      Button2(new ui::Knopf(flaeche(), "Programm &beenden", 8, 88, 149, 25)), setup_(setup),
      navigation_(navigation)
{
    Label1->setzeSchrift(13, true, true);
    Edit1->setzeMaskiert(true);
    Edit1->beiTaste = [this](char taste) { Edit1KeyPress(taste); };
    Button2->setzeAbbrechen(true);
    Button1->beimKlick = [this] { Button1Click(); };
    Button2->beimKlick = [this] { Button2Click(); };
    beimZeigen = [this] { FormShow(); };
}

// Getippt wird sofort ins Feld.
void TPasswortform::FormShow()
{
    Edit1->setFocus();
}

void TPasswortform::Edit1KeyPress(char taste)
{
    if (taste == '\r')
        Button1->click();
}

void TPasswortform::Button1Click()
{
    switch (app::pruefeEingabe(Edit1->text(), setup_.Passwort, Fehlversuche)) {
    case app::Passwortergebnis::Richtig:
        navigation_.zumHauptfenster();
        break;
    // The form stays open and the typed text is not cleared here, so another attempt can follow at
    // once.
    case app::Passwortergebnis::Falsch:
        break;
    case app::Passwortergebnis::Beenden:
        navigation_.beenden();
        break;
    }
}

void TPasswortform::Button2Click()
{
    navigation_.beenden();
}
