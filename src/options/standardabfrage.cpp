/*
 * Asks whether all settings shall go back to their defaults and does so on consent. frage stores
 * two callbacks and shows the window; the buttons then lead to beiOk or beiAbbrechen, and both end
 * in verlasse. On consent the settings are replaced in memory, written out and confirmed by a
 * message before the window goes away.
 */
#include "options/standardabfrage.h"

#include <utility>

#include "base/meldung.h"
#include "base/texte.h"
#include "options/optionenlogik.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zugang.h"

namespace options {

Standardabfrage::Standardabfrage(settings::Setupdatei& einstellungen,
                                 fensterlogik::Navigation& /*navigation*/)
    : ui::Fenster("Standard", 200, 112),
      warnungEtikett(new ui::Etikett(flaeche(), "Warnung !!", 16, 8)),
      frageZeile1(new ui::Etikett(flaeche(), "Wollen Sie wirklich alles auf ", 16, 32)),
      frageZeile2(new ui::Etikett(flaeche(), "den Standardwert zurücksetzen?"_cp, 16, 48)),
      okKnopf(new ui::Knopf(flaeche(), "&OK", 16, 76, 75, 25)),
      abbrechenKnopf(new ui::Knopf(flaeche(), "A&bbrechen", 109, 76, 75, 25)),
      einstellungen_(einstellungen)
{
    meldeAlsDialogSeinesFensters();
    warnungEtikett->setzeUnterstrichen(true);
    // Esc verlaesst auch dieses Fenster, wie jedes andere.
    abbrechenKnopf->setzeAbbrechen(true);
    // "OK" allein sagt nicht, was geschieht; die Frage steht in zwei Etiketten.
    ui::setzeZugangsbeschreibung(okKnopf, "Alle Werte auf den Standardwert zurücksetzen"_cp);
    okKnopf->beimKlick = [this] { beiOk(); };
    abbrechenKnopf->beimKlick = [this] { beiAbbrechen(); };
}

void Standardabfrage::frage(std::function<void()> beiJa, std::function<void()> danach)
{
    // The caller has to pass two callable functions, as calling an empty std::function throws.
    beiJa_ = std::move(beiJa);
    danach_ = std::move(danach);
    zeige();
}

void Standardabfrage::beiOk()
{
    beiJa_();
    // Scheitert das Schreiben, bleibt dieses Fenster offen und das Optionsfenster gesperrt.
    options::setzeStandardwerte(einstellungen_.setup);
    // The defaults have to be in setup before this call, which writes the settings out.
    einstellungen_.schreibsetup();
    base::zeigeMeldung(std::string(options::MeldungStandard));
    verlasse();
}

void Standardabfrage::beiAbbrechen()
{
    verlasse();
}

// Shared exit of both buttons, so danach_ runs once for OK and for Abbrechen alike.
void Standardabfrage::verlasse()
{
    verberge();
    danach_();
}

} // namespace options
