#pragma once
// Naht zum Datei-Oeffnen-Dialog.
#include <optional>
#include <string>

namespace base {

struct Dateiauswahl {
    std::string titel;            // Windows-1252
    std::string filter;           // "Name|Muster;Muster|Name|Muster"
    std::string startverzeichnis; // Windows-1252
};

class Dateidialog {
public:
    virtual ~Dateidialog() = default;
    // Gewaehlter vollstaendiger Pfad, oder nichts bei Abbruch.
    virtual std::optional<std::string> oeffne(const Dateiauswahl& auswahl) = 0;
};

// Ausfuehrbare Dateien zuerst, ab C:\ (Programmliste und DFUE-Programm).
Dateiauswahl programmauswahl(std::string titel);

void setzeDateidialog(Dateidialog* dialog);
std::optional<std::string> waehleDatei(const Dateiauswahl& auswahl);

} // namespace base
