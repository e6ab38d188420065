#include "base/dateidialog.h"

#include <utility>

#include "base/texte.h"

namespace base {

namespace {
Dateidialog* aktueller = nullptr;
}

Dateiauswahl programmauswahl(std::string titel)
{
    return {std::move(titel),
            std::string(
                "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*"_cp),
            "C:\\"};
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
