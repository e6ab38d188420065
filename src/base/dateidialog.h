#pragma once
// Naht zum Datei-Oeffnen-Dialog.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/texte.h"

namespace base {

struct Dateiauswahl {
    std::string titel;                       // Windows-1252
    std::string filter;                      // "Name|Muster;Muster|Name|Muster"
    std::string startverzeichnis;            // Windows-1252
    std::size_t vorauswahl = 0;              // der anfangs gewaehlte Filter, von 0 an gezaehlt
    std::vector<std::filesystem::path> orte; // Seitenleiste, zusaetzlich zu den ueblichen
};

class Dateidialog {
public:
    virtual ~Dateidialog() = default;
    // Gewaehlter vollstaendiger Pfad, oder nichts bei Abbruch.
    virtual std::optional<std::string> oeffne(const Dateiauswahl& auswahl) = 0;
};

inline constexpr std::string_view Programmfilter =
    "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*"_cp;
// Steht hinter dem Programmfilter: Starter (.desktop-Dateien) lassen sich so gezielt zeigen.
inline constexpr std::string_view Anwendungsfilter = "Anwendungen|*.desktop";

// Die Ordner der Starter, soweit es sie gibt, ohne doppelte: $XDG_DATA_HOME (sonst
// ~/.local/share) und jeder Ordner aus $XDG_DATA_DIRS (sonst /usr/local/share:/usr/share), je
// mit applications, dann die beiden Flatpak-Ordner. Die Argumente sind die Werte von HOME,
// XDG_DATA_HOME und XDG_DATA_DIRS (nullptr, wenn nicht gesetzt).
std::vector<std::filesystem::path> anwendungsordner(const char* home, const char* datenHeim,
                                                    const char* datenOrdner);

// Programme und Starter, ab C:\, "Alle Dateien" vorgewaehlt (Programme haben unter Linux keine
// Endung), die Anwendungsordner als Orte (Programmliste, Zugangsprogramm und DFUE-Programm).
Dateiauswahl programmauswahl(std::string titel, std::string_view filter = Programmfilter);

void setzeDateidialog(Dateidialog* dialog);
std::optional<std::string> waehleDatei(const Dateiauswahl& auswahl);

} // namespace base
