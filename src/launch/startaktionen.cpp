#include "launch/startaktionen.h"

#include <cstdint>

#include "base/dateisystem.h"
#include "base/fehler.h"
#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "base/shell.h"
#include "launch/starter.h"

namespace launch {

namespace {
constexpr auto DfueFehlt =
    "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes."_cp;
constexpr auto KeineProgramme =
    "Sie müssen erst Programme, die gestartet werden sollen, definieren. Dies können Sie "
    "unter --> Bearbeiten --> Hinzufügen --> Programme."_cp;
} // namespace

Startergebnis normalStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand)
{
    Startergebnis ergebnis;
    if (settings::an(setup.DFUE)) {
        if (base::dateiExistiert(setup.Normalexplorer) && !zustand.ErsterStart)
            starteProgramm(setup.Normalexplorer, setup.Normalexparameter,
                           setup.Normalexplorerordner, base::SW_SHOWNORMAL);
        else
            base::zeigeMeldung(std::string(DfueFehlt));
    }
    // Wirft vor dem Schliessen: bei kaputtem Zaehlertext bleibt das Programm offen.
    if (base::zahlOderFehler(setup.AufrufnummerText) < 2)
        base::zeigeMeldung(std::string(KeineProgramme));
    else {
        starteProgrammfolge(setup);
        ergebnis.countdownAn = true;
    }
    ergebnis.schliessen = settings::an(setup.Schliessen);
    return ergebnis;
}

Startergebnis zugangsStart(const settings::TSetup& setup, int platz)
{
    Startergebnis ergebnis;
    const settings::TStartsoftwareEintrag& eintrag = setup.Startsoftware[platz];
    if (eintrag.Pfad == settings::KeinPfad || eintrag.Verzeichnis == settings::KeinVerzeichnis)
        return ergebnis;
    starteProgramm(eintrag.Pfad, "", eintrag.Verzeichnis, base::SW_SHOWNORMAL);
    starteProgrammfolge(setup);
    ergebnis.countdownAn = true;
    return ergebnis;
}

Countdownschritt countdownTick(const std::string& zaehlertext, const settings::TSetup& setup)
{
    Countdownschritt schritt;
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
    if (settings::an(setup.Schliessen))
        schritt.schliessen = true;
    else
        schritt.zaehlertext = setup.AufrufnummerText;
    schritt.timerAn = false;
    return schritt;
}

} // namespace launch
