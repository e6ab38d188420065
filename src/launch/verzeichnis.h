#pragma once
// Arbeitsverzeichnis aus dem Pfadfeld ableiten; das Feld verliert dabei umschliessende
// Anfuehrungszeichen.
#include <optional>
#include <string>
#include <string_view>

#include "base/texte.h"

namespace launch {

struct Verzeichnisergebnis {
    std::string bereinigt;         // Feldtext nach dem Entfernen der Anfuehrungszeichen
    bool feldNeuSchreiben = false; // der Text begann mit '"': das Feld bekommt `bereinigt`
    std::string verzeichnis;       // leer, wenn keins gefunden
    bool gefunden = false;
};

Verzeichnisergebnis ermittleVerzeichnis(const std::string& pfadfeld);

// Die Pruefung eines getippten Pfads, gleich in allen drei Fenstern: das Feld wird bereinigt,
// ein blosser Befehlsname (ohne / und \), den PATH kennt, wird zu seinem vollen Pfad;
// die Flagge verzeichnisGefunden wird gesetzt, wenn es ein Verzeichnis gibt, und faellt, wenn
// die Datei fehlt. Zurueck kommt das Verzeichnis, oder nichts, wenn die Datei fehlt (dann
// gehoert MeldungDateiFehlt gezeigt).
std::optional<std::string> pruefePfad(std::string& pfadfeld, bool& verzeichnisGefunden);

inline constexpr std::string_view MeldungDateiFehlt =
    "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder klicken sie auf "
    "Abbrechen."_cp;

} // namespace launch
