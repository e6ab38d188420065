#pragma once
// Hilfen der Ende-zu-Ende-Tests: Einstellungen und aufzeichnende Skripte neben das Programm legen.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gemeinsam/xsitzung.h"
#include "settings/setupdatei.h"

namespace ende {

// Solange sie lebt, lesen und schreiben lesesetup/schreibsetup die setup.cfg der Sitzung.
class Sitzungsdatei : public settings::Setupdatei {
public:
    explicit Sitzungsdatei(const XSitzung& sitzung);
    ~Sitzungsdatei();
    Sitzungsdatei(const Sitzungsdatei&) = delete;
    Sitzungsdatei& operator=(const Sitzungsdatei&) = delete;

private:
    std::filesystem::path vorher_;
};

// Einstellungen wie nach dem ersten Start, veraendert und als setup.cfg neben das Programm gelegt.
void legeSetupAn(const XSitzung& sitzung, const std::function<void(settings::TSetup&)>& aendere);

// Ein Skript "aufnahme" in eigenem Verzeichnis, das "PID Name Arbeitsverzeichnis" ins Protokoll
// schreibt (und sonst nichts ausgibt, ausser zusatz tut es).
std::filesystem::path legeSkriptAn(const std::filesystem::path& verzeichnis,
                                   const std::string& name, const std::filesystem::path& protokoll,
                                   const std::string& zusatz = "");

// Ein eigener Laufzeitordner je Sitzung fuer die Uebergabe an eine laufende Kopie: keine
// Steckdose bleibt nach dem Test zurueck. Die Umgebung dazu, fuer starte/starteDaneben.
std::vector<std::string> eigenerLaufzeitordner(const XSitzung& sitzung);

std::vector<std::string> zeilen(const std::filesystem::path& datei);

// Wartet, bis das Protokoll mindestens anzahl Zeilen hat; nach PID geordnet, ohne die PID.
std::vector<std::string> aufrufe(const std::filesystem::path& protokoll, std::size_t anzahl);

// Der naechste sichtbare "Kettenruf"-Meldungskasten, der nicht alt ist.
std::string naechsteMeldung(XSitzung& sitzung, const std::string& alt);

} // namespace ende
