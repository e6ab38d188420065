#include "base/dateidialog.h"

namespace base {

namespace {
Dateidialog* aktueller = nullptr;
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
