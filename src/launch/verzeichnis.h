#pragma once
// Arbeitsverzeichnis aus dem Pfadfeld ableiten; das Feld verliert dabei umschliessende
// Anfuehrungszeichen.
#include <string>

namespace launch {

struct Verzeichnisergebnis {
    std::string bereinigt;         // Feldtext nach dem Entfernen der Anfuehrungszeichen
    bool feldNeuSchreiben = false; // der Text begann mit '"': das Feld bekommt `bereinigt`
    std::string verzeichnis;       // leer, wenn keins gefunden
    bool gefunden = false;
};

Verzeichnisergebnis ermittleVerzeichnis(const std::string& pfadfeld);

// Dasselbe auf dem Pfadfeld eines Fensters (alles mit text()/setzeText()); setzt das
// Fensterflag verzeichnisGefunden nur, loescht es nie.
template <class Feld> std::string ermittleVerzeichnis(Feld& feld, bool& verzeichnisGefunden)
{
    const Verzeichnisergebnis ergebnis = ermittleVerzeichnis(feld.text());
    if (ergebnis.feldNeuSchreiben)
        feld.setzeText(ergebnis.bereinigt);
    if (ergebnis.gefunden)
        verzeichnisGefunden = true;
    return ergebnis.verzeichnis;
}

} // namespace launch
