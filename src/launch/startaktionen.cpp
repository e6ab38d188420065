/*
 * Decides what a press of a start button and a countdown tick lead to, and returns the outcome as
 * switches for the caller to apply. A start first tries the connection step if one applies; once
 * that is running, the result carries its descriptor and the list is left for a later call to
 * starteListe. If the step cannot be started, the list runs at once. Failed starts gather in one
 * Startbericht per call, which reports them when it goes out of scope.
 */
#include "launch/startaktionen.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/benachrichtigung.h"
#include "base/dateisystem.h"
#include "base/fehler.h"
#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "base/protokoll.h"
#include "base/shell.h"
#include "base/terminaltext.h"
#include "base/texte.h"
#include "launch/fehlstartmeldung.h"
#include "launch/starter.h"

namespace launch {

namespace {
constexpr auto DfueFehlt =
    "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes."_cp;
constexpr auto KeineProgramme =
    "Sie müssen erst Programme, die gestartet werden sollen, definieren. Dies können Sie "
    "unter --> Bearbeiten --> Hinzufügen --> Programme."_cp;

// Sammelt die Fehlstarts eines Starts und meldet sie an seinem Ende in einer Benachrichtigung,
// auch wenn der Start danach an einem Fehler abbricht.
class Startbericht {
public:
    // Copying is ruled out because the destructor reports: a copy would announce the same failures
    // a second time.
    Startbericht() = default;
    Startbericht(const Startbericht&) = delete;
    Startbericht& operator=(const Startbericht&) = delete;
    ~Startbericht()
    {
        if (const auto nachricht = fehlstartmeldung(fehlstarts_))
            base::benachrichtige(*nachricht);
    }

    // Takes the result of a single start as it comes; an empty optional means success and adds
    // nothing.
    void merke(std::optional<base::Fehlstart> fehlstart)
    {
        if (fehlstart)
            fehlstarts_.push_back(std::move(*fehlstart));
    }
    void merke(const std::vector<base::Fehlstart>& fehlstarts)
    {
        fehlstarts_.insert(fehlstarts_.end(), fehlstarts.begin(), fehlstarts.end());
    }

private:
    std::vector<base::Fehlstart> fehlstarts_;
};

// The report belongs to the caller, so a failed connection step and the failures of the list end
// up in the same notification.
Startergebnis liste(const settings::TSetup& setup, Startart art, Startbericht& bericht)
{
    Startergebnis ergebnis;
    // This way skips the check of AufrufnummerText and leaves schliessen false, so the window
    // stays open while the countdown runs.
    if (art == Startart::Zugang) {
        bericht.merke(starteProgrammfolge(setup));
        ergebnis.countdownAn = true;
        return ergebnis;
    }
    // Wirft vor dem Schliessen: bei kaputtem Zaehlertext bleibt das Programm offen.
    if (base::zahlOderFehler(setup.AufrufnummerText) < 2)
        base::zeigeMeldung(std::string(KeineProgramme));
    else {
        bericht.merke(starteProgrammfolge(setup));
        ergebnis.countdownAn = true;
    }
    // Applies after the message too: with a count of 1 nothing is started and the countdown stays
    // off, yet the window still closes if Schliessen is on.
    ergebnis.schliessen = settings::an(setup.Schliessen);
    return ergebnis;
}

// Startet den Verbindungsschritt; ist er angestossen, wartet die Liste, sonst startet sie gleich.
Startergebnis verbindeUndStarte(const settings::TSetup& setup, Startart art,
                                const std::string& datei, const std::string& parameter,
                                const std::string& verzeichnis)
{
    // Declared before the first start so that it outlives everything below; if liste throws on an
    // unreadable count, the connection failure noted earlier is still reported.
    Startbericht bericht;
    base::Verbindungsstart start = base::shell().fuehreVerbindungAus(datei, parameter, verzeichnis);
    // No failure means the step is under way, not that a connection exists. The descriptor moves
    // into the result, and whoever holds that can watch for the program's end.
    if (!start.fehlstart) {
        Startergebnis ergebnis;
        ergebnis.verbindung =
            Verbindungsschritt{art, base::utf8AusCp1252(datei), std::move(start.ende)};
        return ergebnis;
    }
    bericht.merke(std::move(start.fehlstart));
    return liste(setup, art, bericht);
}
} // namespace

Startergebnis normalStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand)
{
    // With DFUE on, a missing program or a set ErsterStart leads to the message, and the list then
    // starts without a connection step. With DFUE off there is neither message nor step.
    if (settings::an(setup.DFUE)) {
        if (base::dateiExistiert(setup.Normalexplorer) && !zustand.ErsterStart)
            return verbindeUndStarte(setup, Startart::Normal, setup.Normalexplorer,
                                     setup.Normalexparameter, setup.Normalexplorerordner);
        base::zeigeMeldung(std::string(DfueFehlt));
    }
    return starteListe(setup, Startart::Normal);
}

Startergebnis zugangsStart(const settings::TSetup& setup, int platz)
{
    // platz is used directly as the index and is not checked, so the caller must keep it within
    // the range of Startsoftware.
    const settings::TStartsoftwareEintrag& eintrag = setup.Startsoftware[platz];
    // An unassigned slot returns the default result: no countdown, no closing and no pending
    // connection, so the press has no effect.
    if (eintrag.Pfad == settings::KeinPfad || eintrag.Verzeichnis == settings::KeinVerzeichnis)
        return {};
    return verbindeUndStarte(setup, Startart::Zugang, eintrag.Pfad, "", eintrag.Verzeichnis);
}

Startergebnis starteListe(const settings::TSetup& setup, Startart art)
{
    // A fresh report, since the one from the connection step ended with the call that started it.
    Startbericht bericht;
    return liste(setup, art, bericht);
}

void meldeGescheitert(const std::string& programm, int status)
{
    // The log line is written before the notification and also carries the status, so the outcome
    // can be traced on stderr.
    base::protokolliere("kettenruf: Verbindungsschritt " + base::zitiert(programm) +
                        " endete mit Status " + std::to_string(status) +
                        "; Programme nicht gestartet");
    base::benachrichtige(verbindungGescheitert(programm, status));
}

void meldeOhneVerbindung(int sekunden)
{
    base::protokolliere("kettenruf: nach " + std::to_string(sekunden) +
                        " s keine Verbindung gemeldet; Programme trotzdem gestartet");
    base::benachrichtige(keineVerbindungGemeldet(sekunden));
}

Countdownschritt countdownTick(const std::string& zaehlertext, const settings::TSetup& setup)
{
    Countdownschritt schritt;
    // The displayed text is the only counter state: each tick parses it, subtracts one and hands
    // back the new text for the next tick.
    const auto zahl = base::alsZahl(zaehlertext);
    if (!zahl) {
        // Einmal melden und anhalten, statt jede Sekunde denselben Fehler zu zeigen.
        base::zeigeFehler(base::Plattformfehler::keineZahl(zaehlertext).text());
        schritt.zaehlertext = zaehlertext;
        schritt.timerAn = false;
        return schritt;
    }
    // 64 Bit, damit der kleinste Wert nicht ueberlaeuft.
    schritt.zaehlertext = std::to_string(std::int64_t{*zahl} - 1);
    // Textvergleich wie vorgegeben: "-..." sortiert vor "0".
    if (schritt.zaehlertext > std::string("0"))
        return schritt;
    // Reached when the count has run out: "5" becomes "4" and returns above, while "1" becomes "0"
    // and "0" becomes "-1", which both arrive here. Without Schliessen the display goes back to
    // its configured start text.
    if (settings::an(setup.Schliessen))
        schritt.schliessen = true;
    else
        schritt.zaehlertext = setup.AufrufnummerText;
    // Stops the timer in both cases; otherwise the restored text would start counting down again
    // at the next tick.
    schritt.timerAn = false;
    return schritt;
}

} // namespace launch
