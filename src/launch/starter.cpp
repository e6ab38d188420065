#include "launch/starter.h"

#include "base/ganzzahl.h"
#include "base/shell.h"

namespace launch {

void starteProgramm(const std::string& datei, const std::string& parameter,
                    const std::string& verzeichnis, int anzeige)
{
    // Texte gehen ganz durch, ohne Laengengrenze; ob der Start gelingt, sieht hier niemand.
    base::shell().fuehreAus(datei, parameter, verzeichnis, anzeige);
}

void starteProgrammfolge(const settings::TSetup& setup)
{
    for (const settings::TProgrammEintrag& eintrag : setup.Programme) {
        const auto anzahl = base::alsZahl(eintrag.Anzahlaufrufe);
        if (!anzahl || eintrag.Pfad == settings::KeinPfad ||
            eintrag.Verzeichnis == settings::KeinVerzeichnis)
            break;
        // 0 und weniger starten nichts, der Lauf geht weiter.
        for (std::int32_t i = 0; i < *anzahl; ++i)
            starteProgramm(eintrag.Pfad, "", eintrag.Verzeichnis, base::SW_SHOWNORMAL);
    }
}

} // namespace launch
