#pragma once
// Was beide Editoren (Programmliste und Startsoftware) gemeinsam haben: ihr Zustand, ihre
// Nummernboxen und die Texte, die in beiden gleich lauten. In beiden bekommt jeder Schritt der
// Logik, was das Fenster zeigt, und gibt zurueck, was es danach zeigen soll; setup.cfg schreibt
// das Fenster, wenn der Schritt es verlangt.
#include <string>
#include <string_view>
#include <vector>

#include "base/texte.h"

namespace fensterlogik {

// Was ein Editorfenster sich merkt, aber nie speichert; lebt, solange das Programm laeuft.
struct Editorzustand {
    int zielplatz = 1;
    bool verzeichnisGefunden = false;
    bool entfernoptionenOffen = false;
    bool listeErneuern = false;
    bool eingetippt = false; // eine Flagge fuer beide Nummernboxen
};

// Eine Nummernbox, wie das Fenster sie zeigt: ihr Text und ihre Liste.
struct Nummernbox {
    std::string text;
    std::vector<std::string> liste;
    bool operator==(const Nummernbox&) const = default;
};

inline constexpr std::string_view MeldungSpeicherVoll =
    "Ihr Speicher ist voll. Löschen sie einen Eintrag."_cp;
inline constexpr std::string_view MeldungKeinEintrag = "Es ist noch kein Eintrag vorhanden.";
inline constexpr std::string_view MeldungAusDerBox = "Bitte wählen Sie aus der Box aus."_cp;
inline constexpr std::string_view HinweisEntfernen = "Entfernt den gewählten Eintrag."_cp;

} // namespace fensterlogik
