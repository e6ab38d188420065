#include "base/dateidialog.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/dateisystem.h"

namespace base {

namespace {
Dateidialog* aktueller = nullptr;

// Relative Angaben sind in den XDG-Variablen ungueltig und zaehlen wie nicht gesetzt.
bool absolut(std::string_view wert)
{
    return !wert.empty() && wert.front() == '/';
}
} // namespace

std::vector<std::filesystem::path> anwendungsordner(const char* home, const char* datenHeim,
                                                    const char* datenOrdner)
{
    const std::string_view heim = home ? home : "";
    std::vector<std::filesystem::path> basen;
    if (datenHeim && absolut(datenHeim))
        basen.emplace_back(datenHeim);
    else if (absolut(heim))
        basen.push_back(std::filesystem::path(heim) / ".local/share");
    for (auto& ordner :
         ordnerliste(datenOrdner && *datenOrdner ? datenOrdner : "/usr/local/share:/usr/share"))
        basen.push_back(std::move(ordner));
    if (absolut(heim))
        basen.push_back(std::filesystem::path(heim) / ".local/share/flatpak/exports/share");
    basen.emplace_back("/var/lib/flatpak/exports/share");

    std::vector<std::filesystem::path> ordner;
    for (const auto& basis : basen) {
        // "/usr/share/" und "/usr/share" sind derselbe Ort.
        const auto kandidat = (basis / "applications").lexically_normal();
        std::error_code fehler;
        if (std::filesystem::is_directory(kandidat, fehler) &&
            std::find(ordner.begin(), ordner.end(), kandidat) == ordner.end())
            ordner.push_back(kandidat);
    }
    return ordner;
}

Dateiauswahl programmauswahl(std::string titel, std::string_view filter)
{
    // Vorgewaehlt ist der zweite Filter, "Alle Dateien": Programme haben unter Linux keine
    // Endung.
    return {std::move(titel), std::string(filter) + '|' + std::string(Anwendungsfilter), "C:\\", 1,
            anwendungsordner(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"),
                             std::getenv("XDG_DATA_DIRS"))};
}

void setzeDateidialog(Dateidialog* dialog)
{
    aktueller = dialog;
}

std::optional<std::string> waehleDatei(const Dateiauswahl& auswahl)
{
    if (!aktueller)
        return std::nullopt;
    // Ein Linux-Dateiname darf Zeilenumbrueche und Strg-Z enthalten; setup.cfg traegt sie nicht.
    auto pfad = aktueller->oeffne(auswahl);
    if (pfad)
        *pfad = einzeilig(*pfad);
    return pfad;
}

} // namespace base
