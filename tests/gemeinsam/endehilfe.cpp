/*
 * Prepares what an end-to-end test lays beside the program and reads back what the started scripts
 * recorded. Settings are made in a throwaway directory and copied over as bytes; scripts append
 * one line per start to a log, which aufrufe polls. Settings, scripts and the runtime folder have
 * to be in place before the program starts.
 */
#include "gemeinsam/endehilfe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"

namespace ende {

// The program directory is one value for the whole test process. The old one is saved before the
// body replaces it, and the destructor puts it back.
Sitzungsdatei::Sitzungsdatei(const XSitzung& sitzung) : vorher_(base::programmVerzeichnis())
{
    base::setzeProgrammVerzeichnis(sitzung.verzeichnis());
}

Sitzungsdatei::~Sitzungsdatei()
{
    base::setzeProgrammVerzeichnis(vorher_);
}

void legeSetupAn(const XSitzung& sitzung, const std::function<void(settings::TSetup&)>& aendere)
{
    const Testverzeichnis werkstatt;
    settings::Setupdatei datei;
    datei.lesesetup();
    settings::TSetup& setup = datei.setup;
    aendere(setup);
    datei.schreibsetup();
    Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
}

std::filesystem::path legeSkriptAn(const std::filesystem::path& verzeichnis,
                                   const std::string& name, const std::filesystem::path& protokoll,
                                   const std::string& zusatz)
{
    std::filesystem::create_directory(verzeichnis);
    // With name "eins" and process 4711 the line reads "4711 eins /tmp/x/eins". Appending lets
    // several scripts share one log.
    const auto skript = verzeichnis / "aufnahme";
    // Der Zusatz zuerst: steht die Zeile im Protokoll, hat er schon getan, was er tut.
    std::ofstream(skript) << "#!/bin/sh\n"
                          << zusatz << "\necho \"$$ " << name << " $(pwd)\" >> '"
                          << protokoll.string() << "'\n";
    // Mode 0744. The temporary stream above is closed by now; a script still open for writing
    // could not be executed.
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    return skript;
}

std::vector<std::string> eigenerLaufzeitordner(const XSitzung& sitzung)
{
    const std::filesystem::path ordner = sitzung.verzeichnis() / "laufzeit";
    std::filesystem::create_directory(ordner);
    std::filesystem::permissions(ordner, std::filesystem::perms::owner_all);
    return {"XDG_RUNTIME_DIR=" + ordner.string()};
}

std::vector<std::string> zeilen(const std::filesystem::path& datei)
{
    std::vector<std::string> ergebnis;
    std::istringstream ein(Testverzeichnis::lies(datei));
    for (std::string zeile; std::getline(ein, zeile);)
        ergebnis.push_back(zeile);
    return ergebnis;
}

// After a timeout it returns what is there, so the caller's comparison shows the missing lines.
std::vector<std::string> aufrufe(const std::filesystem::path& protokoll, std::size_t anzahl)
{
    std::vector<std::string> gefunden;
    XSitzung::warteBis([&] {
        gefunden = zeilen(protokoll);
        return gefunden.size() >= anzahl;
    });
    // Nach PID geordnet: die Reihenfolge der Starts.
    std::sort(gefunden.begin(), gefunden.end(), [](const std::string& a, const std::string& b) {
        // stol stops at the space and compares numbers: 999 comes before 1000, which as text would
        // be the other way round.
        return std::stol(a) < std::stol(b);
    });
    for (auto& zeile : gefunden)
        zeile = zeile.substr(zeile.find(' ') + 1);
    return gefunden;
}

std::string naechsteMeldung(XSitzung& sitzung, const std::string& alt)
{
    std::string neu;
    XSitzung::warteBis([&] {
        std::istringstream gefunden(
            sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
        for (std::string kennung; std::getline(gefunden, kennung);)
            if (kennung != alt)
                neu = kennung;
        return !neu.empty();
    });
    return neu;
}

} // namespace ende
