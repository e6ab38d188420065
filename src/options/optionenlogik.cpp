#include "options/optionenlogik.h"

#include "base/meldung.h"
#include "launch/verzeichnis.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace options {

using settings::an;
using settings::schalterText;
using settings::TSetup;

namespace {
void verberge(Unterteil& unterteil, Gruppe gruppe)
{
    if (unterteil.sichtbar == gruppe)
        unterteil.sichtbar = Gruppe::Keine;
}
} // namespace

Optionenanzeige beimZeigen(const TSetup& setup, Optionenzustand& zustand, Unterteil& unterteil)
{
    zustand.passwortOffen = false;
    zustand.beschriftungOffen = false;
    unterteil.sichtbar = Gruppe::Keine;
    unterteil.hoehe = HoeheZu;
    // Ein noch laufender Zeitgeber wuerde die eben geschlossene Gruppe von selbst wieder
    // aufziehen, waehrend "S&tandard" bedienbar ist.
    unterteil.timerAn = false;
    zustand.fehlversucheOptionen = 0;
    unterteil.standardAktiv = true;
    return {{an(setup.Animation), an(setup.Schliessen), an(setup.Zahlsichtbar), an(setup.DFUE)},
            {setup.Normalexplorer, setup.Normalexparameter}};
}

void speichereOptionen(TSetup& setup, bool animation, bool schliessen, bool zahlsichtbar, bool dfue)
{
    setup.Animation = schalterText(animation);
    setup.Schliessen = schalterText(schliessen);
    setup.Zahlsichtbar = schalterText(zahlsichtbar);
    setup.DFUE = schalterText(dfue);
}

std::string_view animationsbeschriftung(bool haken)
{
    return haken ? "Animationen an" : "Animationen aus";
}

void klickePasswortbutton(const TSetup& setup, Optionenzustand& zustand, Unterteil& unterteil,
                          Passwortfelder& felder)
{
    unterteil.standardAktiv = false;
    bereitePasswortfelderVor(setup, felder);
    zustand.animationsZiel = Ziel::Passwort;
    if (zustand.passwortOffen) {
        schliessePasswortgruppe(setup, zustand, unterteil);
    } else if (!an(setup.Animation)) {
        unterteil.hoehe = HoeheOffen;
        unterteil.sichtbar = Gruppe::Passwort;
        zustand.passwortOffen = true;
    } else {
        unterteil.timerAn = true;
    }
    if (zustand.beschriftungOffen) {
        verberge(unterteil, Gruppe::Beschriftung);
        zustand.beschriftungOffen = false;
    }
}

Beschriftungsfelder klickeBeschriftung(const TSetup& setup, Optionenzustand& zustand,
                                       Unterteil& unterteil)
{
    unterteil.standardAktiv = false;
    Beschriftungsfelder felder{setup.Normalcaption, setup.Normalkommentar == settings::Leer
                                                        ? std::string(KeinKommentar)
                                                        : setup.Normalkommentar};
    zustand.animationsZiel = Ziel::Beschriftung;
    if (zustand.beschriftungOffen) {
        schliesseBeschriftungsgruppe(setup, zustand, unterteil);
    } else if (!an(setup.Animation)) {
        unterteil.hoehe = HoeheOffen;
        unterteil.sichtbar = Gruppe::Beschriftung;
        zustand.beschriftungOffen = true;
    } else {
        unterteil.timerAn = true;
    }
    if (zustand.passwortOffen) {
        verberge(unterteil, Gruppe::Passwort);
        zustand.passwortOffen = false;
    }
    return felder;
}

namespace {
void schliesse(const TSetup& setup, bool& offen, Unterteil& unterteil, Gruppe gruppe)
{
    unterteil.standardAktiv = true;
    verberge(unterteil, gruppe);
    if (!an(setup.Animation)) {
        unterteil.hoehe = HoeheZu;
        offen = false;
    } else {
        // Das Flag bleibt, bis das Fenster geschrumpft ist.
        unterteil.timerAn = true;
    }
}
} // namespace

void schliessePasswortgruppe(const TSetup& setup, Optionenzustand& zustand, Unterteil& unterteil)
{
    schliesse(setup, zustand.passwortOffen, unterteil, Gruppe::Passwort);
}

void schliesseBeschriftungsgruppe(const TSetup& setup, Optionenzustand& zustand,
                                  Unterteil& unterteil)
{
    schliesse(setup, zustand.beschriftungOffen, unterteil, Gruppe::Beschriftung);
}

void animationsSchritt(Optionenzustand& z, Unterteil& u)
{
    const auto wachse = [&u](bool& offen, Gruppe gruppe) {
        u.hoehe += Schritt;
        if (u.hoehe > HoeheOffen) {
            u.sichtbar = gruppe;
            offen = true;
            u.timerAn = false;
        }
    };
    const auto schrumpfe = [&u](bool& offen) {
        u.hoehe -= Schritt;
        if (u.hoehe <= HoeheZu + 1) {
            offen = false;
            u.timerAn = false;
        }
    };
    // Jede Regel sieht, was die vorigen im selben Tick geaendert haben: der Tick, der eine
    // Gruppe zeigt, nimmt die Hoehe gleich wieder auf 360 zurueck.
    if (!z.passwortOffen && !z.beschriftungOffen && z.animationsZiel == Ziel::Passwort)
        wachse(z.passwortOffen, Gruppe::Passwort);
    if (z.passwortOffen && !z.beschriftungOffen && z.animationsZiel == Ziel::Passwort)
        schrumpfe(z.passwortOffen);
    if (!z.passwortOffen && !z.beschriftungOffen && z.animationsZiel == Ziel::Beschriftung)
        wachse(z.beschriftungOffen, Gruppe::Beschriftung);
    if (z.beschriftungOffen && !z.passwortOffen && z.animationsZiel == Ziel::Beschriftung)
        schrumpfe(z.beschriftungOffen);
}

bool beschriftungPasst(const std::string& bezeichnung, const std::string& anmerkung)
{
    if (bezeichnung.size() <= Hoechstlaenge && anmerkung.size() <= Hoechstlaenge)
        return true;
    base::zeigeMeldung(std::string(MeldungBeschriftungZuLang));
    return false;
}

void uebernehmeBeschriftung(TSetup& setup, const std::string& bezeichnung,
                            const std::string& anmerkung)
{
    setup.Normalcaption = bezeichnung;
    setup.Normalkommentar =
        (anmerkung == KeinKommentar || anmerkung.empty()) ? std::string(settings::Leer) : anmerkung;
}

void oeffneDfue(Unterteil& unterteil)
{
    unterteil.obenAktiv = false;
    unterteil.sichtbar = Gruppe::Dfue;
}

void schliesseDfue(Unterteil& unterteil)
{
    unterteil.obenAktiv = true;
    unterteil.sichtbar = Gruppe::Beschriftung;
}

Fokus fokusNachWechsel(Gruppe vorher, Gruppe nachher, const Passwortfelder& felder,
                       bool fokusInDerGruppe)
{
    if (vorher == nachher)
        return Fokus::Bleibt;
    switch (nachher) {
    case Gruppe::Passwort:
        return felder.altAktiv ? Fokus::AltesPasswort : Fokus::NeuesPasswort;
    case Gruppe::Beschriftung:
        // Zurueck aus der DFÜ-Gruppe: auf den Knopf, der sie geoeffnet hat.
        return vorher == Gruppe::Dfue ? Fokus::Erweitert : Fokus::Bezeichnung;
    case Gruppe::Dfue:
        return Fokus::Programm;
    case Gruppe::Keine:
        break;
    }
    if (!fokusInDerGruppe)
        return Fokus::Bleibt;
    return vorher == Gruppe::Passwort ? Fokus::Passwortknopf : Fokus::Beschriftungsknopf;
}

Dfueergebnis uebernehmeDfue(TSetup& setup, Optionenzustand& zustand, Dfuefelder felder,
                            const std::function<void(const Dfuefelder&)>& felderZeigen)
{
    const auto melde = [&felder, &felderZeigen](std::string_view meldung) {
        if (felderZeigen)
            felderZeigen(felder);
        base::zeigeMeldung(std::string(meldung));
    };
    if (felder.programm.empty()) {
        felder.programm = setup.Normalexplorer;
        melde(MeldungProgrammLeer);
    }
    if (felder.parameter.empty()) {
        felder.parameter = setup.Normalexparameter;
        melde(MeldungParameterLeer);
    }
    // Gespeichert wird der Pfad ohne Anfuehrungszeichen, also zaehlt nur dessen Laenge. Zu
    // lange Eingaben fallen vor der Dateipruefung heraus.
    const std::size_t programmlaenge =
        launch::ermittleVerzeichnis(felder.programm).bereinigt.size();
    if (programmlaenge > Hoechstlaenge || felder.parameter.size() > Hoechstlaenge) {
        melde(MeldungDfueZuLang);
        return {felder, false};
    }
    const auto verzeichnis = launch::pruefePfad(felder.programm, zustand.verzeichnisGefunden);
    if (!verzeichnis) {
        melde(launch::MeldungDateiFehlt);
        return {felder, false};
    }
    if (!zustand.verzeichnisGefunden)
        return {felder, false};
    setup.Normalexplorer = felder.programm;
    setup.Normalexplorerordner = *verzeichnis;
    setup.Normalexparameter = felder.parameter;
    melde(MeldungDfueUebernommen);
    return {felder, true};
}

void bereitePasswortfelderVor(const TSetup& setup, Passwortfelder& felder)
{
    const bool gesetzt = !setup.Passwort.empty();
    felder.altAktiv = gesetzt;
    felder.neuAktiv = !gesetzt;
    felder.alt.clear();
    felder.neu.clear();
    felder.bestaetigung.clear();
    felder.bestaetigungAktiv = false;
    felder.uebernehmenAktiv = false;
}

Altpruefung pruefeAltesPasswort(const TSetup& setup, Optionenzustand& zustand,
                                Passwortfelder& felder,
                                const std::function<void(const Passwortfelder&)>& felderZeigen)
{
    if (settings::pruefePasswort(felder.alt, setup.Passwort)) {
        felder.neuAktiv = true;
        return Altpruefung::Weiter;
    }
    ++zustand.fehlversucheOptionen;
    base::zeigeMeldung(std::string(settings::MeldungPasswortFalsch));
    felder.alt.clear();
    if (felderZeigen)
        felderZeigen(felder);
    if (zustand.fehlversucheOptionen >= 3) {
        base::zeigeMeldung(std::string(settings::MeldungDreimalFalsch));
        return Altpruefung::Beenden;
    }
    return Altpruefung::Weiter;
}

void gibBestaetigungFrei(Passwortfelder& felder)
{
    felder.bestaetigungAktiv = true;
}

void pruefeBestaetigung(Passwortfelder& felder)
{
    if (felder.neu == felder.bestaetigung)
        felder.uebernehmenAktiv = true;
}

void setzePasswort(TSetup& setup, const std::string& passwort)
{
    setup.Passwort = passwort.empty() ? std::string() : settings::bildePasswortHash(passwort);
}

void uebernehmePasswort(TSetup& setup, const std::string& bestaetigung)
{
    if (bestaetigung.empty())
        base::zeigeMeldung(std::string(MeldungPasswortLeer));
    setzePasswort(setup, bestaetigung);
}

void setzeStandardwerte(TSetup& setup)
{
    // Die Werte stehen einmal, in der Tabelle von setup.cfg.
    TSetup standard;
    settings::standardwerte(standard);
    setup.Animation = standard.Animation;
    setup.Schliessen = standard.Schliessen;
    setup.Zahlsichtbar = standard.Zahlsichtbar;
    setup.DFUE = standard.DFUE;
    setup.Normalcaption = standard.Normalcaption;
    setup.Normalkommentar = standard.Normalkommentar;
}

} // namespace options
