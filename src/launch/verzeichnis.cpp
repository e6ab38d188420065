#include "launch/verzeichnis.h"

#include "base/dateisystem.h"
#include "settings/setup.h"

namespace launch {

Verzeichnisergebnis ermittleVerzeichnis(const std::string& pfadfeld)
{
    Verzeichnisergebnis ergebnis;
    ergebnis.bereinigt = pfadfeld;
    std::string& text = ergebnis.bereinigt;
    if (!text.empty() && text.front() == '"') {
        text.erase(0, 1);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
        ergebnis.feldNeuSchreiben = true;
    }
    if (text == settings::KeinPfad || text.size() < 2)
        return ergebnis;
    // Beide Trenner zaehlen; das erste Zeichen nie, sonst bliebe von "\prog" ein leeres
    // Verzeichnis.
    const auto trenner = text.find_last_of("\\/");
    if (trenner == std::string::npos || trenner == 0)
        return ergebnis;
    // Doppelte Trenner ("C:\\a.exe", "a/\\b") gehoeren nicht ans Verzeichnis; stehen vorn nur
    // Trenner, gibt es keins.
    const auto ende = text.find_last_not_of("\\/", trenner - 1);
    if (ende == std::string::npos)
        return ergebnis;
    ergebnis.verzeichnis = text.substr(0, ende + 1);
    ergebnis.gefunden = true;
    return ergebnis;
}

std::optional<std::string> pruefePfad(std::string& pfadfeld, bool& verzeichnisGefunden)
{
    Verzeichnisergebnis ergebnis = ermittleVerzeichnis(pfadfeld);
    if (ergebnis.feldNeuSchreiben)
        pfadfeld = ergebnis.bereinigt;
    if (ergebnis.gefunden)
        verzeichnisGefunden = true;
    if (!base::dateiExistiert(pfadfeld)) {
        verzeichnisGefunden = false;
        return std::nullopt;
    }
    return std::move(ergebnis.verzeichnis);
}

} // namespace launch
