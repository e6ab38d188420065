#pragma once
// Die echten Naehte des Programms: Meldungsbox, Fehlerbox und Datei-Oeffnen-Dialog ueber Qt.
#include <string>
#include <vector>

#include "base/dateidialog.h"
#include "base/meldung.h"

class QString;

namespace ui {

inline constexpr const char* Anwendungstitel = "Kettenruf";

class QtMeldungsanzeige : public base::Meldungsanzeige {
public:
    void meldung(const std::string& text) override;
    void fehler(const std::string& text) override;
};

class QtDateidialog : public base::Dateidialog {
public:
    std::optional<std::string> oeffne(const base::Dateiauswahl& auswahl) override;
};

// "Name|Muster;Muster|..." -> Qt-Filterliste ("Name (Muster Muster)").
std::vector<QString> qtFilter(const std::string& filter);

} // namespace ui
