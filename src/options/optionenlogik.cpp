/*
 * Holds the rules behind the options window: which group is open, which entries are accepted and
 * what goes into TSetup. Layout and field sets come in by value and go back as changed copies,
 * while TSetup and Optionenzustand are changed in place through references. Movement of the
 * password and caption groups is left to fensterlogik: klappe() cuts a Klapplage out of the
 * Unterteil and mitKlappe() merges the result back. Settings are changed in memory only, so the
 * caller has to save them.
 */
#include "options/optionenlogik.h"

#include "base/dateidialog.h"
#include "base/meldung.h"
#include "launch/verzeichnis.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace options {

using settings::an;
using settings::schalterText;
using settings::TSetup;

namespace {

constexpr std::string_view TitelDfueprogramm = "Öffnen"_cp;

// Anything other than Passwort counts as Beschriftung. A third Ziel would need changes here, in
// offen() and in andere().
Gruppe gruppeVon(Ziel ziel)
{
    return ziel == Ziel::Passwort ? Gruppe::Passwort : Gruppe::Beschriftung;
}

// Returns a reference, so that klickeGruppenknopf() can clear the flag through it.
bool& offen(Optionenzustand& zustand, Ziel ziel)
{
    return ziel == Ziel::Passwort ? zustand.passwortOffen : zustand.beschriftungOffen;
}

Ziel andere(Ziel ziel)
{
    return ziel == Ziel::Passwort ? Ziel::Beschriftung : Ziel::Passwort;
}

// Die Klappe einer Gruppe: sichtbar heisst, diese Gruppe steht am gemeinsamen Platz.
fensterlogik::Klapplage klappe(const Unterteil& unterteil, Ziel ziel)
{
    return {unterteil.hoehe, unterteil.sichtbar == gruppeVon(ziel), unterteil.timerAn};
}

Unterteil mitKlappe(Unterteil unterteil, Ziel ziel, const fensterlogik::Klapplage& lage)
{
    unterteil.hoehe = lage.hoehe;
    unterteil.timerAn = lage.timerAn;
    // A closed flap clears the shared place only if its own group stood there. If Dfue is visible
    // and the password flap reports closed, Dfue stays.
    if (lage.gruppeSichtbar)
        unterteil.sichtbar = gruppeVon(ziel);
    else if (unterteil.sichtbar == gruppeVon(ziel))
        unterteil.sichtbar = Gruppe::Keine;
    return unterteil;
}
} // namespace

// Puts flags, height and timer back to the closed state, however the window was left, and reads
// ticks and DFÜ texts afresh from setup.
Optionenanzeige beimZeigen(const TSetup& setup, Optionenzustand& zustand, Unterteil jetzt)
{
    zustand.passwortOffen = false;
    zustand.beschriftungOffen = false;
    jetzt.sichtbar = Gruppe::Keine;
    jetzt.hoehe = HoeheZu;
    // Ein noch laufender Zeitgeber wuerde die eben geschlossene Gruppe von selbst wieder
    // aufziehen, waehrend "S&tandard" bedienbar ist.
    jetzt.timerAn = false;
    zustand.fehlversucheOptionen = 0;
    jetzt.standardAktiv = true;
    return {{an(setup.Animation), an(setup.Schliessen), an(setup.Zahlsichtbar), an(setup.DFUE)},
            {setup.Normalexplorer, setup.Normalexparameter},
            jetzt};
}

void speichereOptionen(TSetup& setup, const Schalter& schalter)
{
    setup.Animation = schalterText(schalter.animation);
    setup.Schliessen = schalterText(schalter.schliessen);
    setup.Zahlsichtbar = schalterText(schalter.zaehler);
    setup.DFUE = schalterText(schalter.dfue);
}

std::string_view animationsbeschriftung(bool haken)
{
    return haken ? "Animationen an" : "Animationen aus";
}

Unterteil klickeGruppenknopf(const TSetup& setup, Optionenzustand& zustand, Ziel ziel,
                             Unterteil jetzt)
{
    // Set before the branch on purpose: if the click closes the group, schliesseGruppe() turns it
    // back to true.
    jetzt.standardAktiv = false;
    // animationsSchritt() moves the group named here, so it must be the one just clicked.
    zustand.animationsZiel = ziel;
    if (offen(zustand, ziel)) {
        jetzt = schliesseGruppe(setup, zustand, ziel, jetzt);
    } else {
        fensterlogik::Klapplage lage = klappe(jetzt, ziel);
        fensterlogik::oeffneKlappe(an(setup.Animation), Hoehen, offen(zustand, ziel), lage);
        jetzt = mitKlappe(jetzt, ziel, lage);
    }
    // Die andere Gruppe verschwindet sofort, ohne Bewegung.
    const Ziel anderes = andere(ziel);
    // With the password group open, a click for the caption group first opens the caption flap and
    // then clears passwortOffen here. If that flag stayed set, animationsSchritt() would rest and
    // the new group would not move.
    if (offen(zustand, anderes)) {
        // The new group may already have taken the place; then it must not be cleared.
        if (jetzt.sichtbar == gruppeVon(anderes))
            jetzt.sichtbar = Gruppe::Keine;
        offen(zustand, anderes) = false;
    }
    return jetzt;
}

Unterteil schliesseGruppe(const TSetup& setup, Optionenzustand& zustand, Ziel ziel, Unterteil jetzt)
{
    jetzt.standardAktiv = true;
    fensterlogik::Klapplage lage = klappe(jetzt, ziel);
    // Mit Animation bleibt das Flag, bis das Fenster geschrumpft ist.
    fensterlogik::schliesseKlappe(an(setup.Animation), Hoehen, offen(zustand, ziel), lage);
    return mitKlappe(jetzt, ziel, lage);
}

// Performs one step for the group last clicked and returns the new height, visibility and timer
// state.
Unterteil animationsSchritt(Optionenzustand& zustand, Unterteil jetzt)
{
    const Ziel ziel = zustand.animationsZiel;
    // Steht die andere Gruppe noch offen, ruht die Bewegung.
    if (offen(zustand, andere(ziel)))
        return jetzt;
    fensterlogik::Klapplage lage = klappe(jetzt, ziel);
    fensterlogik::klappSchritt(Hoehen, offen(zustand, ziel), lage);
    return mitKlappe(jetzt, ziel, lage);
}

// An empty comment is stored as settings::Leer but shown as KeinKommentar.
// uebernehmeBeschriftung() turns that text, or an emptied field, back into Leer.
Beschriftungsfelder beschriftungsfelder(const TSetup& setup)
{
    return {setup.Normalcaption, setup.Normalkommentar == settings::Leer
                                     ? std::string(KeinKommentar)
                                     : setup.Normalkommentar};
}

bool beschriftungPasst(const Beschriftungsfelder& felder)
{
    // Exactly Hoechstlaenge characters still fit. Each text is measured by itself, and there is
    // one message even if both are too long.
    if (felder.bezeichnung.size() <= Hoechstlaenge && felder.anmerkung.size() <= Hoechstlaenge)
        return true;
    base::zeigeMeldung(std::string(MeldungBeschriftungZuLang));
    return false;
}

void uebernehmeBeschriftung(TSetup& setup, const Beschriftungsfelder& felder)
{
    setup.Normalcaption = felder.bezeichnung;
    setup.Normalkommentar = (felder.anmerkung == KeinKommentar || felder.anmerkung.empty())
                                ? std::string(settings::Leer)
                                : felder.anmerkung;
}

Unterteil oeffneDfue(Unterteil jetzt)
{
    jetzt.obenAktiv = false;
    jetzt.sichtbar = Gruppe::Dfue;
    return jetzt;
}

// Goes back to the caption group, not to Keine, because the DFÜ group took its place while
// beschriftungOffen stayed unchanged.
Unterteil schliesseDfue(Unterteil jetzt)
{
    jetzt.obenAktiv = true;
    jetzt.sichtbar = Gruppe::Beschriftung;
    return jetzt;
}

Dfuefelder durchsuche(Dfuefelder felder)
{
    if (auto pfad = base::waehleDatei(base::programmauswahl(std::string(TitelDfueprogramm))))
        felder.programm = std::move(*pfad);
    return felder;
}

Dfueergebnis uebernehmeDfue(TSetup& setup, Optionenzustand& zustand, Dfuefelder felder,
                            const std::function<void(const Dfuefelder&)>& felderZeigen)
{
    // felder is captured by reference, so each message comes with the texts as they are at that
    // moment. Calling an empty std::function would throw, hence the test.
    const auto melde = [&felder, &felderZeigen](std::string_view meldung) {
        if (felderZeigen)
            felderZeigen(felder);
        base::zeigeMeldung(std::string(meldung));
    };
    // An empty field is no rejection: the stored value is filled in, reported, and checked like
    // typed text. If both fields are empty, two messages appear.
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
    // A quoted "C:\a.exe" is 10 characters long but counts as 8 here.
    if (programmlaenge > Hoechstlaenge || felder.parameter.size() > Hoechstlaenge) {
        melde(MeldungDfueZuLang);
        return {felder, false};
    }
    // Changes felder.programm in place: quotes are dropped and a bare command found in PATH
    // becomes its full path. The returned felder therefore carry the new text even on rejection.
    const auto verzeichnis = launch::pruefePfad(felder.programm, zustand.verzeichnisGefunden);
    if (!verzeichnis) {
        melde(launch::MeldungDateiFehlt);
        return {felder, false};
    }
    if (!zustand.verzeichnisGefunden)
        return {felder, false};
    // The three values are set together after the checks, so a rejected entry leaves setup
    // untouched. For /usr/bin/xterm the folder is /usr/bin.
    setup.Normalexplorer = felder.programm;
    setup.Normalexplorerordner = *verzeichnis;
    setup.Normalexparameter = felder.parameter;
    melde(MeldungDfueUebernommen);
    return {felder, true};
}

// Exactly one of the two rows starts open: the old password if one is stored, otherwise the new
// one straight away.
Passwortfelder bereitePasswortfelderVor(const TSetup& setup)
{
    const bool gesetzt = !setup.Passwort.empty();
    Passwortfelder felder;
    felder.altAktiv = gesetzt;
    felder.neuAktiv = !gesetzt;
    return felder;
}

Altpruefung pruefeAltesPasswort(const TSetup& setup, Optionenzustand& zustand,
                                Passwortfelder felder,
                                const std::function<void(const Passwortfelder&)>& felderZeigen)
{
    if (settings::pruefePasswort(felder.alt, setup.Passwort)) {
        felder.neuAktiv = true;
        return {felder, false};
    }
    // Misses one and two return false as the second value; the third brings the counter to 3 and
    // returns true, which asks the caller to end.
    ++zustand.fehlversucheOptionen;
    base::zeigeMeldung(std::string(settings::MeldungPasswortFalsch));
    felder.alt.clear();
    if (felderZeigen)
        felderZeigen(felder);
    if (zustand.fehlversucheOptionen >= 3) {
        base::zeigeMeldung(std::string(settings::MeldungDreimalFalsch));
        return {felder, true};
    }
    return {felder, false};
}

Passwortfelder gibBestaetigungFrei(Passwortfelder felder)
{
    felder.bestaetigungAktiv = true;
    return felder;
}

Passwortfelder pruefeBestaetigung(Passwortfelder felder)
{
    // Two empty fields match as well. This allows a password to be removed, since setzePasswort()
    // then stores an empty string.
    if (felder.neu == felder.bestaetigung)
        felder.uebernehmenAktiv = true;
    return felder;
}

void setzePasswort(TSetup& setup, const std::string& passwort)
{
    // An empty password is not hashed, because bereitePasswortfelderVor() takes an empty Passwort
    // to mean that none is set.
    setup.Passwort = passwort.empty() ? std::string() : settings::bildePasswortHash(passwort);
}

void uebernehmePasswort(TSetup& setup, const std::string& bestaetigung)
{
    // The message only informs; the empty password is stored all the same.
    if (bestaetigung.empty())
        base::zeigeMeldung(std::string(MeldungPasswortLeer));
    setzePasswort(setup, bestaetigung);
}

void setzeStandardwerte(TSetup& setup)
{
    // Die Werte stehen einmal, in der Tabelle von setup.cfg.
    TSetup standard;
    // Fills a temporary object, from which six values are copied. Password and DFÜ program in
    // setup keep their values.
    settings::standardwerte(standard);
    setup.Animation = standard.Animation;
    setup.Schliessen = standard.Schliessen;
    setup.Zahlsichtbar = standard.Zahlsichtbar;
    setup.DFUE = standard.DFUE;
    setup.Normalcaption = standard.Normalcaption;
    setup.Normalkommentar = standard.Normalkommentar;
}

} // namespace options
