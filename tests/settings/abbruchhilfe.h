#pragma once
// Gemeinsames der Speicher-unter-Gewalt-Tests: ein zweites Record und die Reste im Ordner.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/setuphilfe.h"

namespace abbruchtest {

// Groesser als eine Speicherseite, damit eine volle Platte mitten in der Datei zuschlagen kann.
inline settings::TSetup neuesRecord()
{
    settings::TSetup s = setuptest::standardRecord();
    s.Normalcaption = "Neu gespeichert";
    s.Aufrufnummer = 4;
    s.AufrufnummerText = "4";
    for (int k = 1; k <= 3; ++k)
        s.Programme[k] = {"/opt/" + std::string(3000, static_cast<char>('a' + k)), "/opt", "2"};
    return s;
}

// Alles im Verzeichnis ausser setup.cfg, sortiert.
inline std::vector<std::string> reste(const std::filesystem::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
        if (eintrag.path().filename() != "setup.cfg")
            namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

inline std::string verbunden(const std::vector<std::string>& namen)
{
    std::string text;
    for (const auto& n : namen)
        text += (text.empty() ? "" : " ") + n;
    return text;
}

} // namespace abbruchtest
