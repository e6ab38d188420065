/*
 * Starts programs through base::shell() and hands failures back as values, leaving the reporting
 * to the caller. The list function sends each start through the single-program function, one after
 * the other.
 */
#include "launch/starter.h"

#include <utility>

#include "base/ganzzahl.h"
#include "base/shell.h"

namespace launch {

std::optional<base::Fehlstart> starteProgramm(const std::string& datei,
                                              const std::string& parameter,
                                              const std::string& verzeichnis)
{
    // Texte gehen ganz durch, ohne Laengengrenze.
    return base::shell().fuehreAus(datei, parameter, verzeichnis);
}

std::vector<base::Fehlstart> starteProgrammfolge(const settings::TSetup& setup)
{
    // Failed repeats are recorded one by one: a missing program with a count of 3 adds three
    // entries.
    std::vector<base::Fehlstart> fehlstarts;
    for (const settings::TProgrammEintrag& eintrag : setup.Programme) {
        // Counts of 2, 0 and 1 give three starts, whereas a count that is not a number ends the
        // whole list, just like an unassigned path or folder.
        const auto anzahl = base::alsZahl(eintrag.Anzahlaufrufe);
        if (!anzahl || eintrag.Pfad == settings::KeinPfad ||
            eintrag.Verzeichnis == settings::KeinVerzeichnis)
            break;
        // 0 und weniger starten nichts, der Lauf geht weiter.
        for (std::int32_t i = 0; i < *anzahl; ++i)
            if (auto fehlstart = starteProgramm(eintrag.Pfad, "", eintrag.Verzeichnis))
                fehlstarts.push_back(std::move(*fehlstart));
    }
    return fehlstarts;
}

} // namespace launch
