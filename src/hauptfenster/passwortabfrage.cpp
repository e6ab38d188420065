/*
 * Asks for the start password and keeps the way to the main window closed until the check accepts
 * it. The OK button and the Return key both end in beiOk, which hands the typed text, the stored
 * form and the running failure count to pruefeEingabe and acts on its answer. The count lives in
 * the window, so it carries over from one attempt to the next.
 */
#include "hauptfenster/passwortabfrage.h"

#include "base/texte.h"
#include "hauptfenster/passwortpruefung.h"
#include "settings/setup.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zugang.h"

namespace hauptfenster {

Passwortabfrage::Passwortabfrage(settings::Setupdatei& einstellungen,
                                 fensterlogik::Navigation& navigation)
    : ui::Fenster("Passwort"_cp, 165, 118),
      aufforderungEtikett(new ui::Etikett(flaeche(), "Passwort eingeben:", 8, 8)),
      passwortFeld(new ui::Eingabe(flaeche(), "", 8, 30, 149, 21)),
      okKnopf(new ui::Knopf(flaeche(), "&OK", 8, 58, 149, 25)),
      beendenKnopf(new ui::Knopf(flaeche(), "Programm &beenden", 8, 88, 149, 25)),
      setup_(einstellungen.setup), navigation_(navigation)
{
    meldeAlsDialog();
    aufforderungEtikett->setzeSchrift(13, true, true);
    passwortFeld->setzeMaskiert(true);
    // Der Bildschirmleser nennt das Feld nach der Aufforderung darueber.
    ui::beschrifte(aufforderungEtikett, passwortFeld);
    passwortFeld->beiTaste = [this](char taste) { beiTasteImFeld(taste); };
    beendenKnopf->setzeAbbrechen(true);
    okKnopf->beimKlick = [this] { beiOk(); };
    beendenKnopf->beimKlick = [this] { beiBeenden(); };
    beimZeigen = [this] { beiZeigen(); };
}

// Getippt wird sofort ins Feld.
void Passwortabfrage::beiZeigen()
{
    passwortFeld->setFocus();
}

void Passwortabfrage::beiTasteImFeld(char taste)
{
    // Return arrives as a carriage return and goes through the button, so keyboard and mouse share
    // one path into the check.
    if (taste == '\r')
        okKnopf->click();
}

void Passwortabfrage::beiOk()
{
    // The stored password is read through the setup_ reference at each attempt. Fehlversuche goes
    // in by reference and is raised there, so it must not be counted again here.
    switch (hauptfenster::pruefeEingabe(passwortFeld->text(), setup_.Passwort, Fehlversuche)) {
    case hauptfenster::Passwortergebnis::Richtig:
        navigation_.zumHauptfenster();
        break;
    case hauptfenster::Passwortergebnis::Falsch:
        // Der falsche Text bleibt stehen, aber markiert: wer ihn nicht sieht, tippt nicht
        // hinter ihm weiter, sondern ersetzt ihn.
        passwortFeld->selectAll();
        break;
    case hauptfenster::Passwortergebnis::Beenden:
        navigation_.beenden();
        break;
    }
}

void Passwortabfrage::beiBeenden()
{
    navigation_.beenden();
}

} // namespace hauptfenster
