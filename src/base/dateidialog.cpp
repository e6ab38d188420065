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
    return aktueller ? aktueller->oeffne(auswahl) : std::nullopt;
}

} // namespace base
