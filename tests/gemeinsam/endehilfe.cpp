#include "gemeinsam/endehilfe.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"

namespace ende {

using namespace std::chrono_literals;

void legeSetupAn(const XSitzung& sitzung, const std::function<void(settings::TSetup&)>& aendere)
{
    const Testverzeichnis werkstatt;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    aendere(setup);
    settings::schreibsetup(setup);
    Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
}

std::filesystem::path legeSkriptAn(const std::filesystem::path& verzeichnis,
                                   const std::string& name, const std::filesystem::path& protokoll,
                                   const std::string& zusatz)
{
    std::filesystem::create_directory(verzeichnis);
    const auto skript = verzeichnis / "aufnahme";
    std::ofstream(skript) << "#!/bin/sh\necho \"$$ " << name << " $(pwd)\" >> '"
                          << protokoll.string() << "'\n"
                          << zusatz << "\n";
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    return skript;
}

std::vector<std::string> zeilen(const std::filesystem::path& datei)
{
    std::vector<std::string> ergebnis;
    std::istringstream ein(Testverzeichnis::lies(datei));
    for (std::string zeile; std::getline(ein, zeile);)
        ergebnis.push_back(zeile);
    return ergebnis;
}

std::vector<std::string> aufrufe(const std::filesystem::path& protokoll, std::size_t anzahl)
{
    std::vector<std::string> gefunden;
    for (int versuch = 0; versuch < 100 && gefunden.size() < anzahl; ++versuch) {
        std::this_thread::sleep_for(50ms);
        gefunden = zeilen(protokoll);
    }
    // Nach PID geordnet: die Reihenfolge der Starts.
    std::sort(gefunden.begin(), gefunden.end(), [](const std::string& a, const std::string& b) {
        return std::stol(a) < std::stol(b);
    });
    for (auto& zeile : gefunden)
        zeile = zeile.substr(zeile.find(' ') + 1);
    return gefunden;
}

std::string warteAufHauptfenster(XSitzung& sitzung)
{
    const auto ende = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < ende) {
        std::istringstream liste(
            sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
        for (std::string kennung; std::getline(liste, kennung);)
            if (!sitzung.istDialog(kennung))
                return kennung;
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

std::string naechsteMeldung(XSitzung& sitzung, const std::string& alt)
{
    const auto ende = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < ende) {
        std::istringstream gefunden(
            sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
        for (std::string kennung; std::getline(gefunden, kennung);)
            if (kennung != alt)
                return kennung;
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

} // namespace ende
