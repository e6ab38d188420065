#include "launch/verzeichnis.h"

#include <cstdlib>

#include "base/dateisystem.h"
#include "base/texte.h"
#include "launch/suchpfad.h"
#include "settings/setup.h"

namespace launch {

namespace {
// Ein blosser Befehlsname ("xterm") meint wie in der Shell die erste ausfuehrbare Datei dieses
// Namens in PATH; gespeichert wird ihr voller Pfad, der nicht vom Arbeitsordner abhaengt.
std::optional<std::string> imSuchpfad(const std::string& name)
{
    const char* suchpfad = std::getenv("PATH");
    if (name.empty() || name.find_first_of("\\/") != std::string::npos || !suchpfad)
        return std::nullopt;
    const auto gefunden = sucheImSuchpfad(base::hostPfad(name).string(), suchpfad);
    // Ein Ordner, den Windows-1252 nicht fassen kann, taugt nicht fuers Pfadfeld.
    if (!gefunden || base::hostPfad(base::cp1252AusUtf8(*gefunden)) != *gefunden)
        return std::nullopt;
    return base::cp1252AusUtf8(*gefunden);
}
} // namespace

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
    if (auto befehl = imSuchpfad(ergebnis.bereinigt))
        ergebnis = ermittleVerzeichnis(*befehl);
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
