#pragma once
// Was beide Editoren (Programmliste und Startsoftware) gemeinsam haben: ihr Zustand und die
// Texte, die in beiden gleich lauten.
#include <string_view>

#include "base/texte.h"

namespace base {

// Was ein Editorfenster sich merkt, aber nie speichert; lebt, solange das Programm laeuft.
struct Editorzustand {
    int zielplatz = 1;
    bool verzeichnisGefunden = false;
    bool entfernoptionenOffen = false;
    bool listeErneuern = false;
    bool eingetippt = false; // eine Flagge fuer beide Nummernboxen
};

inline constexpr std::string_view MeldungSpeicherVoll =
    "Ihr Speicher ist voll. Löschen sie einen Eintrag."_cp;
inline constexpr std::string_view MeldungKeinEintrag = "Es ist noch kein Eintrag vorhanden.";
inline constexpr std::string_view MeldungAusDerBox = "Bitte wählen Sie aus der Box aus."_cp;
inline constexpr std::string_view HinweisEntfernen = "Entfernt den gewählten Eintrag."_cp;

} // namespace base
